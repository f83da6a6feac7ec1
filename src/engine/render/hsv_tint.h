#pragma once
// The tint material used on chicken, egg and omelette sprites.
//
// Parameters (the names the game sets on a sprite's material):
//   "_HueShift"  hue shift in degrees (0..360)
//   "_Sat"       saturation multiplier on a 0..1024 scale; 1 keeps the picture's saturation,
//                0 turns it grey, large values push every coloured pixel to full saturation
//   "_Val"       brightness multiplier (1 keeps the picture; above 1 brightens)
//   "_Alpha"     opacity multiplier (0..1)
// Each pixel is taken to HSV, its hue rotated, its saturation and value multiplied and
// clamped to 0..1, and taken back to RGB; alpha is multiplied.
#include <cstddef>
#include <cstdint>

#include "engine/math.h"

namespace cw {

struct HsvTint {
    float hueShift = 0;
    float saturation = 1;
    float value = 1;
    float alpha = 1;

    bool IsIdentity() const { return hueShift == 0 && saturation == 1 && value == 1 && alpha == 1; }
    // The colour part only (hue and saturation): what needs a re-coloured picture.
    bool ChangesHueOrSaturation() const;
    bool operator==(const HsvTint&) const = default;
};

struct Hsv {
    float h = 0;  // degrees, 0..360
    float s = 0;  // 0..1
    float v = 0;  // 0..1 (more when brightened)
};

Hsv RgbToHsv(Color c);
// Hue in degrees (any value, wrapped), saturation and value as given (value may exceed 1).
Color HsvToRgb(Hsv hsv, float alpha = 1);
// The tinted colour of one pixel (straight, not premultiplied, alpha).
Color ApplyHsvTint(Color c, const HsvTint& t);
// Tints a buffer of straight-alpha RGBA8 pixels in place.
void ApplyHsvTint(uint8_t* rgba, size_t pixelCount, const HsvTint& t);

}  // namespace cw
