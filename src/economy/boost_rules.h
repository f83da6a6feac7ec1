#pragma once
// The per-level rules of the four upgrade boosts and what the farm floor derives from
// the stress boost.
#include <limits>

namespace cw {

// The lowest stress boost: tap stress is still multiplied by it, and a resting chicken
// sheds stress at once.
inline constexpr float kMinStressBoost = 0.1f;

inline float ProfitBoostPerLevel() {
    return 0.05f;
}
inline float TapBoostPerLevel() {
    return 0.075f;
}
inline float EnergyBoostPerLevel() {
    return 0.025f;
}

// Stress boost of a stress upgrade at `level`: 1.1 - 0.005 x level, never below 0.1
// (from level 200 on every level gives the lowest boost).
inline float StressBoostForLevel(int level) {
    float boost = 1.1f - 0.005f * static_cast<float>(level);
    if (boost <= kMinStressBoost) boost = kMinStressBoost;
    return boost;
}

// Stress per second that a resting (untapped) chicken loses: 0.6 / (boost - 0.1). A boost
// at the lowest value (or any lower one handed in) drains everything in one step; the
// rate is never negative, so resting never adds stress.
inline float RestingStressDrainPerSecond(float stressBoost) {
    const float headroom = stressBoost - kMinStressBoost;
    if (!(headroom > 0.f)) return std::numeric_limits<float>::max();
    return 0.6f / headroom;
}

}  // namespace cw
