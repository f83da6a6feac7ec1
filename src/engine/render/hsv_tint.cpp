/*
 * Recolours pixels by a trip through HSV and back. The buffer version scales bytes to 0..1, runs
 * the single-colour version on each pixel and rounds back to bytes.
 */
#include "engine/render/hsv_tint.h"

#include <cmath>

namespace cw {

bool HsvTint::ChangesHueOrSaturation() const {
    float h = std::fmod(hueShift, 360.f);
    // fmod already turns whole turns into 0; the second test also accepts a shift a rounding error
    // short of one.
    return (h != 0 && std::fabs(std::fabs(h) - 360.f) > 1e-4f) || saturation != 1;
}

Hsv RgbToHsv(Color c) {
    float mx = std::max({c.r, c.g, c.b});
    float mn = std::min({c.r, c.g, c.b});
    float d = mx - mn;
    Hsv out;
    out.v = mx;
    out.s = mx > 0 ? d / mx : 0;
    // Greys have no hue, so h stays 0 and the divisions by d are avoided.
    if (d <= 0) return out;
    float h;
    if (mx == c.r)
        h = (c.g - c.b) / d;
    else if (mx == c.g)
        h = 2 + (c.b - c.r) / d;
    else
        h = 4 + (c.r - c.g) / d;
    h *= 60;
    // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.5 * 60 = -30, stored as 330.
    if (h < 0) h += 360;
    out.h = h;
    return out;
}

Color HsvToRgb(Hsv in, float alpha) {
    float h = std::fmod(in.h, 360.f);
    if (h < 0) h += 360;
    float s = Mathf::Clamp01(in.s);
    float v = std::max(in.v, 0.f);
    float c = v * s;
    float hp = h / 60.f;
    float x = c * (1 - std::fabs(std::fmod(hp, 2.f) - 1));
    float r = 0, g = 0, b = 0;
    // Each sector covers 60 degrees. Hue 330 with s and v at 1 has hp 5.5 and x 0.5, giving back
    // (1, 0, 0.5). The % 6 handles a tiny negative hue that rounds up to 360 when wrapped.
    switch (static_cast<int>(hp) % 6) {
        case 0:
            r = c;
            g = x;
            break;
        case 1:
            r = x;
            g = c;
            break;
        case 2:
            g = c;
            b = x;
            break;
        case 3:
            g = x;
            b = c;
            break;
        case 4:
            r = x;
            b = c;
            break;
        default:
            r = c;
            b = x;
            break;
    }
    float m = v - c;
    return {r + m, g + m, b + m, alpha};
}

Color ApplyHsvTint(Color c, const HsvTint& t) {
    Hsv hsv = RgbToHsv(c);
    // May leave 0..360; HsvToRgb wraps it.
    hsv.h += t.hueShift;
    hsv.s = Mathf::Clamp01(hsv.s * std::max(t.saturation, 0.f));
    hsv.v = Mathf::Clamp01(hsv.v * std::max(t.value, 0.f));
    return HsvToRgb(hsv, Mathf::Clamp01(c.a * t.alpha));
}

void ApplyHsvTint(uint8_t* p, size_t n, const HsvTint& t) {
    if (t.IsIdentity()) return;
    for (size_t i = 0; i < n; ++i, p += 4) {
        // Fully transparent pixels keep their colour bytes, as no opacity multiplier could make
        // them visible.
        if (p[3] == 0) continue;
        Color c{p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
        Color o = ApplyHsvTint(c, t);
        p[0] = static_cast<uint8_t>(std::lround(Mathf::Clamp01(o.r) * 255));
        p[1] = static_cast<uint8_t>(std::lround(Mathf::Clamp01(o.g) * 255));
        p[2] = static_cast<uint8_t>(std::lround(Mathf::Clamp01(o.b) * 255));
        p[3] = static_cast<uint8_t>(std::lround(Mathf::Clamp01(o.a) * 255));
    }
}

}  // namespace cw
