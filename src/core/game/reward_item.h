#pragma once
// A one-off gain the player collects by hand: an amount of one currency, shown by the
// reward dialog. Ability uses and daily-quest boosts are kinds of it: they derive from it
// and pay, show and multiply themselves.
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

    // ---- the other kinds
    enum class Kind { CURRENCY, ABILITY, DAILY_QUEST };
    virtual Kind kind() const { return Kind::CURRENCY; }
    bool IsPlainCurrency() const { return kind() == Kind::CURRENCY; }
    // Pays an ability or daily-quest reward through its subsystem; false when it could
    // not (a currency reward is paid as money instead).
    virtual bool PayOwnKind() { return false; }
    // The picture shown after the reveal (empty: the dialog keeps its picture).
    virtual std::string RevealSprite() const { return {}; }
    // The advert was watched: the reward takes its multiplier and rebuilds its reveal title.
    virtual void ApplyAdMultiplier() {}
    // Ability uses in the reward (analytics).
    virtual int AbilityCount() const { return 0; }
};

}  // namespace cw
