#pragma once
// The colour tint of a chicken type's figure and eggs: a hue shift in degrees, a
// saturation multiplier on a 0..1024 scale, a brightness and an opacity, plus a plain
// colour for particles and as a fallback.
#include "engine/math.h"
#include "engine/render/hsv_tint.h"

namespace cw {

struct HSVColor {
    float HUE = 0;         // 0..360
    float saturation = 1;  // 0..1024
    float value = 1;       // 0..1
    float alpha = 1;       // 0..1
    Color backupColor = Color::White();

    HSVColor() = default;
    HSVColor(float hueToSet, float saturationToSet, float valueToSet, float alphaToSet)
        : HUE(hueToSet), saturation(saturationToSet), value(valueToSet), alpha(alphaToSet) {}

    // Copies hue, saturation, value and alpha (not the backup colour).
    void SetColor(const HSVColor& toCol) { SetColor(toCol.HUE, toCol.saturation, toCol.value, toCol.alpha); }
    void SetColor(float hue, float sat, float val, float a) {
        HUE = hue;
        saturation = sat;
        value = val;
        alpha = a;
    }
    // The tint-material parameters for this colour with the given opacity.
    HsvTint ToTint(float alphaToUse) const { return HsvTint{HUE, saturation, value, alphaToUse}; }
    bool operator==(const HSVColor&) const = default;
};

}  // namespace cw
