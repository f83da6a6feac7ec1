#pragma once
// A one-off gain the player collects by hand: an amount of one currency, shown by the
// reward dialog. Ability uses and daily-quest boosts are kinds of it.
#include <optional>
#include <string>

#include "core/money/money_value.h"

namespace cw {

class RewardItem {
public:
    static inline const std::string DEFAULT_REWARD_TITLE = "Reward!";

    RewardItem() = default;
    explicit RewardItem(const MoneyValue& value) : rewardValue(value) {}
    virtual ~RewardItem() = default;

    // The amount and currency paid; none for a reward made without a value.
    std::optional<MoneyValue> rewardValue;
    std::string icon;  // sprite shown before the reveal; empty keeps the dialog's picture
    bool canDoubleWithAd = false;
    int rewardAdMultiplier = 2;
    std::string rewardTitle = DEFAULT_REWARD_TITLE;
    std::string rewardRevealTitle = DEFAULT_REWARD_TITLE;
    std::string rewardTypeForAnalytics = "Generic";

    // The amount, 0 without a value.
    float Amount() const { return rewardValue ? rewardValue->amount : 0.f; }
};

}  // namespace cw
