#include "farm/nest/wake_up_reward.h"

#include "core/money/currency.h"
#include "farm/slots/farm_seams.h"
#include "progression/reward_item.h"
#include "session/game_controller.h"

namespace cw {

namespace {
std::shared_ptr<RewardItem>& Last() {
    static std::shared_ptr<RewardItem> last;
    return last;
}

Routine PlayerWokeChickenUpRewardRoutine(std::shared_ptr<RewardItem> reward, Vec3 at) {
    const int n = GameEconomy::WakeupRewardEffectCount(reward ? reward->Amount() : 0.f);
    const Currency cur = reward && reward->rewardValue ? reward->rewardValue->currency() : Currency::SOFT;
    const std::string particle = Currencies::Get(cur).screenSpaceParticle;
    for (int i = 0; i < n; ++i) {
        CallFarm(FarmHooks().spawnCurrencyParticle, "spawnCurrencyParticle", particle, at);
        co_await Wait::NextFrame();
    }
    co_await Wait::Seconds(0.5);
    CallFarm(FarmHooks().collectReward, "collectReward", reward);
}
}  // namespace

std::shared_ptr<RewardItem> LastChickenWakeUpReward() { return Last(); }

void OnPlayerWokeChickenUp(GameController& gc, int chickenIndex, Vec3 chickenPosition) {
    Last() = gc.economy.ChickenWakeupReward(chickenIndex);
    gc.StartRoutine(PlayerWokeChickenUpRewardRoutine(Last(), chickenPosition));
}

}  // namespace cw
