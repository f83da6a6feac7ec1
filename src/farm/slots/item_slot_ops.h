#pragma once
// The rules of a nest's saved record: its level milestones, the price of the next upgrade
// purchase (one level or up to the next milestone), applying a bought upgrade, and the
// slot's share of the timings (lay interval floor, golden-egg chance, stress factor).
//
// Prices and the room-limited milestones use the game controller's economy, content and
// current room; without a controller they answer the neutral values noted below.
#include <vector>

#include "core/money/money_value.h"

namespace cw {

struct ItemSlot;
struct ChickData;
class GameSession;

namespace ItemSlotRules {

// The shortest lay interval a chicken type can have, in seconds.
inline constexpr float MIN_LAY_EGG_SPEED = 0.5f;
// The highest nest level when the milestone list says nothing.
inline constexpr int DEFAULT_MAX_UPGRADE_LEVEL = 800;

// The economy's full milestone list (25, 50, ..., 800).
const std::vector<int>& Milestones();

// The milestone at position starLevel of the full list; 0 past its end.
int GetNextMilestone(const ItemSlot& slot);
// Levels in the current star band of the room-limited list; 0 at this room's maximum.
int GetTotalMilestoneProgressNeeded(const ItemSlot& slot);
// Levels done within the band.
int GetProgressTowardsNextGoal(const ItemSlot& slot);
// Price of the next purchase; also sets the slot's pending increment, target and price.
MoneyValue GetNextLevelPrice(ItemSlot& slot);
// Applies a bought upgrade (the increment of the last price query); true when a star was
// passed.
bool OnUpgradeLevel(ItemSlot& slot, int slotIndex, const MoneyValue& price);
// Sum of the rounded prices of every level up to the next milestone; 1e15 without a
// game controller.
float TotalCostToNextStarLevel(const ItemSlot& slot);
// The chicken type's lay interval, never below 0.5 s; 60 without a chicken.
float GetLayEggSpeed(const ItemSlot& slot);
float GetNestGoldenEggChance(const ItemSlot& slot);
// 1 - 0.3 x level / max level, clamped to 0.1..1.
float GetNestStressFactor(const ItemSlot& slot);

}  // namespace ItemSlotRules

// The controller's look-ups for the room on screen.
namespace FarmLookups {
// One less than the index of the best chicken type the current room allows (0 at least).
int GetHighestAvailableNestIndexForThisRoom(const GameSession* gc);
// The milestone list cut after that index.
std::vector<int> GetSlotUpgradeMilestoneListForThisRoom(const GameSession* gc);
}  // namespace FarmLookups

}  // namespace cw
