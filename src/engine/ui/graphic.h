#pragma once
// Graphic: a drawable interface element (Image, Text). The renderer reads, per graphic:
// Kind(), EffectiveColor() (colour x selectable tint, alpha x canvas groups), the world
// rectangle of its RectTransform, rotation (gameObject().transform.localRotation),
// WorldScale() sign for flips, and the mask rectangle of its draw item (draw_list.h).
#include <string>

#include "engine/math.h"
#include "engine/object.h"

namespace cw {

class RectTransform;

class Graphic : public Component {
public:
    CW_COMPONENT_KIND(Graphic, kKindGraphic);
    enum class Kind { Image, Text };
    virtual Kind kind() const = 0;

    Color color = Color::White();
    // Takes pointer hits (and so blocks whatever lies below).
    bool raycastTarget = true;
    // Set by a Selectable's colour transition; multiplies color.
    Color tint = Color::White();

    RectTransform* rectTransform() const;
    // color x tint, alpha multiplied by the canvas groups above.
    Color EffectiveColor() const;
    float EffectiveAlpha() const { return EffectiveColor().a; }

    void Awake() override;
};

class Image : public Graphic {
public:
    CW_COMPONENT_KIND(Image, kKindGraphic | kKindImage);
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // fillOrigin: Horizontal 0 left, 1 right. Vertical 0 bottom, 1 top. Radial180/360:
    // 0 bottom, 1 left, 2 top, 3 right. Radial90: 0 bottom-left, 1 top-left,
    // 2 top-right, 3 bottom-right corner.

    Kind kind() const override { return Kind::Image; }

    std::string sprite;  // sprite name; empty draws a plain rectangle of the colour
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1.f;
    bool fillClockwise = true;
    bool preserveAspect = false;

    void SetFillAmount(float v) { fillAmount = Mathf::Clamp01(v); }
    // For Filled horizontal/vertical: the part of the rectangle drawn, as a rectangle in
    // fractions of the whole (0..1, bottom-left origin); {0, 0, 1, 1} when not filled. Radial fills are drawn
    // by the renderer from fillMethod, fillOrigin, fillClockwise and fillAmount.
    Rect FilledFraction() const;
};

}  // namespace cw
