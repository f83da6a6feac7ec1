#pragma once
// Installs every subsystem's part of the game (dialog templates, play-scene builders and
// the hooks between subsystems). Call once at start-up, before the play scene is loaded.
namespace cw {

void InstallGame();

}  // namespace cw
