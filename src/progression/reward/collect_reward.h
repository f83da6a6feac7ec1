#pragma once
// Paying a reward item through the controller, and reporting it to analytics.
#include <memory>

namespace cw {

class GameController;
class RewardItem;

// Pays any reward item: ability and daily-quest rewards through their subsystems, any
// other through AddMoney. Reports it.
void CollectReward(GameController& gc, RewardItem& rew);
void LogCurrencyReward(GameController& gc, const RewardItem& rew);

}  // namespace cw
