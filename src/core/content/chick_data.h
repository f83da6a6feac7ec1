#pragma once
// One chicken type. The position in ItemDatabase::chickTypes is the chicken index used
// everywhere (saved chickens, tasks, roast price tables), and databaseIndex repeats it.
#include <string>

#include "core/content/hsv_color.h"
#include "core/money/cluckwerk_utility.h"
#include "core/money/money_value.h"

namespace cw {

enum class ChickType : int {
    WHITE = 0,
    GREEN = 1,
    BROWN = 2,
    BLUE = 3,
    RED = 4,
    SILVER = 5,
    GOLDEN = 6,
    PLATINUM = 7,
    EMERALD = 8,
    RUBY = 9,
    DIAMOND = 10,
};
inline constexpr int kChickTypeCount = 11;
template <>
inline constexpr int kEnumValueCount<ChickType> = kChickTypeCount;

// Sparkle effect of the type's eggs.
enum class ShimmeringType : int { NONE = 0, METAL = 1, GEM = 2, SUPERIOR = 3 };
template <>
inline constexpr int kEnumValueCount<ShimmeringType> = 4;

const char* ChickTypeName(ChickType t);            // "WHITE", ...; "" when out of range
const char* ShimmeringTypeName(ShimmeringType t);  // "NONE", ...

struct ChickData {
    std::string title;  // display name; also reported to analytics on purchase
    std::string description;
    std::string inGamePrefab;                 // template of the animated figure in a nest
    std::string roastPrefab;                  // template of the roast a killed chicken drops
    MoneyValue basePrice{Currency::SOFT, 0};  // egg price in room 0; grows with the room
    MoneyValue eggValue{Currency::SOFT, 0};   // coins for one egg before multipliers
    float goldenRoastChance = 0.01f;          // 0..1
    float extraGoldenEggChance = 0;           // added to the nest's own chance
    float sleepDelayMinutes = 0;              // awake time after a tap
    float layEggFreq = 0;                     // seconds between eggs (nests use at least 0.5)
    float eggStateDuration = 0;               // seconds as an egg before hatching
    int lockedUntilRoomIndexAtLeast = 0;      // buyable only in rooms at or after this index
    ShimmeringType shimmeringType = ShimmeringType::NONE;
    HSVColor hsvColor;
    ChickType chickType = ChickType::WHITE;
    int databaseIndex = 0;
};

}  // namespace cw
