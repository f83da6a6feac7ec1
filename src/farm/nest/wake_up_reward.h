#pragma once
// The reward for waking a sleeping chicken: coin effects at the chicken, then the reward
// itself half a second later. Runs as a routine of the game controller.
#include <memory>

#include "engine/math.h"

namespace cw {

class GameSession;
class RewardItem;

void OnPlayerWokeChickenUp(GameSession& gc, int chickenIndex, Vec3 chickenPosition);
// The last wake-up reward handed out (the controller's chickenWakeUpReward).
std::shared_ptr<RewardItem> LastChickenWakeUpReward();

}  // namespace cw
