/*
 * Computes what a graphic shows: its final colour and, for filled images, the part drawn.
 */
#include "engine/ui/graphic.h"

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace cw {

void Graphic::Awake() {
    EnsureRect(gameObject());
}

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

Color Graphic::EffectiveColor() const {
    GroupState g = GroupStateOf(gameObject());
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * g.alpha};
}

Rect Image::FilledFraction() const {
    float f = Mathf::Clamp01(fillAmount);
    // Radial methods fall through to the whole rectangle too. A horizontal fill of 0.25 from
    // origin 1 gives {0.75, 0, 0.25, 1}, the right quarter.
    if (type != Type::Filled) return {0, 0, 1, 1};
    if (fillMethod == FillMethod::Horizontal)
        return fillOrigin == 1 ? Rect{1 - f, 0, f, 1} : Rect{0, 0, f, 1};
    if (fillMethod == FillMethod::Vertical) return fillOrigin == 1 ? Rect{0, 1 - f, 1, f} : Rect{0, 0, 1, f};
    return {0, 0, 1, 1};
}

}  // namespace cw
