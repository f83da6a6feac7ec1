#pragma once
// The farm floor's part of the play scene: the camera, the room background, the floor,
// the egg pool, the interface root (canvas, view manager, event system), the top menu and
// the play view; and the hooks through which the controller, the nests and the eggs
// reach them.
#include "engine/engine.h"

namespace cw {

class FarmScene {
public:
    // Registers the view templates, installs the hooks and adds the play-scene builder.
    // Call once before the play scene is loaded (again after the hooks were reset).
    static void Install();
    // Builds the farm's objects in the current scene (what the builder does).
    static void Build();
    // Back to a fresh process: the play view's, the eggs' and the dialogs' class values.
    static void ResetClassValues();
    // The chicken figure a nest shows (its egg look and the hatched chicken with its
    // animator), used when no other figure is installed.
    static const Template& ChickenFigure();

    static constexpr float kCameraSize = 8;  // half the screen height in world units
    static constexpr float kFloorY = -5.3f;  // world height of the pile's floor
    static constexpr int kEggPoolPreload = 200;
};

}  // namespace cw
