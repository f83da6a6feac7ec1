#pragma once
// Checks of a loaded save before the game uses it.
//
// A document can continue a farm only when the keys the start-up decides on are there
// with the right type: "firstTimePlaying" and "startTutorialComplete" (true/false),
// "softMoneyAmount" (an amount) and "rooms" (a list). Without them the game
// would start over on top of the farm; such a file is treated like an unreadable one.
// Every other key has a safe default and may be missing.
//
// Numbers are then brought into the range the game works with: balances and counters
// are finite and not negative, levels stay within their tables, dates are real dates,
// and counters keep room to grow without overflowing. Each value changed is logged.
#include <optional>
#include <string>

#include "platform/json_record.h"

namespace cw {

class GameState;

namespace StateCheck {

// Highest values a loaded save may hold.
inline constexpr int kMaxCounter = 1'000'000'000;  // counts that only grow (taps, eggs, ...)
inline constexpr int kMaxNestUpgradeLevel = 800;
inline constexpr int kMaxStarLevel = 10;
inline constexpr int kMaxMissionLevel = 25;
inline constexpr int64_t kMaxDurationTicks = 100LL * 366 * 24 * 3600 * 10'000'000;  // a century
inline constexpr float kMaxAmount = 1e30f;                                          // coins, gems, statistics

// Why the document cannot continue a farm; none when it can.
std::optional<std::string> WhyUnusable(const Json& doc);

// Brings the loaded numbers into range; returns how many values were changed.
int ClampLoadedValues(GameState& s);

}  // namespace StateCheck
}  // namespace cw
