#pragma once
// GameEconomy: every price, value, reward and multiplier formula of the game and the
// constants they use. Arithmetic is on 32-bit floats in the order written, in double
// where a formula says so; every price and reward leaves through the money rounding rule.
//
// The controller holds one as `economy` and hands it an EconomyContext; without one
// (no controller) the formulas answer their neutral values.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/game/session_flags.h"
#include "core/money/money_value.h"
#include "economy/economy_context.h"
#include "economy/omelette_level.h"
#include "engine/routine.h"

namespace cw {

class RewardItem;

class GameEconomy {
public:
    GameEconomy() = default;
    explicit GameEconomy(EconomyContext* context) : context_(context) {}

    void SetContext(EconomyContext* context) { context_ = context; }
    EconomyContext* context() const { return context_; }

    // ---- constants (designer fields are marked; the others are fixed by construction)
    std::vector<int> slotUpgradeMilestones{25, 50, 100, 200, 300, 400, 500, 600, 700, 800};
    float specialEggSpawnDelay = 60;  // designer
    bool specialEggHardCashPriceDisabled = true;
    float missionBaseRewardFactor = 2;
    float dailyQuestRewardFactor = 2;
    float hyperactiveRewardBoostPerLevel = 0;
    float chickHuntRewardBoostPerLevel = 0;
    float chickensGoBoomRewardBoostPerLevel = 0;
    float missionBaseValue = 150;
    float roomManagerBasePrice = 5;
    float startMoneyAmountSoft = 25;
    float startMoneyAmountHard = 0;
    MoneyValue twitterReward{Currency::HARD, 1};     // designer
    MoneyValue socialPageReward{Currency::HARD, 1};  // designer
    float prestigeBaseMultiplier = 70;
    float prestigePowMultiplier = 7.2f;
    float prestigeLifetimeMultiplier = 1;
    float prestigeMoneyProfitBoostMultiplier = 1.1f;
    float minimumPrestigeCurrencyNeededForReset = 5;
    float prestigeMoneyRequiredUntilFirstPrestigeAvailable = 10;
    float prestigeMoneyRequiredToShowNotificationForFirstPrestige = 10;
    float prestigeMoneyRequiredToShowNotificationAfterFirstReset = 10;
    MoneyValue doubleMissionDurationHardPrice{Currency::HARD, 1};  // designer
    float adProfitBoostMultiplier = 2;
    float timedGiftProfitBoostMultiplier = 2;
    float timedGiftProfitTime = 60;
    float timedGiftCooldown = 100;
    float leftMenuSpinwheelNormalCooldownInSeconds = 120;
    float leftMenuSpinwheelFirstSessionWaitTimeInMinutes = 1.3f;
    float roomBasePrice = 10000;
    float firstRoomManualPrice = 10000;
    std::array<float, 11> chickHuntRoastPrices{4, 5, 6, 8, 10, 40, 50, 60, 80, 90, 125};
    std::array<float, 11> chickenGoBoomRoastPrices{2, 2.5f, 3, 4, 5, 15, 20, 25, 30, 35, 60};
    float goldenValueFactor = 250;
    float goldenRoastValueFactor = 2.5f;
    float roastValueRelativeToChicken = 0.8f;
    float omeletteProfitFactor = 2;
    float SPECIAL_DAILY_GIFT_HARD_CURRENCY_VALUE_BEFORE_DOUBLE = 3;
    float prestigePower = 0.33333334f;
    float adBoostPrestigeMultiplier = 2.2f;
    // The two temporary profit multipliers (timed gift, ability); 1 while idle.
    float temporaryProfitBoostMultiplier = 1;
    float abilityProfitBoostMultiplier = 1;

    // How many times a reward is multiplied when the player doubles it with an advert.
    static constexpr int AD_MULTIPLIER_DAILY_GIFT_REWARD = 3;
    static constexpr int AD_MULTIPLIER_SOFT_CURRENCY_EGG = 3;
    static constexpr int AD_MULTIPLIER_CHICKEN_HUNT = 3;
    static constexpr int AD_MULTIPLIER_CHICKENS_GO_BOOM = 3;
    static constexpr int AD_MULTIPLIER_HYPERACTIVE = 3;
    static constexpr int AD_MULTIPLIER_NOTIFICATION_GIFT = 3;
    static constexpr int AD_MULTIPLIER_ABILITY_EGG = 3;
    static constexpr int AD_MULTIPLIER_SPINWHEEL_REWARD_SOFT = 3;
    static constexpr int AD_MULTIPLIER_SPINWHEEL_REWARD_HARD = 2;
    static constexpr int AD_MULTIPLIER_SPINWHEEL_REWARD_PRESTIGE = 2;
    static constexpr int AD_MULTIPLIER_SPINWHEEL_REWARD_ABILITY = 3;
    static constexpr int AD_MULTIPLIER_DAILY_QUEST_REWARD = 3;
    static constexpr int EARLY_GAME_FREE_AD_SKIPS = 1;
    static constexpr float SPINWHEEL_HIGHER_REWARD_MAX_MULTIPLIER_SOFT = 21000;
    static constexpr float SPINWHEEL_HIGHER_REWARD_MAX_MULTIPLIER_HARD = 5;
    static constexpr float SPINWHEEL_ABSOLUTE_MAX_REWARD_SOFT = 10000000;
    static constexpr float SPINWHEEL_ABSOLUTE_MAX_REWARD_HARD = 5;
    static constexpr float PRIZE_MULTIPLIER_MAX = 15000;

    // ---- prices
    float GetPrizeMultiplier(float maxMultiplier = PRIZE_MULTIPLIER_MAX) const;
    MoneyValue CalculateEggPrice(int roomIndex, const ChickData* egg) const;
    MoneyValue CalculateNextNestUpgradeLevelPrice(int upgradeLevel, int roomIndex) const;
    MoneyValue CalculateRoomPriceSoft(int roomIndex) const;
    MoneyValue CalculateRoomPriceHard(int roomIndex) const;
    MoneyValue CalculateRoomManagerPrice(int roomIndex, int managerIndex) const;

    // ---- roasts and omelettes
    MoneyValue GetBaseChickenValue(int chickenIndex) const;
    float GetRoastValue(int chickenIndex, int roomIndex) const;
    float GetChickHuntRoastValue(int chickenIndex) const;
    float GetChickensGoBoomRoastValue(int chickenIndex) const;
    float GetOmeletteProfitFactor(OmeletteLevelType level) const;

    // ---- golden chances
    float GetNestGoldenEggChance(int starLevel, int upgradeLevel) const;
    float GetGoldenEggChance(const ItemSlot* slot) const;
    float GetGoldenRoastChance(int chickenIndex) const;
    float CalculateGoldenEggIdleProfits(const ItemSlot* chickenSlot, float idleTimeInSeconds) const;

    // ---- prestige
    MoneyValue GetPrestigeMoneyGainedAmount() const;
    MoneyValue GetPrestigeMoneyGainedAmountIfBoosted() const;
    float CalculateTotalPrestigeMultiplier() const;

    // ---- rewards
    std::shared_ptr<RewardItem> GetNotificationGift(int day) const;
    std::shared_ptr<RewardItem> TutorialReward(const MoneyValue& tutorialReward) const;
    std::shared_ptr<RewardItem> ChickenWakeupReward(int chickenIndex) const;
    std::shared_ptr<RewardItem> BasicSoftCurrencyReward() const;
    std::shared_ptr<RewardItem> CreateSoftCurrencyReward(float baseAmount) const;
    std::shared_ptr<RewardItem> BasicHardCurrencyReward(float maxReward) const;
    std::shared_ptr<RewardItem> CreateHardCurrencyReward(float baseAmount, float maxReward) const;
    std::shared_ptr<RewardItem> BasicAbilityReward(int howMany) const;
    std::shared_ptr<RewardItem> NormalDailyGiftReward(int dayIndex) const;
    std::shared_ptr<RewardItem> SpecialDailyGiftReward() const;
    // A spin-wheel slice's value; `rewardValue` null means a missing slice.
    MoneyValue SpinwheelRewardValue(const MoneyValue* rewardValue, bool higherRewardLimit) const;
    // Number of coin effects the wake-up reward spawns (1 to 6).
    static int WakeupRewardEffectCount(float rewardAmount);
    // Waking a sleeping chicken: one coin effect per frame, then after 0.5 s more the
    // reward is collected. The controller starts it on its own component.
    Routine WakeupRewardRoutine(int chickenIndex, std::function<void()> spawnCoinEffect,
                                std::function<void(std::shared_ptr<RewardItem>)> collectReward) const;

    // ---- mission rewards (they take the mission's pile and remove it)
    std::shared_ptr<RewardItem> ChickensGoBoomReward(int completedMissionLevel) const;
    std::shared_ptr<RewardItem> ChickenHuntReward(int completedMissionLevel) const;
    std::shared_ptr<RewardItem> HyperActiveReward(int completedMissionLevel) const;
    void ValidateRewardItem(RewardItem* itemToValidate) const;

    // ---- tasks and rooms
    int GetScaledTaskNumValue(int numValue, bool eggSalesTask) const;
    float GetRoomProfitMultiplier(const Room* room) const;
    float GetRoomProfitMultiplier(int roomIndex) const;

    // ---- profit multiplier stack and temporary boosts
    float CurrentProfitBoostsTotal(bool ignoreAdBoost) const;
    // The timed-gift boost: a routine for the caller to start on its component.
    Routine TemporaryProfitBoost(float boostTime);
    void StartTemporaryProfitBoost(float boostMultiplier) {
        temporaryProfitBoostMultiplier = boostMultiplier;
    }
    void EndTemporaryProfitBoost() { temporaryProfitBoostMultiplier = 1; }
    void StartTemporaryAbilityProfitBoost(float boostMultiplier);
    void EndTemporaryAbilityProfitBoost();
    bool IsAnyTemporaryProfitBoostRunning() const;
    bool IsToasterProfitBoostRunning() const { return tempBoostRunning_; }
    // The ability's switch is SessionFlags::ABILITY_PROFIT_BOOST_ENABLED.
    bool IsAbilityProfitBoostRunning() const {
        return SessionFlags::Read(&SessionFlags::ABILITY_PROFIT_BOOST_ENABLED);
    }
    static bool IsBoostMultiplierOverOne(float givenBoostMultiplier) { return givenBoostMultiplier > 1; }

    // ---- the value of one egg or roast at its sale (before the sale's rounding)
    struct EggValueInput {
        float baseValue = 0;  // eggValue, or the roast value
        float eggValue = 0;   // the type's eggValue (the floor of boosted values)
        bool golden = false;  // golden egg
        bool goldenRoast = false;
        bool omelette = false;
        OmeletteLevelType omeletteLevel = OmeletteLevelType::WHITE;
        bool bypassProfitDouble = false;
        int roomIndex = 0;
    };
    float ComposeEggValue(const EggValueInput& egg) const;

private:
    float MissionReward(MissionPile pile, float perLevelBoost, int level) const;
    std::shared_ptr<RewardItem> MakeMissionReward(MissionPile pile, float perLevelBoost, int level,
                                                  const char* revealTitle, const char* analytics) const;
    const ChickData* Chick(int index) const;

    EconomyContext* context_ = nullptr;
    bool tempBoostRunning_ = false;
};

}  // namespace cw
