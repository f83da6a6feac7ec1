/*
 * Chooses the data folder, creates it when first asked for and remembers the path. The choice and
 * the remembered path share one mutex, and setting a new choice clears the remembered path so that
 * the next request works it out again.
 */
#include "platform/data_dir.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "engine/log.h"

namespace cw::platform {
namespace {

struct DataDirState {
    std::mutex mutex;
    std::string chosen;    // from SetDataDir
    std::string resolved;  // the folder in use, once created
};

// Built on first use, so it is ready even for a call made during static initialisation.
DataDirState& S() {
    static DataDirState s;
    return s;
}

std::string FromEnvironment() {
    // XDG asks for an absolute path; a relative one is ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/cluckwerk";
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return std::string(home) + "/.local/share/cluckwerk";
    Log::Warning("No home folder is set (HOME); keeping the game's files in ./cluckwerk-data");
    return "cluckwerk-data";
}

}  // namespace

void SetDataDir(const std::string& dir) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.chosen = dir;
    s.resolved.clear();
}

std::string DataDir() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    if (!s.resolved.empty()) return s.resolved;
    std::string dir = s.chosen.empty() ? FromEnvironment() : s.chosen;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    // With an error code a failed creation is logged instead of thrown, and the caller still gets
    // the path.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec)
        Log::Error(Str("Could not create the data folder ", dir, ": ", ec.message()));
    else
        s.resolved = dir;  // retried on the next call when it failed
    return dir;
}

std::string DataPath(const std::string& fileName) {
    std::string dir = DataDir();
    // The root folder is the one path that still ends in a slash here; joining it the usual way
    // would give "//name".
    return dir == "/" ? "/" + fileName : dir + "/" + fileName;
}

}  // namespace cw::platform
