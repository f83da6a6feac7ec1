#include "progression/reward/collect_reward.h"

#include <exception>

#include "engine/log.h"
#include "progression/reward/reward_seams.h"
#include "progression/reward_item.h"
#include "session/game_controller.h"

namespace cw {

RewardSeams& RewardHooks() {
    static RewardSeams seams;
    return seams;
}

void ResetRewardSeams() { RewardHooks() = RewardSeams{}; }

namespace {
bool Is(const std::function<bool(const RewardItem&)>& f, const RewardItem& r) { return f && f(r); }
}  // namespace

void LogCurrencyReward(GameController& gc, const RewardItem& rew) {
    auto& h = RewardHooks();
    if (Is(h.isAbilityReward, rew)) {
        if (h.logGainAbility)
            h.logGainAbility(h.abilityRewardCount ? h.abilityRewardCount(rew) : 0, rew.rewardTypeForAnalytics);
        return;
    }
    if (!rew.rewardValue) return;
    switch (rew.rewardValue->currency()) {
        case Currency::HARD:
            if (h.logGainHardCurrency) h.logGainHardCurrency(rew.rewardValue->amount, rew.rewardTypeForAnalytics);
            break;
        case Currency::SOFT:
            CallSeam(Seams().logGainSoftCurrency, "logGainSoftCurrency", rew.rewardValue->amount,
                     rew.rewardTypeForAnalytics);
            break;
        default:
            Log::Error("ERROR GameController.LogCurrencyReward UNKNOWN CURRENCY TYPE. Need to implement the new type here");
            break;
    }
}

void CollectReward(GameController& gc, RewardItem& rew) {
    try {
        auto& h = RewardHooks();
        if (Is(h.isDailyQuestReward, rew)) {
            if (h.payDailyQuestReward) h.payDailyQuestReward(rew);
            else Log::Error("GameController.CollectReward: questReward.DailyQuest is null");
            return;
        }
        if (Is(h.isAbilityReward, rew)) {
            if (h.payAbilityReward) h.payAbilityReward(rew);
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
