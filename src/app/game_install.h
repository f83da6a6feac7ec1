#pragma once
// Installs every subsystem's part of the game (dialog templates and play-scene builders).
// Call once at start-up, before the play scene is loaded.
namespace cw {

void InstallGame();

}  // namespace cw
