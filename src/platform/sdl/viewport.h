#pragma once
// Letterboxing: the game's portrait screen fitted into the window.
#include "engine/math.h"

namespace cw::platform {

// The game's screen inside the drawable area (pixels, top-left origin).
struct Viewport {
    int x = 0, y = 0, w = 540, h = 960;
    // Window coordinates (SDL's points) -> drawable pixels.
    float pixelsPerPoint = 1;

    // A window position (points, y down) -> the game's screen (pixels, y up, from the
    // viewport's bottom-left).
    Vec2 WindowToScreen(float wx, float wy) const {
        float px = wx * pixelsPerPoint - x, py = wy * pixelsPerPoint - y;
        return {px, static_cast<float>(h) - py};
    }
    // A screen y (up) -> drawable y (down).
    float ToDrawY(float screenY) const { return y + (h - screenY); }
    float ToDrawX(float screenX) const { return x + screenX; }
};

// The largest rectangle of the reference aspect ratio centred in the drawable area.
Viewport FitViewport(int drawW, int drawH, int refW, int refH);

}  // namespace cw::platform
