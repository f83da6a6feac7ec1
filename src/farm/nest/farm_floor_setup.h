#pragma once
// Sets up the farm floor's part of the game: the chicken shop dialog's template and, in the
// play scene, the timer controller that drives every nest's countdowns. Call once at
// start-up, before the play scene is loaded.
namespace cw {

void InstallFarmFloor();

}  // namespace cw
