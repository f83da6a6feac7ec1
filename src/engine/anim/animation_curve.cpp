/*
 * Evaluates keyed curves and prepares their keys and tangents. Evaluation finds the segment by
 * binary search, so the keys must stay in time order: the constructor and AddKey see to that, but
 * code that edits the public key list directly must keep the order itself. Times outside the keys
 * are first folded back into their range.
 */
#include "engine/anim/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace cw {

void AnimationCurve::Sort() {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

int AnimationCurve::AddKey(Keyframe k) {
    // upper_bound puts a new key after existing ones with the same time, so at that time the
    // newest value applies.
    auto it = std::upper_bound(keys.begin(), keys.end(), k.time,
                               [](float t, const Keyframe& x) { return t < x.time; });
    it = keys.insert(it, k);
    return static_cast<int>(it - keys.begin());
}

int AnimationCurve::AddKey(float time, float value) {
    return AddKey(Keyframe{time, value, 0, 0});
}

// With keys from 0 to 1, t = 1.25 gives 0.25 in Loop and 0.75 in PingPong. fmod keeps the sign of
// t - start, hence the correction for times before the start. An empty range falls back to
// clamping, which avoids dividing by zero.
static float Wrap(float t, float start, float end, AnimationCurve::WrapMode mode) {
    float len = end - start;
    if (len <= 0 || mode == AnimationCurve::WrapMode::Clamp) return std::clamp(t, start, end);
    float x = std::fmod(t - start, len);
    if (x < 0) x += len;
    if (mode == AnimationCurve::WrapMode::Loop) return start + x;
    // Ping-pong: every other pass runs backwards.
    float passes = std::floor((t - start) / len);
    bool back = static_cast<long long>(passes) % 2 != 0;
    return back ? end - x : start + x;
}

float AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return 0;
    if (keys.size() == 1) return keys[0].value;
    float start = keys.front().time, end = keys.back().time;
    if (t < start)
        t = Wrap(t, start, end, preWrapMode);
    else if (t > end)
        t = Wrap(t, start, end, postWrapMode);
    auto it =
        std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Keyframe& k) { return x < k.time; });
    if (it == keys.begin()) return keys.front().value;
    if (it == keys.end()) return keys.back().value;
    const Keyframe& a = *(it - 1);
    const Keyframe& b = *it;
    float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    // An infinite tangent on either side of the segment makes it a step.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    float s = (t - a.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    // Hermite weights. Tangents are slopes per second, so they are multiplied by dt to fit s,
    // which runs from 0 to 1. At s = 0.5 the values weigh 0.5 each and the tangents 0.125 and
    // -0.125.
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

void AnimationCurve::SmoothTangents() {
    size_t n = keys.size();
    for (size_t i = 0; i < n; ++i) {
        float slope = 0;
        if (n >= 2) {
            // End keys stand in for their missing neighbour, giving a one-sided slope. Keys (0,0),
            // (1,2), (2,2) get slopes 2, 1 and 0.
            const Keyframe& p = keys[i == 0 ? 0 : i - 1];
            const Keyframe& q = keys[i + 1 >= n ? n - 1 : i + 1];
            if (q.time != p.time) slope = (q.value - p.value) / (q.time - p.time);
        }
        keys[i].inTangent = keys[i].outTangent = slope;
    }
}

void AnimationCurve::LinearTangents() {
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        float dt = keys[i + 1].time - keys[i].time;
        // Two keys at the same time form a jump, which has no finite slope, so 0 is used.
        float slope = dt != 0 ? (keys[i + 1].value - keys[i].value) / dt : 0;
        keys[i].outTangent = slope;
        keys[i + 1].inTangent = slope;
    }
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    AnimationCurve c({{t0, v0}, {t1, v1}});
    c.LinearTangents();
    return c;
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float v) {
    return AnimationCurve({{t0, v, 0, 0}, {t1, v, 0, 0}});
}

}  // namespace cw
