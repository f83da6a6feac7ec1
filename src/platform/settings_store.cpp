/*
 * Keeps the settings in memory as a map of texts and moves them to and from one JSON file. The
 * constructor loads the file once; after that, reads and changes touch just the map, under the
 * store's mutex, and reach the disk when Save() is called. A separate lock guards the shared
 * default store.
 */
#include "platform/settings_store.h"

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "platform/data_dir.h"
#include "platform/files.h"

namespace cw::platform {
namespace {

std::mutex& DefaultMutex() {
    static std::mutex m;
    return m;
}
std::unique_ptr<SettingsStore>& DefaultSlot() {
    static std::unique_ptr<SettingsStore> s;
    return s;
}

}  // namespace

SettingsStore::SettingsStore(std::string path) : path_(std::move(path)) {
    Load();
}

SettingsStore& SettingsStore::Default() {
    std::lock_guard lock(DefaultMutex());
    auto& slot = DefaultSlot();
    if (!slot) slot = std::make_unique<SettingsStore>(DataPath("settings.json"));
    // The lock guards the making of the store; later reads and changes take the store's own mutex.
    return *slot;
}

void SettingsStore::ResetDefault() {
    std::lock_guard lock(DefaultMutex());
    DefaultSlot().reset();
}

void SettingsStore::Load() {
    auto text = Files::ReadText(path_);
    if (!text) return;  // no settings yet
    // The last argument turns exceptions off, so bad text gives a discarded document instead of a
    // throw.
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        auto aside = Files::SetAside(path_);
        Log::Error(Str("The settings file ", path_, " is not readable (", text->size(), " bytes); ",
                       aside ? "it was kept as " + *aside : std::string("it could not be moved aside"),
                       "; the settings start empty"));
        return;
    }
    for (auto& [key, value] : doc.items())
        values_[key] = value.is_string() ? value.get<std::string>() : value.dump();
}

bool SettingsStore::HasKey(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return values_.count(key) > 0;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& fallback) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

void SettingsStore::SetString(const std::string& key, std::string value) {
    std::lock_guard lock(mutex_);
    values_[key] = std::move(value);
}

void SettingsStore::DeleteKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    values_.erase(key);
}

bool SettingsStore::Save() {
    std::string text;
    {
        // The lock covers building the text but not writing the file, so a slow disk does not hold
        // up readers.
        std::lock_guard lock(mutex_);
        nlohmann::json doc = nlohmann::json::object();
        for (auto& [key, value] : values_) doc[key] = value;
        // Replace invalid UTF-8 rather than fail: a setting is never worth losing the rest.
        text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    std::string error;
    if (!Files::WriteAtomic(path_, text, &error)) {
        Log::Error(Str("Could not save the settings to ", path_, ": ", error));
        return false;
    }
    return true;
}

}  // namespace cw::platform
