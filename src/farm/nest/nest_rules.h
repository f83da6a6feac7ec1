#pragma once
// The rules of one nest's step, apart from its display: which kind of nest it is, how stress
// drains and what full stress does, when an egg hatches, a chicken falls asleep or lays,
// how many taps wake it, and the hold-to-explode counter. ItemSlotBehaviour's update routine
// consults them in order; each works on plain values, so a test drives it without a scene.

namespace cw {

// How a nest behaves by the grid it sits in. A room's nest lays eggs and roasts when its
// stress is full; a nest of the chickens-go-boom mission grid hatches at once, never lays,
// and holds a chicken at full stress until the finger lifts, when it bursts. Every
// difference between the two is one field here.
struct NestMode {
    bool missionSlot = false;
    bool waitsForUnlockedRoom = true;    // a locked room's nest does nothing
    bool pausedWhileMissionRuns = true;  // the chickens-go-boom mission pauses the other nests
    bool hatchesAtOnce = false;          // the egg countdown counts as done at once
    bool lays = true;                    // the lay countdown lays eggs
    bool burstsOnRelease = false;        // full stress waits for the finger to lift, then bursts
    bool showsProfitBoost = true;        // profit-boost particles on the chicken
    bool showsEggBar = true, showsLayBar = true;
    bool showsPlusButton = true;  // an empty nest offers a chicken
    bool showsUpgradeControls = true;
    float emptyNestAlpha = 0.5f;
    const char* spriteSortingLayer = nullptr;  // none: the sprite keeps its own

    static NestMode Room() { return NestMode{}; }
    static NestMode Mission();
    static NestMode Of(bool missionSlot) { return missionSlot ? Mission() : Room(); }
};

// Seconds of holding a finger down before the chicken flies up, and from then to the roast.
struct HoldTiming {
    float startDelay = 1.3f;
    float explodeDelay = 1.3f;
};

// What a step does with a chicken whose stress has been updated.
enum class StressOutcome { NONE, ROAST, READY_TO_BURST };

// One tap on a sleeping chicken.
struct WakeTap {
    bool wakes = false;
    float sleepLook = 1;  // the sleep look until it wakes: 1 - taps / needed
};

namespace NestRules {

// Where the hold-to-explode counter drives the stress: just past full, so the chicken
// roasts shortly before the explode delay ends.
inline constexpr float HOLD_TARGET_STRESS = 1.1f;

// Stress after one step of `dt` seconds: it drains at the rate for the time since the last
// finger tap, except while the hold counter sets it; it always ends in 0..1.
float StepStress(float stress, bool holdCounterOn, float secondsSinceLastTap, float dt);

StressOutcome OnStress(const NestMode& mode, float stress);

// A mission chicken that is ready to burst only waits for the finger to lift.
bool WaitsToBurst(const NestMode& mode, bool readyToBurst);

bool EggHatches(const NestMode& mode, bool eggCountdownDone);

// An egg has no awake time to run out: its countdown starts when it hatches.
bool FallsAsleep(bool eggState, bool awakeCountdownDone);

bool LaysEgg(const NestMode& mode, bool layCountdownDone);

// After a roast the empty nest shows its plus button once `delay` seconds have passed.
bool PlusButtonDue(bool exploded, float secondsSinceRoast, float delay);

// The `tapsSoFar`-th tap (this one included) on a chicken that needs `tapsNeeded`.
WakeTap CountWakeTap(int tapsSoFar, int tapsNeeded);

// Whether the hold-to-explode counter runs in this step. It runs by itself while the chicken
// turns into a golden roast; otherwise once a finger has been down longer than the start
// delay, and on until it lifts.
bool HoldCounterOn(bool turningToGoldenRoast, bool touchDown, bool wasOn, float secondsDown,
                   float startDelay);

// Stress while the hold counter runs: from the stress it started at towards 1.1, over the
// explode delay (phase 0..1, clamped).
float HoldStress(float startStress, float phase);

HoldTiming HoldTimingFor(bool missionRunning, HoldTiming normal, HoldTiming mission);

}  // namespace NestRules

}  // namespace cw
