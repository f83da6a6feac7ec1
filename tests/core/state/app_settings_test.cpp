/*
 * Checks how AppSettings is saved and loaded through the settings store, against a real folder on
 * disk. The fixture points the data directory at an empty folder of its own, and LoadAppSettings
 * and SaveAppSettings then share the process-wide default store. Dropping that store with
 * ResetDefault stands for a restart, so what is loaded afterwards must have reached the file.
 */
#include "core/state/app_settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/log.h"
#include "platform/data_dir.h"
#include "platform/settings_store.h"

namespace cw {
namespace {

class AppSettingsTest : public ::testing::Test {
protected:
    AppSettingsTest() {
        // The process id keeps test processes that run side by side out of each other's folders.
        // Ids are reused, so a leftover folder is removed before the new one is made.
        dir = std::filesystem::path(CW_BINARY_DIR) / ("app_settings_test_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        platform::SetDataDir(dir.string());
        platform::SettingsStore::ResetDefault();
        Log::SetStderr(false);
    }
    ~AppSettingsTest() override {
        platform::SettingsStore::ResetDefault();
        platform::SetDataDir("");
        std::filesystem::remove_all(dir);
        Log::SetStderr(true);
    }
    std::filesystem::path dir;
    LogCapture log;
};

TEST_F(AppSettingsTest, NothingStoredGivesTheDefaults) {
    AppSettings s = ConfigManager::LoadAppSettings();
    EXPECT_TRUE(s.isMusicOn);
    EXPECT_TRUE(s.isSoundsOn);
    EXPECT_EQ(s.targetFrameRate, 60);
    EXPECT_TRUE(s.IsHigherFPSModeEnabled());
}

TEST_F(AppSettingsTest, SavedSettingsSurviveARestart) {
    AppSettings s;
    s.isMusicOn = false;
    s.targetFrameRate = AppSettings::LOWER_FRAME_RATE;
    ConfigManager::SaveAppSettings(s);
    EXPECT_EQ(platform::SettingsStore::Default().GetString("AppSettings"),
              R"({"isMusicOn":false,"isSoundsOn":true,"targetFrameRate":30})");
    platform::SettingsStore::ResetDefault();  // as at the next start: read from the file
    AppSettings back = ConfigManager::LoadAppSettings();
    EXPECT_FALSE(back.isMusicOn);
    EXPECT_TRUE(back.isSoundsOn);
    EXPECT_FALSE(back.IsHigherFPSModeEnabled());
}

TEST_F(AppSettingsTest, UnreadableSettingsAreLoggedAndReplacedByTheDefaults) {
    for (const char* bad : {"{not json", "[1,2]", "\"text\"", ""}) {
        platform::SettingsStore::Default().SetString("AppSettings", bad);
        // Without this, the warning from the previous bad text would satisfy the check in this
        // pass.
        log.Clear();
        AppSettings s = ConfigManager::LoadAppSettings();
        // Text that parses but is no object, such as [1,2], counts as unreadable too.
        EXPECT_TRUE(s.isMusicOn && s.isSoundsOn && s.targetFrameRate == 60) << bad;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "ConfigManager.LoadAppSettings")) << bad;
    }
    // A readable object with one mistyped field keeps the rest.
    platform::SettingsStore::Default().SetString("AppSettings",
                                                 R"({"isMusicOn":false,"targetFrameRate":"fast"})");
    AppSettings s = ConfigManager::LoadAppSettings();
    EXPECT_FALSE(s.isMusicOn);
    EXPECT_EQ(s.targetFrameRate, 60);
}

}  // namespace
}  // namespace cw
