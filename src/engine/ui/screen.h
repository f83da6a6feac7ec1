#pragma once
// The screen the interface is laid out on, and the mapping between world and screen.
//
// Coordinates: every screen position in the UI layer is in pixels with the origin at the
// bottom-left corner of the window and y pointing up (the front end flips SDL's y).
// The front end calls Screen::SetSize whenever the window size changes; headless runs keep
// the default portrait size.
#include <memory>

#include "engine/math.h"

namespace cw {

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static float dpi() { return dpi_; }
    static Vec2 size() { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    static Vec2 center() { return size() * 0.5f; }
    static void SetSize(int w, int h) {
        width_ = w > 0 ? w : 1;
        height_ = h > 0 ? h : 1;
    }
    static void SetDpi(float d) { dpi_ = d > 0 ? d : 160.f; }
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

private:
    static inline int width_ = kDefaultWidth;
    static inline int height_ = kDefaultHeight;
    static inline float dpi_ = 160.f;
};

// Maps world positions (scene objects, sprites) to screen pixels and back. The front end
// installs the one its camera uses; the default is an orthographic view centred on the
// world origin showing `orthographicSize` world units above and below the centre.
class WorldView {
public:
    virtual ~WorldView() = default;
    virtual Vec2 WorldToScreen(Vec3 world) const = 0;
    // The world point under a screen position, at world depth z.
    virtual Vec3 ScreenToWorld(Vec2 screen, float z = 0) const = 0;

    static const WorldView& Get();
    // Null restores the default orthographic view.
    static void Set(std::shared_ptr<WorldView> view);
};

class OrthographicWorldView : public WorldView {
public:
    Vec2 centre{0, 0};
    float orthographicSize = 5.f;  // half the screen height, in world units

    float PixelsPerUnit() const { return static_cast<float>(Screen::height()) / (2 * orthographicSize); }
    Vec2 WorldToScreen(Vec3 w) const override {
        float ppu = PixelsPerUnit();
        return {(w.x - centre.x) * ppu + Screen::width() * 0.5f,
                (w.y - centre.y) * ppu + Screen::height() * 0.5f};
    }
    Vec3 ScreenToWorld(Vec2 s, float z = 0) const override {
        float ppu = PixelsPerUnit();
        return {(s.x - Screen::width() * 0.5f) / ppu + centre.x,
                (s.y - Screen::height() * 0.5f) / ppu + centre.y, z};
    }
};

}  // namespace cw
