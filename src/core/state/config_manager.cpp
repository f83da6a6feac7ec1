/*
 * Turns the player's settings into one JSON string in the settings store and back, giving the
 * defaults when the string is absent, malformed or not an object.
 */
#include "core/state/app_settings.h"
#include "engine/log.h"
#include "platform/settings_store.h"

namespace cw {

void ConfigManager::SaveAppSettings(const AppSettings& appSettings) {
    auto& store = platform::SettingsStore::Default();
    store.SetString(kSettingsKey, Json(appSettings).dump());
    store.Save();
}

AppSettings ConfigManager::LoadAppSettings() {
    auto& store = platform::SettingsStore::Default();
    if (!store.HasKey(kSettingsKey)) return AppSettings{};
    std::string text = store.GetString(kSettingsKey);
    Json j;
    try {
        j = Json::parse(text);
    } catch (const Json::parse_error& e) {
        Log::Warning(
            std::string("ConfigManager.LoadAppSettings: the stored AppSettings could not be read (") +
            e.what() + "); using the default settings");
        return AppSettings{};
    }
    // Text such as 30 or [] is valid JSON and passes the parse without an exception, so the shape
    // needs its own check before the conversion.
    if (!j.is_object()) {
        Log::Warning(
            "ConfigManager.LoadAppSettings: the stored AppSettings is not a settings object; using the "
            "default settings");
        return AppSettings{};
    }
    return j.get<AppSettings>();
}

}  // namespace cw
