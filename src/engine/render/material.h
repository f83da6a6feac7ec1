#pragma once
// Per-renderer material parameters: named float values a sprite's material instance holds
// (the tint material reads "_HueShift", "_Sat", "_Val" and "_Alpha", see hsv_tint.h).
#include <map>
#include <string>

#include "engine/render/hsv_tint.h"

namespace cw {

class Material {
public:
    void SetFloat(const std::string& name, float v) { floats_[name] = v; }
    float GetFloat(const std::string& name, float fallback = 0) const {
        auto it = floats_.find(name);
        return it == floats_.end() ? fallback : it->second;
    }
    bool HasFloat(const std::string& name) const { return floats_.count(name) != 0; }
    void Clear() { floats_.clear(); }

    // The tint these parameters describe (missing ones keep the picture as drawn).
    HsvTint Tint() const {
        return {GetFloat("_HueShift", 0), GetFloat("_Sat", 1), GetFloat("_Val", 1), GetFloat("_Alpha", 1)};
    }
    void SetTint(const HsvTint& t) {
        SetFloat("_HueShift", t.hueShift);
        SetFloat("_Sat", t.saturation);
        SetFloat("_Val", t.value);
        SetFloat("_Alpha", t.alpha);
    }

private:
    std::map<std::string, float> floats_;
};

}  // namespace cw
