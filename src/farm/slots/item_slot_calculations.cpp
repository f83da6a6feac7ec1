/*
 * Turns a nest's slot record and its chicken into live rates: lay interval, tap strength, stress
 * and waking time. The per-nest formulas scale a base value by session-wide boosts and by
 * multipliers held in this object. CalculateMutationMultipliers must run before those formulas can
 * reflect a chicken's mutations. The two ability routines keep their boost while a shared session
 * flag stays up, then end it themselves.
 */
#include "farm/slots/item_slot_calculations.h"

#include <algorithm>
#include <limits>

#include "core/game/game_events.h"
#include "core/game/game_services.h"
#include "core/game/session_flags.h"
#include "economy/game_session.h"
#include "engine/events.h"
#include "engine/log.h"
#include "farm/slots/farm_services.h"
#include "farm/slots/item_slot_ops.h"

namespace cw {

namespace {
float StressBoost() {
    GameSession* gc = GameSession::Current();
    return gc ? gc->CalculatedStressBoost() : 1.f;
}
}  // namespace

float ItemSlotCalculations::CalculateLayEggSpeed(const ItemSlot& slot) const {
    const float f =
        SessionFlags::Read(&SessionFlags::hatchSpeedRewardActive) ? DAILY_QUEST_LAY_EGG_MULTIPLIER : 1.f;
    // Larger multipliers shorten the interval: a 30 s type with a mutation multiplier of 2 and the
    // quest reward of 1.5 lays every 30 / 3 = 10 s. The 0.5 s floor is applied before this
    // division, so the result can be lower.
    return ItemSlotRules::GetLayEggSpeed(slot) / (layEggMutationMultiplier * layEggAbilityMultiplier * f);
}

float ItemSlotCalculations::CalculateTapAmount(float extraTapPower) const {
    GameSession* gc = GameSession::Current();
    const float tapBoost = gc ? gc->CalculatedTapBoost() : 1.f;
    return tapBoost * tapSpeedMutationMultiplier * extraTapPower;
}

float ItemSlotCalculations::CalculateStressAmount(float baseAmount, const ItemSlot* slot) const {
    if (destressedAbilityRunning_) return 0;
    const float factor = slot ? ItemSlotRules::GetNestStressFactor(*slot) : 1.f;
    // The floor keeps a relaxed chicken from taking taps for free: 0.0055 / 1.5 = 0.0037 is raised
    // to 0.004. Only the early return above gives 0.
    return std::clamp(StressBoost() / relaxedMutationMultiplier * factor * baseAmount, 0.004f, 1.f);
}

float ItemSlotCalculations::CalculateNoTapStressDecreaseAmount() {
    // A smaller boost drains faster: a boost of 1 gives 0.6 / 0.9 = 0.67 per second, a boost of
    // 0.4 gives 0.6 / 0.3 = 2.
    const float d = StressBoost() - 0.1f;
    // At (or, against the rules, below) the lowest stress boost the drain is unbounded:
    // never a negative drain that would add stress.
    if (d <= 0) return std::numeric_limits<float>::infinity();
    return NO_TAP_STRESS_DECREASE_FACTOR / d;
}

float ItemSlotCalculations::StressDrainRate(float secondsSinceLastTap) {
    return secondsSinceLastTap <= RECENT_TAP_SECONDS ? NORMAL_STRESS_DECREASE_FACTOR
                                                     : CalculateNoTapStressDecreaseAmount();
}

float ItemSlotCalculations::CalculateSleepTimer(const ItemSlot* slot) const {
    const ChickItem* chick = slot ? slot->item().get() : nullptr;
    if (!chick || !chick->type) {
        Log::Once(LogLevel::Error,
                  "ItemSlotCalculations.CalculateSleepTimer:  slot == null || slot.item == null || "
                  "slot.item.type == null ");
        return 0;
    }
    GameSession* gc = GameSession::Current();
    const float energy = gc ? gc->CalculatedEnergyBoost() : 1.f;
    // For example, 2 minutes with an energy boost of 1.5 and a sleepy multiplier of 2 give 120 *
    // 1.5 / 2 = 90 s.
    return chick->type->sleepDelayMinutes * 60.f * energy / sleepyMutationMultiplier;
}

int ItemSlotCalculations::CalculateMutationMultipliers(const ItemSlot& slot) {
    const ChickItem* chick = slot.item().get();
    if (!chick) return 0;
    float lay = 0, tap = 0, sleepy = 0, relaxed = 0;
    int count = 0;
    for (const auto& m : chick->mutations) {
        MutationInfo info;
        const bool found = FarmServices::GetMutationData(m.mutationId, info);
        if (!found) {
            Log::Warning("WARNING ItemSlotCalculations.UpdateMutations: mutationData was null.");
            continue;
        }
        count += m.mutationCount;
        switch (info.type) {
            case MutationEffect::HATCH_SPEED:
                lay += info.effectFactor;
                break;
            case MutationEffect::SLEEPY:
                sleepy += info.effectFactor;
                break;
            case MutationEffect::TAP_EFFECTIVENESS:
                tap += info.effectFactor;
                break;
            case MutationEffect::RELAXED:
                relaxed += info.effectFactor;
                break;
            default:
                break;
        }
    }
    // Factors of one kind are added, not multiplied: 1.5 and 1.25 give 2.75. A sum of 1 or less
    // leaves the multiplier as it was; ResetMutationMultipliers is what puts it back to 1.
    auto take = [](float sum, float& multiplier) {
        if (sum > 1 && sum != multiplier) multiplier = sum;
    };
    take(lay, layEggMutationMultiplier);
    take(tap, tapSpeedMutationMultiplier);
    take(sleepy, sleepyMutationMultiplier);
    take(relaxed, relaxedMutationMultiplier);
    return count;
}

void ItemSlotCalculations::ResetMutationMultipliers() {
    layEggMutationMultiplier = 1;
    tapSpeedMutationMultiplier = 1;
    sleepyMutationMultiplier = 1;
    relaxedMutationMultiplier = 1;
}

Routine ItemSlotCalculations::TemporaryLayEggAbilityBoost(float multiplier, std::function<void()> onEnd) {
    if (layEggBoostRunning_) {
        Log::Warning("TemporaryLayEggAbilityBoost already running.");
        co_return;
    }
    layEggBoostRunning_ = true;
    layEggAbilityMultiplier = multiplier;
    while (SessionFlags::Read(&SessionFlags::LAY_EGG_ABILITY_BOOST_RUNNING))
        co_await Wait::Seconds(ABILITY_POLL_SECONDS);
    // Back to 1 before onEnd, because the refresh rewrites the lay countdown and would otherwise
    // still see the boosted interval. If the routine is stopped during a wait, these lines do not
    // run and AbilityRoutinesStopped does the reset.
    layEggAbilityMultiplier = 1;
    layEggBoostRunning_ = false;
    if (onEnd) onEnd();
}

Routine ItemSlotCalculations::TemporaryDestressedAbility() {
    if (destressedAbilityRunning_) {
        Log::Warning("TemporaryDestressedAbility already running.");
        co_return;
    }
    destressedAbilityRunning_ = true;
    while (SessionFlags::Read(&SessionFlags::NO_STRESS_ABILITY_BOOST_RUNNING))
        co_await Wait::Seconds(ABILITY_POLL_SECONDS);
    destressedAbilityRunning_ = false;
}

void ItemSlotCalculations::ResetAbilityBoosts() {
    SessionFlags* flags = SessionFlags::Find();
    if (!flags) return;  // nothing was switched on
    // Routines still waiting see the lowered flag at their next poll and then undo their own
    // nest's boost.
    flags->LAY_EGG_ABILITY_BOOST_RUNNING = false;
    flags->NO_STRESS_ABILITY_BOOST_RUNNING = false;
    flags->ABILITY_PROFIT_BOOST_ENABLED = false;
}

}  // namespace cw
