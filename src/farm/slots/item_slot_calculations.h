#pragma once
// ItemSlotCalculations: the timings of one nest from its chicken's type, the nest's level,
// the global upgrades, the chicken's mutations and running boosts: seconds between eggs,
// seconds one tap advances the lay countdown, stress per tap and its drain, and how long
// the chicken stays awake after the last tap. One per live nest.
#include <functional>

#include "engine/routine.h"

namespace cw {

struct ItemSlot;

class ItemSlotCalculations {
public:
    static constexpr float DAILY_QUEST_LAY_EGG_MULTIPLIER = 1.5f;
    static constexpr float NORMAL_STRESS_DECREASE_FACTOR = 0.03f;
    static constexpr float NO_TAP_STRESS_DECREASE_FACTOR = 0.6f;
    static constexpr float TAP_STRESS_INCREASE_FACTOR = 0.0055f;
    // Seconds after the last tap during which stress drains slowly.
    static constexpr float RECENT_TAP_SECONDS = 1.5f;
    // The global switches of the hatch-speed and destress abilities are
    // SessionFlags::LAY_EGG_ABILITY_BOOST_RUNNING and NO_STRESS_ABILITY_BOOST_RUNNING.

    float layEggMutationMultiplier = 1;
    float tapSpeedMutationMultiplier = 1;
    float sleepyMutationMultiplier = 1;
    float relaxedMutationMultiplier = 1;
    float layEggAbilityMultiplier = 1;

    float LayEggMutationMultiplier() const { return layEggMutationMultiplier; }
    float TapSpeedMutationMultiplier() const { return tapSpeedMutationMultiplier; }
    float SleepyMutationMultiplier() const { return sleepyMutationMultiplier; }
    float RelaxedMutationMultiplier() const { return relaxedMutationMultiplier; }
    bool layEggBoostRunning() const { return layEggBoostRunning_; }
    bool destressedAbilityRunning() const { return destressedAbilityRunning_; }

    // Seconds between two eggs.
    float CalculateLayEggSpeed(const ItemSlot& slot) const;
    // Seconds one tap of this power moves the lay countdown on.
    float CalculateTapAmount(float extraTapPower) const;
    // Stress one tap adds (0 while this nest's destress routine runs).
    float CalculateStressAmount(float baseAmount, const ItemSlot* slot) const;
    // Stress drained per second once the chicken has not been tapped for a while.
    static float CalculateNoTapStressDecreaseAmount();
    // Stress drained per second, by the seconds since the last tap.
    static float StressDrainRate(float secondsSinceLastTap);
    // Seconds awake after the last tap (0 without a chicken or type).
    float CalculateSleepTimer(const ItemSlot* slot) const;

    // Recomputes the four mutation multipliers; returns the chicken's mutation count.
    int CalculateMutationMultipliers(const ItemSlot& slot);
    void ResetMutationMultipliers();

    // Timed routines, run on the nest's behaviour object. `onEnd` (the nest's display
    // refresh, which rewrites the lay countdown) runs when the hatch-speed boost ends.
    Routine TemporaryLayEggAbilityBoost(float multiplier, std::function<void()> onEnd);
    Routine TemporaryDestressedAbility();

    // The nest's routines were stopped (its object went inactive): the boosts end here.
    void AbilityRoutinesStopped() {
        layEggBoostRunning_ = false;
        destressedAbilityRunning_ = false;
        layEggAbilityMultiplier = 1;
    }

    // Clears both ability switches and the economy's ability profit boost (prestige reset).
    static void ResetAbilityBoosts();

    static constexpr double ABILITY_POLL_SECONDS = 0.2;

private:
    bool layEggBoostRunning_ = false;
    bool destressedAbilityRunning_ = false;
};

}  // namespace cw
