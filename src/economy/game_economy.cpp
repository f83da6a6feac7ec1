/*
 * Turns room, chicken and level numbers, plus the player's progress read from the EconomyContext,
 * into prices, chances, rewards and the sale value of one egg. Two multipliers feed much of it:
 * GetPrizeMultiplier scales rewards and task targets with the coins earned since the last
 * prestige, and CurrentProfitBoostsTotal stacks the gift, ability, advert and prestige boosts for
 * ComposeEggValue. The boost fields are shared state, written by the start, end and timed routines
 * and read by later egg values. Mission rewards also change the context: they read a pile and then
 * remove it, so ask for each finished mission's reward once.
 */
#include "economy/game_economy.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/content/chick_data.h"
#include "core/game/reward_item.h"
#include "core/money/cluckwerk_utility.h"
#include "core/state/farm_records.h"
#include "engine/log.h"
#include "engine/random.h"

namespace cw {

namespace {

float Rounded(float v) {
    return MoneyValue::RoundedAmount(v);
}
float Rounded(double v) {
    return MoneyValue::RoundedAmount(static_cast<float>(v));
}
float Tidy(float v) {
    return CluckwerkUtility::TidyUpLastDigits(v, true, true);
}
// Float power as the game computes it: widened to double, narrowed back.
float PowF(float base, float exponent) {
    return static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(exponent)));
}

std::shared_ptr<RewardItem> NewReward(Currency currency, float amount) {
    return std::make_shared<RewardItem>(MoneyValue(currency, amount));
}

}  // namespace

// Null without a context as well as for an index the context doesn't know, so a non-null result
// also proves that context_ is set.
const ChickData* GameEconomy::Chick(int index) const {
    return context_ ? context_->GetChickData(index) : nullptr;
}

// ---------------------------------------------------------------- prices

float GameEconomy::GetPrizeMultiplier(float maxMultiplier) const {
    if (maxMultiplier <= 0) {
        Log::Error("GameEconomy.GetPrizeMultiplier: maxMultiplier <= 0");
        maxMultiplier = PRIZE_MULTIPLIER_MAX;
    }
    float earned = context_ ? context_->SoftMoneyEarnedSinceLastPrestige() : 0.f;
    // Grows by 1 for each 10000 coins: 50000 earned gives 6, and the default cap of 15000 is
    // reached at 149990000. The cap is applied last, so a cap below 1 wins over the floor of 1.
    return std::min(maxMultiplier, std::max(1.f, 1.f + earned / 10000.f));
}

MoneyValue GameEconomy::CalculateEggPrice(int roomIndex, const ChickData* egg) const {
    if (!egg) {
        Log::Error("GameEconomy.CalculateEggPrice: egg is null");
        return MoneyValue(Currency::SOFT, 0);
    }
    // Room 0 needs its own case because 3 * 0 would make its eggs worthless. The multipliers run
    // 1, 3, 6, 9, so an egg with base price 2 sells for 12 in room 2.
    float roomMultiplier = roomIndex <= 0 ? 1.f : static_cast<float>(3 * roomIndex);
    return MoneyValue(Currency::SOFT, Rounded(egg->basePrice.amount * roomMultiplier));
}

// The price is e * (m * level + g^level): a linear part that dominates early and an exponential
// part that takes over at high levels. Room 3 at level 10 has m = 21, g = 1.0215 and e = 1.5,
// giving 1.5 * (210 + 1.237), about 316.9 before rounding.
MoneyValue GameEconomy::CalculateNextNestUpgradeLevelPrice(int upgradeLevel, int roomIndex) const {
    const int r = roomIndex;
    // Room multiplier.
    float m = 1;
    if (r > 0) {
        const int n = r + 1;
        m = std::ceil(static_cast<float>(r) * (static_cast<float>(n * n) * 0.18f + static_cast<float>(n)));
    }
    // Growth base.
    float g;
    // Growth peaks at 1.024 in rooms 1 and 2, then falls by 0.0015 a room; the later rooms get
    // their cost from m and e instead.
    if (r <= 1) {
        g = 1.02f + 0.004f * static_cast<float>(r);
    } else if (r == 2) {
        g = 1.026f - 0.001f * static_cast<float>(r);
    } else {
        g = 1.026f - 0.0015f * static_cast<float>(r);
        // From room 18 on the line above drops below 1, which would make the power shrink as the
        // level rises.
        if (g < 1.f) g = 1.01f;
    }
    // Extra factor of the later rooms.
    float e = 1;
    if (r == 3)
        e = 1.5f;
    else if (r == 4)
        e = 3;
    else if (r == 5)
        e = 6;
    else if (r >= 6)
        e = 12;

    float p = e * (m * static_cast<float>(upgradeLevel) + PowF(g, static_cast<float>(upgradeLevel)));
    // Keeps the exponential part from running away at high levels and the price from falling below
    // 1.
    p = std::clamp(p, 1.f, 9999999.f);
    return MoneyValue(Currency::SOFT, Rounded(p));
}

namespace {
// Room factor: 1 for the first two rooms, then sqrt(r^3) + 0.04 r^3, in double.
double RoomFactor(int r) {
    // Gives about 3.15 for room 2, 6.28 for room 3 and 10.56 for room 4.
    if (r < 2) return 1.0;
    const double cube = static_cast<double>(r) * r * r;
    return std::sqrt(cube) + cube * 0.04;
}
}  // namespace

// Each room from 2 on has a steeper formula than the one before. With the default base of 10000,
// the prices before tidying are about 79300 for room 2, 5.93 million for room 3 and 70.7 million
// for room 4.
MoneyValue GameEconomy::CalculateRoomPriceSoft(int roomIndex) const {
    const int r = roomIndex;
    if (r < 0) {
        Log::Error(Str("GameEconomy.CalculateRoomPriceSoft: Invalid roomIndex: ", r));
        return MoneyValue(Currency::SOFT, 0);
    }
    const double B = roomBasePrice;
    const double f = RoomFactor(r);
    double price;
    if (r == 1) {
        // The first bought room has a separate price until a prestige reset has been used. Both
        // fields start at 10000, so the choice shows once one of them is changed.
        bool prestiged = context_ && context_->PrestigeResetsUsed() > 0;
        price = prestiged ? roomBasePrice : firstRoomManualPrice;
    } else if (r == 2) {
        price = f * f * (2.0 * B) * 0.4;
    } else if (r == 3) {
        price = f * f * f * (3.0 * B) * 0.8;
    } else {
        // Room 0 also lands here and costs 0 through the factor r; the extra factor below applies
        // to the other rooms that reach this branch.
        price = f * f * B * r;
        if (r >= 4) price = price * f * 1.5;
    }
    return MoneyValue(Currency::SOFT, Rounded(Tidy(static_cast<float>(price))));
}

MoneyValue GameEconomy::CalculateRoomPriceHard(int roomIndex) const {
    const int r = roomIndex;
    if (r < 0) {
        Log::Error(Str("GameEconomy.CalculateRoomPriceHard: Invalid roomIndex: ", r));
        return MoneyValue(Currency::HARD, 0);
    }
    const double B = roomBasePrice;
    double price;
    // The general formula would give 15 for room 1 with the default base; this case sets 25
    // instead. Room 2 follows at about 94 and room 3 at about 405, before tidying.
    if (r == 1) {
        price = B * 0.0025;
    } else {
        price = RoomFactor(r) * B * r * (r < 3 ? 1.5 : 2.15) * 0.001;
    }
    return MoneyValue(Currency::HARD, Rounded(Tidy(static_cast<float>(price))));
}

MoneyValue GameEconomy::CalculateRoomManagerPrice(int roomIndex, int managerIndex) const {
    // Both indices are checked before returning, so a call with two bad values logs both.
    bool invalid = false;
    if (roomIndex < 0) {
        Log::Error(Str("CalculateRoomManagerPrice: Invalid roomIndex: ", roomIndex));
        invalid = true;
    }
    if (managerIndex < 0) {
        Log::Error(Str("CalculateRoomManagerPrice: Invalid managerIndex: ", managerIndex));
        invalid = true;
    }
    // A bad index gets a high price rather than 0, so it can't read as a free manager.
    if (invalid) return MoneyValue(Currency::HARD, 9999);
    const float rooms = static_cast<float>(roomIndex + 1);
    // Equals base * (room + 1) * (manager + 1): with base 5, manager 1 in room 2 costs 15 + 15 =
    // 30.
    float price =
        roomManagerBasePrice * rooms + roomManagerBasePrice * static_cast<float>(managerIndex) * rooms;
    return MoneyValue(Currency::HARD, Rounded(price));
}

// ---------------------------------------------------------------- roasts and omelettes

MoneyValue GameEconomy::GetBaseChickenValue(int chickenIndex) const {
    const ChickData* chick = Chick(chickenIndex);
    if (!chick) {
        Log::Error(Str("GetChickenValue: chickData is null (invalid chickenIndex", chickenIndex));
        return MoneyValue(Currency::SOFT, 0);
    }
    // A base price of 0 or less is reported as bad data. A valid one is returned as stored, with
    // no room multiplier and no rounding, unlike CalculateEggPrice.
    if (chick->basePrice.amount <= 0) {
        Log::Error(Str("GetChickenValue: chickData.basePrice.amount is invalid: ", chick->basePrice.amount));
        return MoneyValue(Currency::SOFT, 0);
    }
    return chick->basePrice;
}

float GameEconomy::GetRoastValue(int chickenIndex, int roomIndex) const {
    const ChickData* chick = Chick(chickenIndex);
    if (!chick) return 0;
    // Until the room browser is reached, a roast is worth the full base price, with neither the
    // room multiplier nor the 0.8 share. After that, base price 10 in room 2 gives an egg price of
    // 60 and a roast of 48.
    if (!context_->ReachedRoomBrowser()) return Rounded(chick->basePrice.amount);
    return Rounded(roastValueRelativeToChicken * CalculateEggPrice(roomIndex, chick).amount);
}

float GameEconomy::GetChickHuntRoastValue(int chickenIndex) const {
    if (chickenIndex < 0 || chickenIndex >= static_cast<int>(chickHuntRoastPrices.size())) {
        Log::Error(Str("GetChickHuntRoastValue: Invalid chickenIndex for this roast with chickenIndex: ",
                       chickenIndex));
        return 0;
    }
    // The table price grows with progress and leaves unrounded: index 5 is 40, so a prize
    // multiplier of 6 makes it 240.
    return chickHuntRoastPrices[chickenIndex] * GetPrizeMultiplier(PRIZE_MULTIPLIER_MAX);
}

float GameEconomy::GetChickensGoBoomRoastValue(int chickenIndex) const {
    if (chickenIndex < 0 || chickenIndex >= static_cast<int>(chickenGoBoomRoastPrices.size())) {
        Log::Error(Str("GetChickensGoBoomRoastValue: Invalid chickenIndex for this roast with chickenIndex: ",
                       chickenIndex));
        return 0;
    }
    return chickenGoBoomRoastPrices[chickenIndex] * GetPrizeMultiplier(PRIZE_MULTIPLIER_MAX);
}

float GameEconomy::GetOmeletteProfitFactor(OmeletteLevelType level) const {
    switch (level) {
        case OmeletteLevelType::WHITE:
            return omeletteProfitFactor;
        case OmeletteLevelType::SILVER:
            return omeletteProfitFactor * 1.5f;
    }
    // Reached by a level without a case above, which is then paid like SILVER. With the default
    // factor of 2, WHITE gives 2 and SILVER 3.
    Log::Error(Str("GameEconomy.GetOmeletteProfitFactor: omeletteLevel: ", OmeletteLevelName(level),
                   " has not been implemented yet in here!"));
    return omeletteProfitFactor * 1.5f;
}

// ---------------------------------------------------------------- golden chances

float GameEconomy::GetNestGoldenEggChance(int starLevel, int upgradeLevel) const {
    // Without a star the upgrade level counts for nothing. With 3 stars and level 600 the chance
    // is 0.0003 + 0.001 = 0.0013.
    if (starLevel <= 0) return 0;
    return static_cast<float>(starLevel) * 0.0001f + static_cast<float>(upgradeLevel) / 600000.f;
}

float GameEconomy::GetGoldenEggChance(const ItemSlot* slot) const {
    if (!slot) {
        Log::Error("GameEconomy.GetGoldenEggChance: slot is null");
        return 0;
    }
    if (!context_) return 0;
    float chance = context_->NestGoldenEggChance(*slot);
    // An empty slot keeps the nest's own chance; a chicken adds its extra on top, and the sum
    // isn't capped here.
    if (const ChickData* chick = context_->ChickenInSlot(*slot)) chance += chick->extraGoldenEggChance;
    return chance;
}

float GameEconomy::GetGoldenRoastChance(int chickenIndex) const {
    const ChickData* chick = Chick(chickenIndex);
    if (!chick) {
        Log::Error(Str("GetGoldenRoastChance: chickData is null (invalid chickenIndex", chickenIndex));
        return 0;
    }
    float chance = chick->goldenRoastChance;
    // Written as a negated range test so that NaN, which fails every comparison, is rejected too.
    if (!(chance >= 0.f && chance <= 1.f)) {
        Log::Error(Str("GetGoldenRoastChance: chickData.goldenRoastChance is invalid: ", chance));
        return 0;
    }
    return chance;
}

float GameEconomy::CalculateGoldenEggIdleProfits(const ItemSlot* chickenSlot, float) const {
    if (!chickenSlot) {
        Log::Error("GameEconomy.CalculateGoldenEggIdleProfits: chickenSlot is null");
        return 0;
    }
    if (context_ && !context_->ChickenInSlot(*chickenSlot))
        Log::Error("GameEconomy.CalculateGoldenEggIdleProfits: chickenSlot.item is null");
    // Golden eggs are not counted into offline earnings.
    return 0;
}

// ---------------------------------------------------------------- prestige

MoneyValue GameEconomy::GetPrestigeMoneyGainedAmount() const {
    if (!context_ || !context_->HasState()) return MoneyValue(Currency::PRESTIGE, 0);
    const float lifetime = context_->LifetimeSoftMoneyEarned();
    // With the defaults the divisor is about 15.85 million. That many lifetime coins gives 70
    // units, and eight times as many gives 140, because the power is a cube root.
    const float divisor = PowF(10.f, prestigePowMultiplier);
    const float base = (lifetime * prestigeLifetimeMultiplier) / divisor;
    // Earlier prestige earnings are subtracted, so a reset pays just the increase: a total of 140
    // with 70 already earned yields 70.
    const float t =
        prestigeBaseMultiplier * PowF(base, prestigePower) - context_->LifetimePrestigeMoneyEarned();
    // The negated test also catches NaN. The minimum is compared with the rounded gain, the same
    // number that is paid out.
    if (!(t >= 0.f) || Rounded(t) < minimumPrestigeCurrencyNeededForReset)
        return MoneyValue(Currency::PRESTIGE, 0);
    return MoneyValue(Currency::PRESTIGE, Rounded(t));
}

MoneyValue GameEconomy::GetPrestigeMoneyGainedAmountIfBoosted() const {
    MoneyValue gain = GetPrestigeMoneyGainedAmount();
    // Boosts the already rounded gain, so 70 becomes 154 and a gain below the minimum stays at
    // nothing.
    return MoneyValue(Currency::PRESTIGE, Rounded(gain.amount * adBoostPrestigeMultiplier));
}

float GameEconomy::CalculateTotalPrestigeMultiplier() const {
    if (!context_) {
        Log::Error("ERROR GameEconomy.CalculateTotalPrestigeMultiplier GameController.Instance == null");
        return 1;
    }
    if (!context_->HasState()) {
        // Egg values reach this through CurrentProfitBoostsTotal, so logging once keeps a missing
        // state from filling the log.
        Log::Once(
            LogLevel::Error,
            "GameEconomy.CalculateTotalPrestigeMultiplier. Unexpected error. Stacktrace: no game state");
        return 1;
    }
    // Each unit adds a flat 0.1 by default rather than compounding: a balance of 70 gives a
    // multiplier of 8.
    const float perUnit = prestigeMoneyProfitBoostMultiplier - 1.f;
    return context_->PrestigeBalance() * perUnit + 1.f;
}

// ---------------------------------------------------------------- rewards

std::shared_ptr<RewardItem> GameEconomy::GetNotificationGift(int) const {
    auto r = NewReward(Currency::HARD, 2);
    r->canDoubleWithAd = true;
    r->rewardAdMultiplier = AD_MULTIPLIER_NOTIFICATION_GIFT;
    r->rewardTitle = "Special Gift!";
    r->rewardRevealTitle = "Special Gift!";
    r->rewardTypeForAnalytics = "NotificationGift";
    return r;
}

std::shared_ptr<RewardItem> GameEconomy::TutorialReward(const MoneyValue& tutorialReward) const {
    auto r = NewReward(tutorialReward.currency(), Rounded(tutorialReward.amount));
    r->canDoubleWithAd = false;
    r->rewardTitle = "Reward!";
    r->rewardRevealTitle = "Reward!";
    r->rewardTypeForAnalytics = "TutorialReward";
    return r;
}

std::shared_ptr<RewardItem> GameEconomy::ChickenWakeupReward(int chickenIndex) const {
    // Widened to 64 bits so that squaring a large index can't overflow. Index 3 pays 10 * 16 =
    // 160; from index 31 the square passes 999 and the reward stays at 9990. Index -1 gives a
    // square of 0 and falls back to 10.
    const int64_t k = static_cast<int64_t>(chickenIndex) + 1;
    const int64_t square = k * k;
    const float amount = square == 0 ? 10.f : 10.f * static_cast<float>(std::min<int64_t>(square, 999));
    auto r = NewReward(Currency::SOFT, Rounded(amount));
    r->rewardTypeForAnalytics = "ChickenWakeupReward";
    return r;
}

int GameEconomy::WakeupRewardEffectCount(float rewardAmount) {
    // The negated test sends NaN to 1 as well. Below, the limit is applied before the cast, so a
    // huge reward can't overflow the int.
    if (!(rewardAmount >= 2.f)) return 1;
    return static_cast<int>(std::min(rewardAmount, 6.f));
}

Routine GameEconomy::WakeupRewardRoutine(
    int chickenIndex, std::function<void()> spawnCoinEffect,
    std::function<void(std::shared_ptr<RewardItem>)> collectReward) const {
    // The reward is fixed before the first wait, and the routine holds it until it is handed over.
    // Either callback may be empty; the waits still run.
    std::shared_ptr<RewardItem> reward = ChickenWakeupReward(chickenIndex);
    const int effects = WakeupRewardEffectCount(reward->Amount());
    for (int spawned = 0; spawned < effects; ++spawned) {
        if (spawnCoinEffect) spawnCoinEffect();
        co_await Wait::NextFrame();
    }
    co_await Wait::Seconds(0.5);
    if (collectReward) collectReward(reward);
}

std::shared_ptr<RewardItem> GameEconomy::BasicSoftCurrencyReward() const {
    auto r = CreateSoftCurrencyReward(200);
    r->canDoubleWithAd = true;
    return r;
}

std::shared_ptr<RewardItem> GameEconomy::CreateSoftCurrencyReward(float baseAmount) const {
    // The basic reward of 200 pays 1200 at multiplier 6 and 3 million at the full 15000, so the 4
    // million ceiling matters just for bases above about 267.
    float amount = std::clamp(GetPrizeMultiplier(PRIZE_MULTIPLIER_MAX) * baseAmount, 1.f, 4000000.f);
    return NewReward(Currency::SOFT, Rounded(amount));
}

std::shared_ptr<RewardItem> GameEconomy::BasicHardCurrencyReward(float maxReward) const {
    auto r = CreateHardCurrencyReward(1, maxReward);
    r->canDoubleWithAd = false;
    return r;
}

std::shared_ptr<RewardItem> GameEconomy::CreateHardCurrencyReward(float baseAmount, float maxReward) const {
    // Hard currency grows far more slowly than soft: the factor stays 1 up to a prize multiplier
    // of about 6.7, is 1.5 at 10 and stops at 2 from about 13.3.
    float amount = baseAmount * std::clamp(0.15f * GetPrizeMultiplier(PRIZE_MULTIPLIER_MAX), 1.f, 2.f);
    amount = std::max(amount, 1.f);
    // Applied after the floor of 1, so a maxReward below 1 wins.
    amount = std::min(amount, maxReward);
    return NewReward(Currency::HARD, Rounded(amount));
}

std::shared_ptr<RewardItem> GameEconomy::BasicAbilityReward(int howMany) const {
    // Unlike the currency rewards, this one can be null, either here or when the context offers no
    // ability, so callers must check.
    if (!context_) {
        Log::Error("GameEconomy.BasicAbilityReward: no game controller");
        return nullptr;
    }
    auto r = context_->RandomAbilityReward(howMany);
    if (!r) Log::Error("GameEconomy.BasicAbilityReward: no ability available");
    return r;
}

std::shared_ptr<RewardItem> GameEconomy::NormalDailyGiftReward(int dayIndex) const {
    // Integer division raises the gift in steps of five days: indices 0 to 3 give 1, 4 to 8 give
    // 2, 9 to 13 give 3. Day index 4 thus draws between 400 and 600 before the prize multiplier,
    // with a new draw on each call.
    const int q = (dayIndex + 1) / 5 + 1;
    float amount = Random::Global().Range(200.f * static_cast<float>(q), 300.f * static_cast<float>(q));
    amount = std::clamp(amount * GetPrizeMultiplier(PRIZE_MULTIPLIER_MAX), 1.f, 4000000.f);
    return NewReward(Currency::SOFT, Rounded(amount));
}

std::shared_ptr<RewardItem> GameEconomy::SpecialDailyGiftReward() const {
    return NewReward(Currency::HARD, Rounded(SPECIAL_DAILY_GIFT_HARD_CURRENCY_VALUE_BEFORE_DOUBLE));
}

MoneyValue GameEconomy::SpinwheelRewardValue(const MoneyValue* rewardValue, bool higherRewardLimit) const {
    if (!rewardValue) {
        Log::Error("GameEconomy.SpinwheelRewardValue: reward null");
        return MoneyValue(Currency::SOFT, 1);
    }
    switch (rewardValue->currency()) {
        case Currency::SOFT: {
            // The higher limit raises the multiplier's cap from 15000 to 21000. At multiplier 6 a
            // slice of 500 pays 3000, while a slice of 10 gives 60 and is lifted to 100.
            float p = GetPrizeMultiplier(higherRewardLimit ? SPINWHEEL_HIGHER_REWARD_MAX_MULTIPLIER_SOFT
                                                           : PRIZE_MULTIPLIER_MAX);
            float amount = std::clamp(rewardValue->amount * p, 100.f, SPINWHEEL_ABSOLUTE_MAX_REWARD_SOFT);
            return MoneyValue(Currency::SOFT, Tidy(Rounded(amount)));
        }
        case Currency::HARD: {
            // The result stays between 2 and 5 whatever the slice: a slice of 1 at factor 1 is
            // lifted to 2, and a slice of 3 at factor 2 is cut from 6 to 5.
            float cap = higherRewardLimit ? SPINWHEEL_HIGHER_REWARD_MAX_MULTIPLIER_HARD : 2.f;
            float factor = std::clamp(0.15f * GetPrizeMultiplier(PRIZE_MULTIPLIER_MAX), 1.f, cap);
            float amount = std::clamp(rewardValue->amount * factor, 2.f, SPINWHEEL_ABSOLUTE_MAX_REWARD_HARD);
            return MoneyValue(Currency::HARD, Rounded(amount));
        }
        default:
            // Other currencies are returned unscaled.
            Log::Error("GameEconomy.SpinwheelRewardValue. Reward with given Currency not implemented yet");
            return *rewardValue;
    }
}

// ---------------------------------------------------------------- mission rewards

float GameEconomy::MissionReward(MissionPile pile, float perLevelBoost, int level) const {
    float value = context_ ? context_->MissionPileValue(pile) : 0.f;
    // Level 1 cancels the per-level boost. With the defaults a pile of 1000 pays 1000 * 2 + 150 =
    // 2150; a boost of 0.5 at level 3 would make it 3150. Without a context the base 150 remains.
    float amount =
        value * (perLevelBoost * static_cast<float>(level - 1) + missionBaseRewardFactor) + missionBaseValue;
    // Must follow the read above. The method is const, yet this changes the context.
    if (context_) context_->RemoveMissionPile(pile);
    return amount;
}

std::shared_ptr<RewardItem> GameEconomy::MakeMissionReward(MissionPile pile, float perLevelBoost, int level,
                                                           const char* revealTitle,
                                                           const char* analytics) const {
    auto r = NewReward(Currency::SOFT, MissionReward(pile, perLevelBoost, level));
    r->canDoubleWithAd = true;
    // A default that the three mission rewards below replace with their own constants, so tune
    // those instead.
    r->rewardAdMultiplier = 3;
    if (context_) r->icon = context_->CurrentMissionIcon();
    r->rewardRevealTitle = revealTitle;
    r->rewardTypeForAnalytics = analytics;
    // The amount from MissionReward is still unrounded; this call rounds it and lifts it to at
    // least 1 where needed.
    ValidateRewardItem(r.get());
    return r;
}

std::shared_ptr<RewardItem> GameEconomy::ChickensGoBoomReward(int completedMissionLevel) const {
    auto r = MakeMissionReward(MissionPile::ChickensGoBoom, chickensGoBoomRewardBoostPerLevel,
                               completedMissionLevel, "Chickens go BOOM reward!", "ChickensGoBoom");
    r->rewardAdMultiplier = AD_MULTIPLIER_CHICKENS_GO_BOOM;
    return r;
}

std::shared_ptr<RewardItem> GameEconomy::ChickenHuntReward(int completedMissionLevel) const {
    auto r = MakeMissionReward(MissionPile::ChickenHunt, chickHuntRewardBoostPerLevel, completedMissionLevel,
                               "Chicken Hunt reward!", "ChickenHunt");
    r->rewardAdMultiplier = AD_MULTIPLIER_CHICKEN_HUNT;
    return r;
}

std::shared_ptr<RewardItem> GameEconomy::HyperActiveReward(int completedMissionLevel) const {
    auto r = MakeMissionReward(MissionPile::Hyperactive, hyperactiveRewardBoostPerLevel,
                               completedMissionLevel, "Hyperactive reward!", "Hyperactive");
    r->rewardAdMultiplier = AD_MULTIPLIER_HYPERACTIVE;
    return r;
}

void GameEconomy::ValidateRewardItem(RewardItem* item) const {
    if (!item) {
        Log::Error("GameEconomy.ValidateRewardItem: given item null.");
        return;
    }
    // A missing value becomes 0 here and is then raised to 1 by the next check, which catches NaN
    // too.
    if (!item->rewardValue) item->rewardValue = MoneyValue(Currency::SOFT, 0);
    if (!(item->rewardValue->amount > 0.f)) {
        Log::Warning(
            "GameEconomy.ValidateRewardItem: reward value <= 0. Making it 1. Should not usually happen but "
            "is "
            "possiblein some legit scenarios like no profits from HyperActive or such.");
        item->rewardValue->amount = 1;
    }
    item->rewardValue->amount = Rounded(item->rewardValue->amount);
}

// ---------------------------------------------------------------- tasks and rooms

int GameEconomy::GetScaledTaskNumValue(int numValue, bool eggSalesTask) const {
    const float p = GetPrizeMultiplier(PRIZE_MULTIPLIER_MAX);
    float m;
    if (eggSalesTask) {
        const int rooms = context_ ? context_->UnlockedRoomCount() : 0;
        // Egg sales targets follow the unlocked rooms and a damped multiplier between 1 and 10. At
        // prize multiplier 50 with 3 rooms, a base of 20 becomes 5 * 3 * 20 = 300; another task
        // would become 1000.
        m = std::clamp(p / 10.f, 1.f, 10.f) * static_cast<float>(rooms);
    } else {
        m = p;
    }
    // With no unlocked room or no context the product is 0, which would make the target 0; this
    // keeps it at numValue.
    if (m < 1.f) m = 1.f;
    return static_cast<int>(Rounded(m * static_cast<float>(numValue)));
}

float GameEconomy::GetRoomProfitMultiplier(const Room* room) const {
    if (!room) {
        Log::Error("ERROR GameEconomy.GetRoomProfitMultiplier given room null");
        return 1;
    }
    return room->profitFactor;
}

float GameEconomy::GetRoomProfitMultiplier(int roomIndex) const {
    // An unknown room or a missing context goes through the null check above, so it logs an error
    // and counts as 1.
    return GetRoomProfitMultiplier(context_ ? context_->GetRoom(roomIndex) : nullptr);
}

// ---------------------------------------------------------------- profit multiplier stack

float GameEconomy::CurrentProfitBoostsTotal(bool ignoreAdBoost) const {
    if (!context_) return 1;
    // All boosts multiply. A calculated boost of 1, a running gift of 2, an advert boost of 2 and
    // a prestige balance of 10 (factor 2) give 8.
    float a =
        context_->CalculatedProfitBoost() * temporaryProfitBoostMultiplier * abilityProfitBoostMultiplier;
    if (context_->IsAdBoostEnabled() && !ignoreAdBoost) a = a * adProfitBoostMultiplier;
    return a * CalculateTotalPrestigeMultiplier();
}

Routine GameEconomy::TemporaryProfitBoost(float boostTime) {
    // A second start while one runs ends at once and doesn't extend the first.
    if (tempBoostRunning_) {
        Log::Warning("TemporaryProfitBoost _tempBoostRunning already true.");
        co_return;
    }
    tempBoostRunning_ = true;
    temporaryProfitBoostMultiplier = timedGiftProfitBoostMultiplier;
    co_await Wait::Seconds(boostTime);
    // The pile is collected while the multiplier is still raised, so this must stay ahead of the
    // reset below.
    if (context_ && context_->HasPlayView()) context_->CollectEggPileNow();
    temporaryProfitBoostMultiplier = 1;
    tempBoostRunning_ = false;
}

void GameEconomy::StartTemporaryAbilityProfitBoost(float boostMultiplier) {
    // The multiplier and the session flag must change together: CurrentProfitBoostsTotal reads the
    // first, IsAbilityProfitBoostRunning the second.
    abilityProfitBoostMultiplier = boostMultiplier;
    SessionFlags::Get().ABILITY_PROFIT_BOOST_ENABLED = true;
}

void GameEconomy::EndTemporaryAbilityProfitBoost() {
    abilityProfitBoostMultiplier = 1;
    SessionFlags::Get().ABILITY_PROFIT_BOOST_ENABLED = false;
}

bool GameEconomy::IsAnyTemporaryProfitBoostRunning() const {
    if (!context_) return false;
    // Judges by the multipliers, not by the running flags, so a boost started with a multiplier of
    // 1 doesn't count.
    return temporaryProfitBoostMultiplier > 1.f || abilityProfitBoostMultiplier > 1.f ||
           context_->IsAdBoostEnabled();
}

// ---------------------------------------------------------------- one egg's value

float GameEconomy::ComposeEggValue(const EggValueInput& egg) const {
    // Golden takes precedence over golden roast, and the omelette factor applies on top of either.
    // A plain egg of 10 with a gift boost of 2, a room factor of 3 and the advert boost of 2 sells
    // for 10 * 2 * 6 = 120.
    float v = egg.baseValue;
    if (egg.golden)
        v = v * goldenValueFactor;
    else if (egg.goldenRoast)
        v = v * goldenRoastValueFactor;
    if (egg.omelette) v = v * GetOmeletteProfitFactor(egg.omeletteLevel);

    float m = 1;
    // Golden and bypassing eggs keep m at 1, so they get no boost, prestige or room factor: a
    // golden egg of 10 sells for 2500.
    if (!egg.bypassProfitDouble && !egg.golden) {
        m = CurrentProfitBoostsTotal(true) * GetRoomProfitMultiplier(egg.roomIndex);
        if (v < egg.eggValue) {
            Log::Error(
                "ERROR! PhysEggBehaviour.GetValue: tempValue < EggValue.amount. This should not happen.");
            v = egg.eggValue;
        }
        // The advert boost goes into v, not m, which is why the total above ignores it. If m were
        // 0.5, the floor below would lift it to 1 and the advert would still double the egg;
        // inside m, the two would cancel out.
        if (context_ && context_->IsAdBoostEnabled()) v = v * adProfitBoostMultiplier;
    }
    if (m < 1.f) m = 1.f;
    float result = v * m;
    if (result < 0.f) {
        Log::Once(LogLevel::Error, Str("PhysEggBehaviour.GetValue: invalid tempValue: ", result, "."),
                  "PhysEggBehaviour.GetValue.invalid");
        return 0;
    }
    return result;
}

}  // namespace cw
