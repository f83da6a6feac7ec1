/*
 * Holds the player's running totals and two short countdowns, both as plain numbers that go into
 * the save. Play times are kept as raw tick counts and seen as TimeSpan through accessors. A
 * countdown is started by its Reset method, lowered by its Update method with the seconds the
 * caller supplies, and tested by its OnCooldown method. No clock is read here, so a countdown
 * stands still unless something calls Update.
 */
#pragma once
// Lifetime counters of the player, and the cooldowns that survive restarts.
#include <algorithm>
#include <cstdint>

#include "platform/date_time.h"
#include "platform/json_record.h"

namespace cw {

struct GameStatistics {
    float lifetimeSoftMoneyEarned = 0;  // the base of the prestige formula
    float lifetimeSoftMoneySpent = 0;
    float lifetimeHardMoneyEarned = 0;
    float lifetimeHardMoneySpent = 0;
    // The capital T differs from the other lifetime fields, but the name is also the key in the
    // save; respelling it would lose the stored value.
    float lifeTimePrestigeMoneyEarned = 0;
    float prestigeMoneyEarnedLastReset = 0;
    float devSoftMoneyAddedSinceLastPrestige = 0;
    float devSoftMoneyAdded = 0;
    float devHardMoneyAdded = 0;
    int lifetimeEggsSold = 0;  // roasts excluded
    int lifetimeRoastsSold = 0;
    int lifetimePrestigeResetsUsed = 0;
    int lifetimeMissionsCompleted = 0;
    int lifetimeTaps = 0;
    float lifetimeOfflineEarnings = 0;
    int64_t _sessionPlayTime = 0;  // duration; zeroed at every session start
    float softMoneyEarnedSinceLastPrestige = 0;
    int64_t _lifetimePlayTime = 0;  // duration
    int freeAdSkips = 0;
    int playSessionCount = 0;

    platform::TimeSpan sessionPlayTime() const { return platform::TimeSpan(_sessionPlayTime); }
    void SetSessionPlayTime(platform::TimeSpan t) { _sessionPlayTime = t.ticks; }
    platform::TimeSpan lifetimePlayTime() const { return platform::TimeSpan(_lifetimePlayTime); }
    void SetLifetimePlayTime(platform::TimeSpan t) { _lifetimePlayTime = t.ticks; }
    int FreeAdSkips() const { return freeAdSkips; }
    void SetFreeAdSkips(int v) { freeAdSkips = v; }
    int PlaySessionCount() const { return playSessionCount; }
    void SetPlaySessionCount(int v) { playSessionCount = v; }
};
CW_JSON_RECORD(GameStatistics, lifetimeSoftMoneyEarned, lifetimeSoftMoneySpent, lifetimeHardMoneyEarned,
               lifetimeHardMoneySpent, lifeTimePrestigeMoneyEarned, prestigeMoneyEarnedLastReset,
               devSoftMoneyAddedSinceLastPrestige, devSoftMoneyAdded, devHardMoneyAdded, lifetimeEggsSold,
               lifetimeRoastsSold, lifetimePrestigeResetsUsed, lifetimeMissionsCompleted, lifetimeTaps,
               lifetimeOfflineEarnings, _sessionPlayTime, softMoneyEarnedSinceLastPrestige, _lifetimePlayTime,
               freeAdSkips, playSessionCount)

// Cooldowns kept in the save so that restarting the app does not end them (seconds).
struct CheatPreventionData {
    float dailyGiftCooldownLeft = 0;
    float offlineEarningsCooldownLeft = 0;

    static constexpr float COOLDOWN_MAX_DAILY_GIFT = 11;
    static constexpr float COOLDOWN_MAX_OFFLINE_EARNINGS = 6;

    // Strictly above 0, so a countdown that has been lowered to exactly 0 counts as over.
    bool DailyGiftOnCooldown() const { return dailyGiftCooldownLeft > 0; }
    bool OfflineEarningsOnCooldown() const { return offlineEarningsCooldownLeft > 0; }
    // Restarts the full time instead of adding to what is left: with 4 seconds remaining the
    // result is 11, not 15.
    void ResetDailyGiftCooldown() { dailyGiftCooldownLeft = COOLDOWN_MAX_DAILY_GIFT; }
    void ResetOfflineEarningsCooldown() { offlineEarningsCooldownLeft = COOLDOWN_MAX_OFFLINE_EARNINGS; }
    void UpdateDailyGiftCooldown(float secondsToReduce) {
        ReduceSeconds(dailyGiftCooldownLeft, secondsToReduce);
    }
    void UpdateOfflineEarningsCooldown(float secondsToReduce) {
        ReduceSeconds(offlineEarningsCooldownLeft, secondsToReduce);
    }
    // variable = max(0, variable - seconds); whether time is still left.
    static bool ReduceSeconds(float& variable, float secondsToReduce) {
        // The floor at 0 keeps a long step from leaving a negative rest: 6 less 2.5 leaves 3.5 and
        // returns true, then less 5 gives 0 and returns false.
        variable = std::max(0.0f, variable - secondsToReduce);
        return variable > 0;
    }
};
// Only the seconds left are saved, not when they were saved. Closing the app with 4 seconds left
// therefore loads 4 again, however long it was closed.
CW_JSON_RECORD(CheatPreventionData, dailyGiftCooldownLeft, offlineEarningsCooldownLeft)

}  // namespace cw
