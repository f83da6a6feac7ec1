#pragma once
// Camera: an orthographic view of the world. The enabled camera installs itself as the
// world-to-screen mapping (WorldView) that the renderer and pointer input use.
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui/screen.h"

namespace cw {

class Camera : public Component {
public:
    float orthographicSize = 5.f;  // half the screen height, in world units
    Color backgroundColor{0.98f, 0.89f, 0.69f, 1};

    // The last enabled camera, or null.
    static Camera* main();

    float PixelsPerUnit() const { return static_cast<float>(Screen::height()) / (2 * orthographicSize); }
    Vec2 WorldToScreen(Vec3 world) const;
    Vec3 ScreenToWorld(Vec2 screen, float z = 0) const;
    // The world rectangle the camera shows.
    Rect VisibleWorldRect() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    static inline Camera* main_ = nullptr;
};

}  // namespace cw
