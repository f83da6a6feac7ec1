#pragma once
// The game's scenes: "Play" holds the game controller and the managers of a play session.
#include <functional>
#include <string>
#include <vector>

namespace cw {

class Engine;

struct SessionOptions {
    std::string gameVersion;   // copied into every save
    bool offline = false;      // the game acts as if there were no internet
    std::string contentFile;   // designer content; empty: the content built into the game
};

// Registers the game's scenes with the engine. Building "Play" loads the content database
// (once per process and file) and creates the game controller. When the content cannot be
// loaded, no game starts: the errors go to the log and to GameController::startupErrors,
// GameController::startupFailed is set and the engine is asked to quit.
void RegisterGameScenes(Engine& engine, const SessionOptions& options);

// Other subsystems add their objects to the play scene here. Builders run in the order
// they were added, before the controller object is created, so their managers are awake
// when the controller starts the session. Adding the same name again replaces it.
void AddPlaySceneBuilder(const std::string& name, std::function<void()> build);
// Forgets every builder (tests).
void ClearPlaySceneBuilders();

}  // namespace cw
