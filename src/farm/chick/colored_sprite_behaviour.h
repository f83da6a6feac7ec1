#pragma once
// ColoredSpriteBehaviour: hands one HSV colour to the tint material of a list of sprites
// (a chicken's body parts, an egg).
#include <string>
#include <vector>

#include "core/content/hsv_color.h"
#include "engine/handle.h"
#include "engine/object.h"

namespace cw {

class SpriteRenderer;

class ColoredSpriteBehaviour : public Component {
public:
    // The sprites it tints, in order.
    std::vector<Handle<SpriteRenderer>> coloredSprites;
    // ChangeColorValue leaves this sprite and every later one alone ("" = no such stop).
    std::string ignoreColorValueOnlyModificationForObjectName = "tail";

    void SetHSVColor(const HSVColor& col) { SetHSVColor(col, 1.f); }
    void SetHSVColor(const HSVColor& col, float alpha);
    // Sets only the brightness, up to the first sprite named as the ignore name.
    void ChangeColorValue(float newValue);
    const HSVColor& GetHSVColor() const { return color_; }

private:
    HSVColor color_;
};

}  // namespace cw
