#pragma once
// The whole farm under load, shared by the benchmarks: every nest of all seven rooms
// holding a chicken, and the pile of the room on screen kept between 927 and 990 eggs
// while the chickens keep laying.
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/physics/physics.h"
#include "farm/eggs/egg_pile.h"
#include "farm/eggs/phys_egg_behaviour.h"
#include "farm/play_view/farm_scene.h"
#include "farm/play_view/play_view.h"
#include "platform/data_dir.h"
#include "platform/settings_store.h"
#include "session/game_controller.h"
#include "session/game_scenes.h"

namespace cw::bench {

// At most this many chickens lay in one frame.
inline constexpr int kLayMargin = 63;

struct FullFarm {
    std::filesystem::path dir;
    std::unique_ptr<cw::Engine> engine;
    cw::GameController* gc = nullptr;

    FullFarm() {
        cw::Log::SetStderr(false);
        dir = std::filesystem::temp_directory_path() / ("cw_farm_bench_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        cw::platform::SetDataDir(dir.string());
        cw::platform::SettingsStore::ResetDefault();
        cw::GameController::ResetClassValues();
        cw::ClearPlaySceneBuilders();
        cw::FarmScene::ResetClassValues();
        engine = std::make_unique<cw::Engine>();
        cw::FarmScene::Install();
        cw::RegisterGameScenes(*engine, cw::SessionOptions{"bench", true, ""});
        engine->LoadScene("Play");
        Frames(2);
        gc = cw::GameController::Instance;
        gc->gameState->startTutorialComplete = true;
        cw::PlayView* view = cw::PlayView::Instance;
        for (auto& room : gc->gameState->rooms) {
            room->unlocked = true;
            for (size_t i = 0; i < room->itemSlots.size(); ++i) {
                auto& slot = room->itemSlots[i];
                slot->SetItem(std::make_shared<cw::ChickItem>(gc->GetChickData(static_cast<int>(i) % 11)));
                slot->item()->state.eggState = false;
                // Out of step, as chickens bought one by one are.
                slot->item()->state.hatchProgress =
                    static_cast<float>((room->roomIndex * 9 + i) * 17 % 63) / 63.f;
                slot->upgradeLevel = 50;
                view->CreateItemSlot(slot, static_cast<int>(i), view->GetSlotGrid(room->roomIndex));
            }
        }
        view->ShowRoom(gc->GetCurrentRoom());
        for (int i = 0; i < cw::EggPile::MAX_PILE_ENTRIES - kLayMargin; ++i) {
            cw::LaidEgg e;
            e.position = {-3.5f + 0.07f * (i % 100), 2.f + 0.3f * (i / 100), 0};
            e.chickIndex = i % 11;
            cw::EggPile::LayEgg(e);
        }
        for (int i = 0; i < 600; ++i) {  // the pile settles and freezes
            engine->Frame(1.0 / 60);
            Trim();
        }
    }
    ~FullFarm() {
        engine.reset();
        cw::platform::SetDataDir("");
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Frame(1.0 / 60);
    }
    // Keeps the pile between 927 and 990 eggs while the chickens keep laying.
    static void Trim() {
        auto& pile = cw::PlayView::physEggs;
        while (static_cast<int>(pile.size()) > cw::EggPile::MAX_PILE_ENTRIES - kLayMargin) {
            if (cw::PhysEggBehaviour* e = pile.back().get()) {
                e->temporarilyNoValue = true;
                e->OnCollect();
            }
            pile.pop_back();
        }
    }
};

}  // namespace cw::bench
