#pragma once
// The game's scenes: "Play" holds the game controller and the managers of a play session.
#include <functional>
#include <string>
#include <vector>

#include "core/game/play_scene_builders.h"

namespace cw {

class Engine;

struct SessionOptions {
    std::string gameVersion;  // copied into every save
    bool offline = false;     // the game acts as if there were no internet
    std::string contentFile;  // designer content; empty: the content built into the game
};

// Registers the game's scenes with the engine. Building "Play" loads the content database
// (once per process and file) and creates the game controller. When the content cannot be
// loaded, no game starts: the errors go to the log and to GameController::startupErrors,
// GameController::startupFailed is set and the engine is asked to quit.
void RegisterGameScenes(Engine& engine, const SessionOptions& options);

// Other subsystems add their objects to the play scene with AddPlaySceneBuilder
// (core/game/play_scene_builders.h); building "Play" runs them before the controller.

}  // namespace cw
