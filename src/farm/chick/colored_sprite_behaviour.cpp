/*
 * Writes a hue, saturation, value and alpha into the material of each listed sprite, passing over
 * handles that are empty.
 */
#include "farm/chick/colored_sprite_behaviour.h"

#include "engine/render/sprite_renderer.h"

namespace cw {

void ColoredSpriteBehaviour::SetHSVColor(const HSVColor& col, float alpha) {
    color_ = col;
    if (coloredSprites.empty()) return;
    for (auto& h : coloredSprites) {
        SpriteRenderer* r = h.get();
        if (!r) continue;
        Material& m = r->material();
        m.SetFloat("_HueShift", col.HUE);
        m.SetFloat("_Sat", col.saturation);
        m.SetFloat("_Val", col.value);
        m.SetFloat("_Alpha", alpha);
    }
}

// Leaves color_ as it was, so a caller that scales the stored value starts from the full colour
// each time.
void ColoredSpriteBehaviour::ChangeColorValue(float newValue) {
    for (auto& h : coloredSprites) {
        SpriteRenderer* r = h.get();
        if (!r) continue;
        if (!ignoreColorValueOnlyModificationForObjectName.empty() &&
            r->gameObject().name == ignoreColorValueOnlyModificationForObjectName)
            break;
        r->material().SetFloat("_Val", newValue);
    }
}

}  // namespace cw
