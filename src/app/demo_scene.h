#pragma once
// The "Demo" scene: a barn with a 3 x 3 grid of nests and tinted chickens, a counting coin
// label and a dialog behind a button. It shows the front end at work until the real play
// view takes its place.
namespace cw {
class Engine;

void RegisterDemoScene(Engine& engine);
// Builds the scene's objects into the current scene (what the registered scene does).
void BuildDemoScene();
}  // namespace cw
