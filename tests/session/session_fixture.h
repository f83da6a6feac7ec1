#pragma once
// A play scene on a fresh data folder: the real content, the real save file and settings;
// the events the controller publishes heard, and stand-ins for the services it asks.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "core/game/game_events.h"
#include "core/game/game_services.h"
#include "core/save/game_state_serializer.h"
#include "core/state/app_settings.h"
#include "core/state/game_state.h"
#include "engine/events.h"
#include "platform/data_dir.h"
#include "platform/settings_store.h"
#include "session/game_controller.h"
#include "session/game_scenes.h"
#include "support/game_fakes.h"
#include "support/headless.h"
#include "support/wiring.h"

namespace cw::test {

// A fresh data folder for one test; removed afterwards.
class TempDataDir {
public:
    TempDataDir() {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("cw_session_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        platform::SetDataDir(path_.string());
        platform::SettingsStore::ResetDefault();
    }
    ~TempDataDir() {
        platform::SettingsStore::ResetDefault();
        platform::SetDataDir("");
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline void ResetSession() {
    GameController::ResetClassValues();
    ClearPlaySceneBuilders();
}

class SessionTest : public HeadlessTest {
protected:
    SessionTest() { ResetSession(); }
    ~SessionTest() override { ResetSession(); }

    // Loads the play scene and runs its first frame (the controller's Start).
    GameController* StartPlay(SessionOptions options = {}) {
        if (options.gameVersion.empty()) options.gameVersion = "test-1";
        RegisterGameScenes(engine, options);
        engine.LoadScene("Play");
        Frame();
        return GameController::Instance;
    }

    // Writes a state as the save file.
    static void WriteSave(GameState& state) {
        ASSERT_TRUE(GameStateSerializer::SerializeGameState(&state, "cluckwerk", "old"));
    }
    static std::unique_ptr<GameState> ReadSave() {
        return GameStateSerializer::DeserializeGameState("cluckwerk");
    }

    static void StoreAppSettings(const AppSettings& s) { ConfigManager::SaveAppSettings(s); }

    TempDataDir dataDir;
};

}  // namespace cw::test
