#pragma once
// Seeded random numbers. Integer ranges exclude the top, float ranges include both ends.
// Tests may script the next draws.
#include <cstdint>
#include <deque>

namespace cw {

class Random {
public:
    explicit Random(uint64_t seed = 0x5eed);
    void Seed(uint64_t seed);

    int Range(int minInclusive, int maxExclusive);  // max <= min returns min
    float Range(float minInclusive, float maxInclusive);
    float Value();  // [0, 1], both ends included
    bool Chance(float probability) { return Value() < probability; }
    uint64_t NextU64();

    // Scripted draws are returned (clamped into the asked range) before any generated ones.
    void ScriptInts(std::initializer_list<int> values) { ints_.insert(ints_.end(), values); }
    void ScriptFloats(std::initializer_list<float> values) { floats_.insert(floats_.end(), values); }
    void ClearScript() {
        ints_.clear();
        floats_.clear();
    }

    // The game-wide generator (seeded from --seed).
    static Random& Global();

private:
    uint64_t s_[4];
    std::deque<int> ints_;
    std::deque<float> floats_;
};

}  // namespace cw
