/*
 * Sets up the farm floor, the upgrades dialog and the farm scene, once per process however often
 * it is called.
 */
#include "session/game_install.h"

#include "economy/upgrades_dialog.h"
#include "farm/nest/farm_floor_setup.h"
#include "farm/play_view/farm_scene.h"

namespace cw {

void InstallGame() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    InstallFarmFloor();
    RegisterUpgradesDialog();
    FarmScene::Install();
}

}  // namespace cw
