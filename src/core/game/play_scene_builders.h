#pragma once
// What the subsystems add to the play scene. The composition root (src/app) adds each
// subsystem's builder once at start-up; the session runs them in the order they were
// added, before it creates the game controller, so their managers are awake when the
// controller starts the session. Adding the same name again replaces it.
#include <functional>
#include <string>
#include <vector>

namespace cw {

void AddPlaySceneBuilder(const std::string& name, std::function<void()> build);
// Runs every builder in order (the play scene's build).
void RunPlaySceneBuilders();
// Forgets every builder (tests).
void ClearPlaySceneBuilders();

}  // namespace cw
