#include "app/game_install.h"

#include "effects/game_audio.h"
#include "farm/nest/farm_floor_setup.h"
#include "farm/play_view/farm_scene.h"
#include "ui/upgrades/upgrades_dialog.h"

namespace cw {

// The composition root: each subsystem registers its dialogs and adds its part of the
// play scene here, in the order the scene builds them. The parts meet at run time through
// the engine (events, services, the scheduler), never through this file.
void InstallGame() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    InstallFarmFloor();
    RegisterUpgradesDialog();
    FarmScene::Install();
    GameAudio::Install();
}

}  // namespace cw
