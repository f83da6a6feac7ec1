/*
 * Decides what a nest does next from plain values alone: callers pass in stress, taps, times and
 * the mode, and nothing is remembered between calls. The mode carries the differences between a
 * room's nest and the mission's, so one set of rules serves both. At full stress the mode chooses
 * between roasting at once and becoming ready to burst.
 */
#include "farm/nest/nest_rules.h"

#include <algorithm>

#include "farm/slots/item_slot_calculations.h"

namespace cw {

NestMode NestMode::Mission() {
    NestMode m;
    m.missionSlot = true;
    m.waitsForUnlockedRoom = false;
    m.pausedWhileMissionRuns = false;
    m.hatchesAtOnce = true;
    m.lays = false;
    m.burstsOnRelease = true;
    m.showsProfitBoost = false;
    m.showsEggBar = false;
    m.showsLayBar = false;
    m.showsPlusButton = false;
    m.showsUpgradeControls = false;
    m.emptyNestAlpha = 1;
    m.spriteSortingLayer = "ForegroundTop";
    return m;
}

namespace NestRules {

float StepStress(float stress, bool holdCounterOn, float secondsSinceLastTap, float dt) {
    // Stress does not drain while the hold counter runs. Otherwise a drain rate of 0.2 takes 0.5
    // to 0.49 in a 0.05 s step.
    if (!holdCounterOn) stress -= ItemSlotCalculations::StressDrainRate(secondsSinceLastTap) * dt;
    return std::clamp(stress, 0.f, 1.f);
}

StressOutcome OnStress(const NestMode& mode, float stress) {
    if (stress < 1) return StressOutcome::NONE;
    return mode.burstsOnRelease ? StressOutcome::READY_TO_BURST : StressOutcome::ROAST;
}

bool WaitsToBurst(const NestMode& mode, bool readyToBurst) {
    return mode.burstsOnRelease && readyToBurst;
}

bool EggHatches(const NestMode& mode, bool eggCountdownDone) {
    return mode.hatchesAtOnce || eggCountdownDone;
}

bool FallsAsleep(bool eggState, bool awakeCountdownDone) {
    return !eggState && awakeCountdownDone;
}

bool LaysEgg(const NestMode& mode, bool layCountdownDone) {
    return mode.lays && layCountdownDone;
}

bool PlusButtonDue(bool exploded, float secondsSinceRoast, float delay) {
    return exploded && secondsSinceRoast >= delay;
}

WakeTap CountWakeTap(int tapsSoFar, int tapsNeeded) {
    WakeTap t;
    t.wakes = tapsSoFar >= tapsNeeded;
    // One tap of three leaves a look of about 0.67. With zero taps needed the chicken already
    // wakes, so the division is never reached.
    if (!t.wakes) t.sleepLook = 1.f - static_cast<float>(tapsSoFar) / static_cast<float>(tapsNeeded);
    return t;
}

bool HoldCounterOn(bool turningToGoldenRoast, bool touchDown, bool wasOn, float secondsDown,
                   float startDelay) {
    // A golden roast keeps the counter on even after the finger lifts. Otherwise lifting stops it,
    // and once on it ignores the delay.
    if (turningToGoldenRoast) return true;
    if (!touchDown) return false;
    return wasOn || secondsDown > startDelay;
}

float HoldStress(float startStress, float phase) {
    return startStress + (HOLD_TARGET_STRESS - startStress) * std::clamp(phase, 0.f, 1.f);
}

HoldTiming HoldTimingFor(bool missionRunning, HoldTiming normal, HoldTiming mission) {
    return missionRunning ? mission : normal;
}

}  // namespace NestRules

}  // namespace cw
