/*
 * Maps between world and screen around the camera object's position, which lands at the screen
 * centre. Enabling a camera makes it the main one and installs a CameraView that forwards to it.
 */
#include "engine/render/camera.h"

#include <memory>

#include "engine/handle.h"

namespace cw {
namespace {
class CameraView : public WorldView {
public:
    explicit CameraView(Camera* c) : cam(c) {}
    Vec2 WorldToScreen(Vec3 w) const override {
        // The installed view is shared and can outlive its camera, so the handle is checked on
        // each call and the fallback mapping used once it is empty.
        if (auto* c = cam.get()) return c->WorldToScreen(w);
        return fallback.WorldToScreen(w);
    }
    Vec3 ScreenToWorld(Vec2 s, float z) const override {
        if (auto* c = cam.get()) return c->ScreenToWorld(s, z);
        return fallback.ScreenToWorld(s, z);
    }
    Handle<Camera> cam;
    OrthographicWorldView fallback;
};
}  // namespace

Camera* Camera::main() {
    return main_;
}

Vec2 Camera::WorldToScreen(Vec3 w) const {
    Vec3 c = gameObject().position();
    float ppu = PixelsPerUnit();
    // At height 1080 and orthographicSize 5 a unit is 108 pixels. ScreenToWorld is the exact
    // inverse and must change along with this.
    return {(w.x - c.x) * ppu + Screen::width() * 0.5f, (w.y - c.y) * ppu + Screen::height() * 0.5f};
}

Vec3 Camera::ScreenToWorld(Vec2 s, float z) const {
    Vec3 c = gameObject().position();
    float ppu = PixelsPerUnit();
    return {(s.x - Screen::width() * 0.5f) / ppu + c.x, (s.y - Screen::height() * 0.5f) / ppu + c.y, z};
}

Rect Camera::VisibleWorldRect() const {
    Vec3 a = ScreenToWorld({0, 0});
    Vec3 b = ScreenToWorld(Screen::size());
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

void Camera::OnEnable() {
    main_ = this;
    WorldView::Set(std::make_shared<CameraView>(this));
}

void Camera::OnDisable() {
    // A camera that a later one has replaced must not take down its successor's view.
    if (main_ == this) {
        main_ = nullptr;
        WorldView::Set(nullptr);
    }
}

}  // namespace cw
