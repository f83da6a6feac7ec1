#pragma once
// Idle and offline earnings: what the chickens would have earned while the game was away
// (each chicken until its awake time ran out, plus the daily-quest extra awake time), paid
// silently or through the offline-earnings dialog; the chickens whose awake time ran out
// fall asleep. A short saved cooldown refuses a second payout right after one.
//
// The session asks for them with its ReturnedToGame and SleepingChickensCheckDue events,
// which the OfflineEarningsWatcher of the play scene hears.
#include <memory>

#include "core/money/money_value.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/routine.h"

namespace cw {

class GameSession;
class RewardItem;
struct ItemSlot;

class OfflineEarnings {
public:
    // The largest extra awake time one chicken used in the current estimate.
    static inline float EXTRA_AWAKE_SECONDS_USED_FOR_OFFLINE_EARNINGS = 0;
    // Extra awake seconds the last estimate would spend once it is paid.
    static inline float pendingExtraAwakeSeconds = 0;

    // One chicken's earnings over `durationSeconds`.
    static MoneyValue SimulateProfitsDuringTime(const ItemSlot& chickenSlot, double durationSeconds,
                                                bool ignoreSleepStatus, bool ignoreProfitBoost,
                                                int chickenRoom, float extraAwakeSeconds);
    // Every chicken's earnings, rounded. Unless ignoreSleepEffects, the extra awake time
    // it needs is kept in pendingExtraAwakeSeconds until the payout spends it.
    static MoneyValue CalculateIdleProfits(double durationSeconds, bool ignoreSleepEffects,
                                           bool ignoreProfitBoost);
    // Spends the pending extra awake time from the daily quest.
    static void SpendPendingExtraAwakeSeconds();

    static void HandleOfflineEarnings(bool wasGamePaused);
    static void CheckChickenSleepingStatuses(bool wasGamePaused);
    // The estimate as a reward (x 2 when doubled); counts it in the lifetime statistic and
    // spends the extra awake time it used.
    static std::shared_ptr<RewardItem> GetOfflineEarningsAsReward(bool doubled);

    // The cooldown: a routine of the controller.
    static Routine OfflineEarningsCooldown(GameSession& gc);
    static bool CooldownRunning();
    static void ResetClassValues();
};

// The play scene's listener that pays offline earnings when the session says so.
class OfflineEarningsWatcher : public Component {
public:
    void Awake() override;
    // Its object in the current scene.
    static OfflineEarningsWatcher* Create();

private:
    Subscription returned_, sleeping_;
};

}  // namespace cw
