/*
 * Registers the shop dialog at once, but leaves the timer controller to a scene builder, which
 * creates one only when none exists.
 */
#include "farm/nest/farm_floor_setup.h"

#include "core/game/play_scene_builders.h"
#include "core/timers/timer_controller.h"
#include "engine/engine.h"
#include "farm/shop/select_egg_dialog.h"

namespace cw {

void InstallFarmFloor() {
    SelectEggDialog::Register();
    AddPlaySceneBuilder("FarmFloorTimers", [] {
        if (!TimerController::Instance) CreateObject("TimerController")->AddComponent<TimerController>();
    });
}

}  // namespace cw
