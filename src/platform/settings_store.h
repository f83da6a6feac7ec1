#pragma once
// Key-value settings: one text value per key, kept as one JSON object in a file and
// written with Save() (atomically: the old file stays whole until the new one is in place).
//
// A file that is not a JSON object is logged, renamed aside to
// "<file>.unreadable-<UTC time>" and the store starts empty. Values that are not texts
// are kept as their JSON text.
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace cw::platform {

class SettingsStore {
public:
    explicit SettingsStore(std::string path);

    // The game's settings, DataPath("settings.json"), loaded on first use.
    static SettingsStore& Default();
    // Forgets the loaded default store (tests: the next Default() reads the data folder
    // anew). References to the old store must not be used afterwards.
    static void ResetDefault();

    bool HasKey(const std::string& key) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    void SetString(const std::string& key, std::string value);
    void DeleteKey(const std::string& key);
    // Writes every key to the file; false (and logged) when the file cannot be written.
    bool Save();

    const std::string& path() const { return path_; }

private:
    void Load();

    std::string path_;
    mutable std::mutex mutex_;
    std::map<std::string, std::string> values_;
};

}  // namespace cw::platform
