#pragma once
// Paying a reward item through the session, and reporting it to analytics.
#include <memory>

namespace cw {

class GameSession;
class RewardItem;

// Pays any reward item: ability and daily-quest rewards through their subsystems, any
// other through AddMoney. Reports it.
void CollectReward(GameSession& gc, RewardItem& rew);
void LogCurrencyReward(GameSession& gc, const RewardItem& rew);

}  // namespace cw
