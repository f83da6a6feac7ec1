#pragma once
// The player's switches, stored apart from the game state under the settings key
// "AppSettings".
#include "platform/json_record.h"

namespace cw {

struct AppSettings {
    static constexpr int DEFAULT_FRAME_RATE = 60;
    static constexpr int HIGHER_FRAME_RATE = 60;
    static constexpr int LOWER_FRAME_RATE = 30;

    bool isMusicOn = true;
    bool isSoundsOn = true;
    int targetFrameRate = DEFAULT_FRAME_RATE;

    bool IsHigherFPSModeEnabled() const { return targetFrameRate != LOWER_FRAME_RATE; }
};
CW_JSON_RECORD(AppSettings, isMusicOn, isSoundsOn, targetFrameRate)

class ConfigManager {
public:
    static constexpr const char* kSettingsKey = "AppSettings";
    // Stores the settings' JSON under "AppSettings" and writes the settings to disk.
    static void SaveAppSettings(const AppSettings& appSettings);
    // The stored settings, or the defaults when none are stored. A stored value that
    // cannot be read is logged and replaced by the defaults.
    static AppSettings LoadAppSettings();
};

}  // namespace cw
