/*
 * Works out milestones, prices and rate factors from a slot's star and upgrade levels, using the
 * current session's economy. A purchase takes two steps through the slot itself: GetNextLevelPrice
 * stores the pending increment, and OnUpgradeLevel adds it and announces the result as events.
 * Star levels index the milestone list, which the room look-ups at the end shorten to what the
 * current room allows.
 */
#include "farm/slots/item_slot_ops.h"

#include <algorithm>

#include "core/game/game_events.h"
#include "core/game/game_services.h"
#include "economy/game_session.h"
#include "engine/events.h"
#include "engine/log.h"
#include "farm/slots/farm_services.h"

namespace cw {

namespace {
const GameEconomy& Economy() {
    // Static, so the reference handed out without a session stays valid after the call.
    static const GameEconomy fallback;
    GameSession* gc = GameSession::Current();
    return gc ? gc->economy : fallback;
}
}  // namespace

namespace ItemSlotRules {

const std::vector<int>& Milestones() {
    return Economy().slotUpgradeMilestones;
}

int GetNextMilestone(const ItemSlot& slot) {
    const auto& m = Milestones();
    if (slot.starLevel < 0 || slot.starLevel >= static_cast<int>(m.size())) return 0;
    return m[static_cast<size_t>(slot.starLevel)];
}

int GetTotalMilestoneProgressNeeded(const ItemSlot& slot) {
    const std::vector<int> L = FarmLookups::GetSlotUpgradeMilestoneListForThisRoom(GameSession::Current());
    if (L.empty()) return 0;
    if (slot.starLevel <= 0) return L[0];
    if (slot.starLevel >= static_cast<int>(L.size())) return 0;
    return L[static_cast<size_t>(slot.starLevel)] - L[static_cast<size_t>(slot.starLevel - 1)];
}

int GetProgressTowardsNextGoal(const ItemSlot& slot) {
    // With milestones 25 and 50, a slot at star 1 and level 30 has a band of 25 levels and has
    // done 25 + 30 - 50 = 5 of them.
    return GetTotalMilestoneProgressNeeded(slot) + slot.upgradeLevel - GetNextMilestone(slot);
}

MoneyValue GetNextLevelPrice(ItemSlot& slot) {
    const int m = GetNextMilestone(slot);
    const int n = ItemSlot::UPGRADE_LEVEL_INCREMENT;
    // With no milestone ahead (the last star passed) there is nothing to buy: the target
    // stays at the current level instead of dropping to 0.
    int target = m < slot.upgradeLevel + n ? m : slot.upgradeLevel + n;
    if (m <= 0) target = slot.upgradeLevel;
    // OnUpgradeLevel relies on this stored value, so a price query has to come before each
    // purchase. At level 23 with the milestone at 25 and a step of 10, the target is 25, the
    // increment 2, and the price covers levels 23 and 24.
    slot.upgradeLevelIncrementForNextUpgrade = target - slot.upgradeLevel;
    slot.tempUpgradeLevelToReach = target;
    MoneyValue price(Currency::SOFT, 0);
    GameSession* gc = GameSession::Current();
    const int room = gc ? gc->RoomIndex() : 0;
    for (int level = slot.upgradeLevel; level < target; ++level)
        price.amount += Economy().CalculateNextNestUpgradeLevelPrice(level, room).amount;
    slot.tempPrice = price;
    return price;
}

bool OnUpgradeLevel(ItemSlot& slot, int slotIndex, const MoneyValue& price) {
    // A slot at its last star has no milestone ahead: the pending increment is 0 or less
    // and the level must not move (least of all backwards).
    const int add = std::max(0, slot.upgradeLevelIncrementForNextUpgrade);
    slot.upgradeLevel += add;
    // Published after the level has moved, so listeners that read the slot find the new level. The
    // price is only reported here, not charged.
    Publish(SlotUpgraded{slotIndex, price.amount});
    const int next = GetNextMilestone(slot);
    // One call passes at most one star, which is enough because GetNextLevelPrice does not aim
    // beyond the next milestone.
    if (next > 0 && slot.upgradeLevel >= next) {
        slot.starLevel += 1;
        Publish(SlotMilestoneReached{slotIndex, slot.starLevel});
        return true;
    }
    return false;
}

float TotalCostToNextStarLevel(const ItemSlot& slot) {
    GameSession* gc = GameSession::Current();
    if (!gc) return 1e15f;
    const int m = GetNextMilestone(slot);
    float total = 0;
    // Each level is rounded before adding, unlike in GetNextLevelPrice, so the two sums can differ
    // slightly. Past the last milestone m is 0, the loop does not run and the cost is 0.
    for (int level = slot.upgradeLevel; level < m; ++level)
        total += gc->economy.CalculateNextNestUpgradeLevelPrice(level, gc->RoomIndex()).RoundedAmount();
    return total;
}

float GetLayEggSpeed(const ItemSlot& slot) {
    const ChickItem* chick = slot.item().get();
    if (!chick || !chick->type) {
        Log::Error("ItemSlot.GetLayEggSpeed: item is null");
        return 60;
    }
    return std::max(chick->type->layEggFreq, MIN_LAY_EGG_SPEED);
}

float GetNestGoldenEggChance(const ItemSlot& slot) {
    GameSession* gc = GameSession::Current();
    if (!gc) return 0;
    return gc->economy.GetNestGoldenEggChance(slot.starLevel, slot.upgradeLevel);
}

float GetNestStressFactor(const ItemSlot& slot) {
    const auto& m = Milestones();
    int maxLevel = m.empty() ? 0 : m.back();
    if (maxLevel == 0) {
        Log::Error("GetNestStressFactor _maxUpgradeLevel 0. SHOULD NEVER HAPPEN");
        maxLevel = DEFAULT_MAX_UPGRADE_LEVEL;
    }
    // Half of the maximum level gives 1 - 0.15 = 0.85 and the full maximum gives 0.7.
    return std::clamp(1.f - 0.3f * static_cast<float>(slot.upgradeLevel) / static_cast<float>(maxLevel), 0.1f,
                      1.f);
}

}  // namespace ItemSlotRules

namespace FarmLookups {

int GetHighestAvailableNestIndexForThisRoom(const GameSession* gc) {
    if (!gc) return 0;
    const int room = gc->RoomIndex();
    const auto& types = gc->GetAvailableChicks();
    int last = 0;
    int greatestLock = 0;
    for (size_t i = 0; i < types.size(); ++i) {
        const int lock = types[i].lockedUntilRoomIndexAtLeast;
        // The highest lock the room satisfies wins, and on a tie the later type does. With locks
        // 0, 1, 2, 2, 5 in room 2, last ends at 3 and the function returns 2.
        if (lock <= room && lock >= greatestLock) {
            greatestLock = lock;
            last = static_cast<int>(i);
        }
    }
    return last > 0 ? last - 1 : 0;
}

std::vector<int> GetSlotUpgradeMilestoneListForThisRoom(const GameSession* gc) {
    // A copy, so that cutting it for the room leaves the economy's own list whole. An index of 2
    // keeps the first three milestones; an index at or past the end keeps them all.
    std::vector<int> list = ItemSlotRules::Milestones();
    if (!gc) return list;
    const int h = GetHighestAvailableNestIndexForThisRoom(gc);
    const int size = static_cast<int>(list.size());
    if (h < size - 1)
        list.resize(static_cast<size_t>(h + 1));
    else if (h >= size)
        Log::Once(LogLevel::Warning, "_highestAvailableNestIndex >= _slotUpgradeMilestones.Count");
    return list;
}

}  // namespace FarmLookups

}  // namespace cw
