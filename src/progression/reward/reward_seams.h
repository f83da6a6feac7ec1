#pragma once
// What paying and showing a reward needs from the subsystems that make the other reward
// kinds (abilities, daily quests), from the adverts and from analytics. Empty hooks do
// nothing; kind queries then answer "a plain currency reward".
#include <functional>
#include <memory>
#include <string>

namespace cw {

class RewardItem;

struct RewardSeams {
    // ---- kinds
    std::function<bool(const RewardItem&)> isAbilityReward;     // empty: false
    std::function<bool(const RewardItem&)> isDailyQuestReward;  // empty: false
    // The picture shown after the reveal of an ability or quest reward.
    std::function<std::string(const RewardItem&)> revealSprite;
    // Pays an ability or daily-quest reward.
    std::function<void(RewardItem&)> payAbilityReward;
    std::function<void(RewardItem&)> payDailyQuestReward;
    // The advert was watched: the ability or quest reward takes its multiplier and
    // rebuilds its reveal title.
    std::function<void(RewardItem&)> applyAdMultiplier;

    // ---- adverts
    std::function<void(const std::string& placementId)> requestVideoAd;

    // ---- analytics and sounds
    std::function<void(float amount, const std::string& source)> logGainHardCurrency;
    std::function<void(int howMany, const std::string& source)> logGainAbility;
    std::function<int(const RewardItem&)> abilityRewardCount;  // empty: 0
    std::function<void()> playAbilityGainedSound;
};

RewardSeams& RewardHooks();
void ResetRewardSeams();

}  // namespace cw
