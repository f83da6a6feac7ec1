/*
 * Generates numbers from a 256-bit state that Seed fills, with queues of scripted draws taking
 * precedence in the ranged calls and Value. NextU64 ignores the queues, and reseeding leaves them
 * as they are.
 */
#include "engine/random.h"

#include <algorithm>

namespace cw {
namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
}  // namespace

Random::Random(uint64_t seed) {
    Seed(seed);
}

void Random::Seed(uint64_t seed) {
    // SplitMix advances seed by reference, so the four words come from different inputs. Its
    // mixing is one-to-one, so they cannot all be zero, a state the generator would never leave.
    for (auto& v : s_) v = SplitMix(seed);
}

uint64_t Random::NextU64() {  // xoshiro256**
    uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    if (!ints_.empty()) {
        int v = ints_.front();
        ints_.pop_front();
        return std::clamp(v, minInclusive, maxExclusive - 1);
    }
    // Widened to 64 bits because the span of two ints can overflow an int. Range(2, 5) has span 3
    // and gives 2, 3 or 4.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(NextU64() % span));
}

float Random::Value() {
    if (!floats_.empty()) {
        float v = floats_.front();
        floats_.pop_front();
        return std::clamp(v, 0.f, 1.f);
    }
    // 24 random bits over 2^24 - 1 steps, so both 0 and 1 can come out.
    return static_cast<float>(NextU64() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (!floats_.empty()) {
        float v = floats_.front();
        floats_.pop_front();
        // A scripted value is the result itself, not a fraction: 0.5 in Range(10, 20) gives 10.
        // Ordering the ends first keeps clamp valid for a reversed range.
        return std::clamp(v, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
    }
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

Random& Random::Global() {
    static Random r;
    return r;
}

}  // namespace cw
