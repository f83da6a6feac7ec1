/*
 * Rewards the player for waking a chicken. The reward is worked out and remembered at once, then a
 * session routine publishes the currency particles one per frame and collects the reward half a
 * second after the last.
 */
#include "farm/nest/wake_up_reward.h"

#include "core/game/game_events.h"
#include "core/game/reward_item.h"
#include "core/money/currency.h"
#include "economy/game_session.h"
#include "engine/events.h"
#include "progression/reward/collect_reward.h"

namespace cw {

namespace {
std::shared_ptr<RewardItem>& Last() {
    static std::shared_ptr<RewardItem> last;
    return last;
}

Routine PlayerWokeChickenUpRewardRoutine(GameSession& gc, std::shared_ptr<RewardItem> reward, Vec3 at) {
    const int n = GameEconomy::WakeupRewardEffectCount(reward ? reward->Amount() : 0.f);
    const Currency cur = reward && reward->rewardValue ? reward->rewardValue->currency() : Currency::SOFT;
    const std::string particle = Currencies::Get(cur).screenSpaceParticle;
    for (int i = 0; i < n; ++i) {
        Publish(CurrencyParticleRequested{particle, at});
        co_await Wait::NextFrame();
    }
    co_await Wait::Seconds(0.5);
    // The routine runs on the session's object: the session is still there.
    if (reward) CollectReward(gc, *reward);
}
}  // namespace

std::shared_ptr<RewardItem> LastChickenWakeUpReward() {
    return Last();
}

void OnPlayerWokeChickenUp(GameSession& gc, int chickenIndex, Vec3 chickenPosition) {
    // Another wake-up replaces the remembered reward, so the routine gets its own shared pointer:
    // a second wake-up during the wait cannot change what the first one pays.
    Last() = gc.economy.ChickenWakeupReward(chickenIndex);
    gc.StartSessionRoutine(PlayerWokeChickenUpRewardRoutine(gc, Last(), chickenPosition));
}

}  // namespace cw
