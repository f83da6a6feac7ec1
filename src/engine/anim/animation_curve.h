#pragma once
// Keyed curves: values at key times joined by cubic Hermite segments with in and out
// tangents (an infinite tangent holds the value until the next key). Outside the keys the
// curve clamps, loops or ping-pongs.
#include <vector>

namespace cw {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve {
public:
    enum class WrapMode { Clamp, Loop, PingPong };

    std::vector<Keyframe> keys;
    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

    AnimationCurve() = default;
    AnimationCurve(std::vector<Keyframe> k) : keys(std::move(k)) { Sort(); }

    float Evaluate(float time) const;
    // Adds a key (kept in time order) and returns its index.
    int AddKey(float time, float value);
    int AddKey(Keyframe k);
    bool empty() const { return keys.empty(); }
    float startTime() const { return keys.empty() ? 0 : keys.front().time; }
    float endTime() const { return keys.empty() ? 0 : keys.back().time; }
    // Sets every key's tangents to the slope of its neighbours (smooth through the keys).
    void SmoothTangents();
    // Straight lines between the keys.
    void LinearTangents();

    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float v);

private:
    void Sort();
};

}  // namespace cw
