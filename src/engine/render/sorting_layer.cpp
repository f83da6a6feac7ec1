/*
 * Holds one process-wide list of layer names, where a name's position is its draw order, and a
 * counter for users that cache positions. SetNames replaces the list and raises the counter, so a
 * cached result of Index is current only while version() is unchanged.
 */
#include "engine/render/sorting_layer.h"

#include <algorithm>

#include "engine/log.h"

namespace cw {
namespace {
std::vector<std::string>& LayerList() {
    static std::vector<std::string> names{"Background", "Default", "Nests",   "Foreground",
                                          "Eggs",       "Effects", "Overlay", "OverlayTop"};
    return names;
}
int g_version = 0;
}  // namespace

int SortingLayer::version() {
    return g_version;
}

const std::vector<std::string>& SortingLayer::Names() {
    return LayerList();
}

void SortingLayer::SetNames(std::vector<std::string> names) {
    // Index falls back to this name, so it goes in at the back when absent: {"A", "B"} becomes
    // Default 0, A 1, B 2.
    if (std::find(names.begin(), names.end(), "Default") == names.end())
        names.insert(names.begin(), "Default");
    LayerList() = std::move(names);
    ++g_version;
}

bool SortingLayer::Exists(const std::string& name) {
    auto& l = LayerList();
    return std::find(l.begin(), l.end(), name) != l.end();
}

int SortingLayer::Index(const std::string& name) {
    auto& l = LayerList();
    auto it = std::find(l.begin(), l.end(), name);
    if (it != l.end()) return static_cast<int>(it - l.begin());
    // An empty name takes the same fallback without a log entry.
    if (!name.empty())
        Log::Once(LogLevel::Warning, Str("Unknown sorting layer \"", name, "\"; drawing it as Default"));
    auto def = std::find(l.begin(), l.end(), "Default");
    return def == l.end() ? 0 : static_cast<int>(def - l.begin());
}

}  // namespace cw
