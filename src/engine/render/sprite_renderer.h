#pragma once
// SpriteRenderer: draws a named sprite (an SVG picture under assets/sprites) at its object's
// world position, rotation and scale. Sprites sort by sorting layer, then by order in the
// layer, then by hierarchy order.
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/render/material.h"

namespace cw {

class SpriteRenderer : public Component {
public:
    CW_COMPONENT_KIND(SpriteRenderer, kKindSpriteRenderer);
    std::string sprite;  // sprite name (file name without .svg)
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    bool flipX = false, flipY = false;
    Color color = Color::White();  // multiplies the picture (after the tint)
    Vec2 size{1, 1};               // box in world units at scale 1
    Vec2 pivot{0.5f, 0.5f};        // point of the box at the object's position
    bool preserveAspect = true;    // fit the picture inside the box

    // This renderer's own material instance (per-sprite parameters such as the tint).
    Material& material() { return material_; }
    const Material& material() const { return material_; }
    HsvTint tint() const { return material_.Tint(); }

    int sortingLayerIndex() const;
    // The box on screen before rotation (screen pixels, y up) through the installed view.
    Rect ScreenRect() const;
    // The box in world units before rotation.
    Rect WorldBox() const;

protected:
    void EngineEnabled() override;
    void EngineDisabled() override;

private:
    Material material_;
};

// One world sprite to draw, in order.
struct SpriteDrawItem {
    SpriteRenderer* renderer = nullptr;
    int layer = 0;
    int order = 0;
    long long sequence = 0;  // hierarchy order
};

// Every enabled renderer on an active object, back to front (from the render list).
std::vector<SpriteDrawItem> CollectSprites();

}  // namespace cw
