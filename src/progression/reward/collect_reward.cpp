/*
 * Pays a reward item according to its kind and publishes what was gained. Daily-quest and ability
 * items pay themselves, while a money item is added to the session's balance. The gain event
 * follows the payment for abilities and precedes it for money.
 */
#include "progression/reward/collect_reward.h"

#include <exception>

#include "core/game/game_events.h"
#include "core/game/reward_item.h"
#include "economy/game_session.h"
#include "engine/events.h"
#include "engine/log.h"

namespace cw {

void LogCurrencyReward(GameSession& gc, const RewardItem& rew) {
    if (rew.kind() == RewardItem::Kind::ABILITY) {
        Publish(AbilitiesGained{rew.AbilityCount(), rew.rewardTypeForAnalytics});
        return;
    }
    if (!rew.rewardValue) return;
    switch (rew.rewardValue->currency()) {
        case Currency::HARD:
        case Currency::SOFT:
            Publish(CurrencyGained{rew.rewardValue->currency(), rew.rewardValue->amount,
                                   rew.rewardTypeForAnalytics});
            break;
        default:
            Log::Error(
                "ERROR GameController.LogCurrencyReward UNKNOWN CURRENCY TYPE. Need to implement the new "
                "type here");
            break;
    }
}

void CollectReward(GameSession& gc, RewardItem& rew) {
    // An exception from paying or reporting ends here as a log line, so the caller carries on
    // without learning of it.
    try {
        // This branch returns before LogCurrencyReward(), so no gain event is published here for a
        // quest.
        if (rew.kind() == RewardItem::Kind::DAILY_QUEST) {
            if (!rew.PayOwnKind()) Log::Error("GameController.CollectReward: questReward.DailyQuest is null");
            return;
        }
        if (rew.kind() == RewardItem::Kind::ABILITY) {
            rew.PayOwnKind();
            LogCurrencyReward(gc, rew);
            return;
        }
        LogCurrencyReward(gc, rew);
        if (rew.rewardValue) gc.AddMoney(*rew.rewardValue);
    } catch (const std::exception& e) {
        Log::Error(Str("GameController.CollectReward ERROR. Stracktrace: ", e.what()));
    }
}

}  // namespace cw
