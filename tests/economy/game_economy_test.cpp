/*
 * Checks the economy's formulas one at a time, from prices and prestige to egg values, rewards and
 * task goals. The tests set plain fields on a fake context, call GameEconomy and compare the
 * amount, the currency and sometimes the logged message. Many results scale with the prize
 * multiplier, called P in the comments, which is 1 plus the coins earned since the last prestige
 * divided by 10,000, up to a cap. A GameEconomy built without a context is used to check the
 * neutral answers.
 */
#include "economy/game_economy.h"

#include <gtest/gtest.h>

#include "economy/fake_context.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/random.h"

namespace cw {
namespace {

using test::FakeEconomyContext;

ChickData Chick(float basePrice, float eggValue) {
    ChickData c;
    c.basePrice = MoneyValue(Currency::SOFT, basePrice);
    c.eggValue = MoneyValue(Currency::SOFT, eggValue);
    return c;
}

// The members are built before the constructor body runs, so the log capture is already in place
// there. The engine comes first and is therefore destroyed last, after the economy that uses the
// session's switches.
class GameEconomyTest : public ::testing::Test {
protected:
    GameEconomyTest() {
        Log::SetStderr(false);
        Log::ResetOnce();
        ctx.chicks = {Chick(50, 4), Chick(500, 30)};
    }
    ~GameEconomyTest() override { Log::SetStderr(true); }
    Engine engine;  // holds the session's switches (the ability boost)
    FakeEconomyContext ctx;
    GameEconomy eco{&ctx};
    LogCapture log;
};

TEST_F(GameEconomyTest, RoomPricesMatchTheCatalogue) {
    // Exact comparison is possible because these prices fit a float without loss: near
    // 1,100,000,000 neighbouring floats are 128 apart, and that price is a multiple of 128.
    const float coins[7] = {0, 10000, 79000, 5900000, 71000000, 320000000, 1100000000};
    const float gems[7] = {0, 25, 94, 400, 910, 1700, 3000};
    for (int r = 0; r < 7; ++r) {
        MoneyValue soft = eco.CalculateRoomPriceSoft(r);
        MoneyValue hard = eco.CalculateRoomPriceHard(r);
        EXPECT_EQ(soft.amount, coins[r]) << "room " << r;
        EXPECT_EQ(soft.currency(), Currency::SOFT);
        EXPECT_EQ(hard.amount, gems[r]) << "room " << r;
        EXPECT_EQ(hard.currency(), Currency::HARD);
    }
}

TEST_F(GameEconomyTest, FirstRoomPriceFollowsPrestigeResets) {
    eco.firstRoomManualPrice = 12345;
    EXPECT_EQ(eco.CalculateRoomPriceSoft(1).amount, 12000);  // tidied manual price
    // One used reset is enough to make the manual price irrelevant: room 1 goes back to 10,000
    // although firstRoomManualPrice is still 12345.
    ctx.prestigeResets = 1;
    EXPECT_EQ(eco.CalculateRoomPriceSoft(1).amount, 10000);
}

TEST_F(GameEconomyTest, NestUpgradePrices) {
    struct Case {
        int room, level;
        float price;
    } cases[] = {
        {0, 1, 2},
        {0, 10, 11},
        {0, 100, 107},
        {1, 10, 31},
        {3, 10, 317},
        {6, 10, 11414},
        {6, 100, 114065},
        // Room 4: multiplier 38 (not 39), growth 1.02, extra factor 3.
        {4, 1, 117},
        {4, 10, 1144},
    };
    // The call takes the level first and the room second, the reverse of the order in the table.
    for (const auto& c : cases)
        EXPECT_EQ(eco.CalculateNextNestUpgradeLevelPrice(c.level, c.room).amount, c.price)
            << "room " << c.room << " level " << c.level;
}

TEST_F(GameEconomyTest, NestUpgradePriceIsCappedAndAtLeastOne) {
    // Level 0 tests the lower bound and 100000 the upper one. A NaN price would fail both
    // comparisons, so the bounds also show that the growth never ends in one for these levels.
    for (int r = 0; r < 7; ++r)
        for (int level : {0, 1, 800, 5000, 100000}) {
            float p = eco.CalculateNextNestUpgradeLevelPrice(level, r).amount;
            EXPECT_GE(p, 1);
            EXPECT_LE(p, 9999999);
        }
    EXPECT_EQ(eco.CalculateNextNestUpgradeLevelPrice(100000, 6).amount, 9999999);
}

TEST_F(GameEconomyTest, EggPriceGrowsWithTheRoom) {
    // The base price of 50 is multiplied by 1, 3, 6 and 18 for rooms 0, 1, 2 and 6. A null chick
    // costs 0 instead of failing.
    EXPECT_EQ(eco.CalculateEggPrice(0, &ctx.chicks[0]).amount, 50);
    EXPECT_EQ(eco.CalculateEggPrice(1, &ctx.chicks[0]).amount, 150);
    EXPECT_EQ(eco.CalculateEggPrice(2, &ctx.chicks[0]).amount, 300);
    EXPECT_EQ(eco.CalculateEggPrice(6, &ctx.chicks[0]).amount, 900);
    EXPECT_EQ(eco.CalculateEggPrice(0, nullptr).amount, 0);
}

TEST_F(GameEconomyTest, RoomManagerPrice) {
    EXPECT_EQ(eco.CalculateRoomManagerPrice(0, 0).amount, 5);
    EXPECT_EQ(eco.CalculateRoomManagerPrice(2, 1).amount, 30);
    EXPECT_EQ(eco.CalculateRoomManagerPrice(2, 1).currency(), Currency::HARD);
    // A negative index is answered with a price of 9999 and a log entry, not with 0, so a bad
    // index cannot make a manager free.
    EXPECT_EQ(eco.CalculateRoomManagerPrice(-1, 0).amount, 9999);
    EXPECT_TRUE(log.Contains("CalculateRoomManagerPrice: Invalid roomIndex: -1"));
    EXPECT_EQ(eco.CalculateRoomManagerPrice(0, -2).amount, 9999);
    EXPECT_TRUE(log.Contains("CalculateRoomManagerPrice: Invalid managerIndex: -2"));
}

TEST_F(GameEconomyTest, PrizeMultiplier) {
    struct Case {
        float earned, multiplier;
    } cases[] = {
        {0, 1},
        {10000, 2},
        {10000000, 1001},
        {200000000, 15000},
    };
    // For 10,000,000 coins the result is 1 + 1000 = 1001. For 200,000,000 it would be 20,001, and
    // the default cap brings it down to 15,000.
    for (const auto& c : cases) {
        ctx.sinceLastPrestige = c.earned;
        EXPECT_EQ(eco.GetPrizeMultiplier(), c.multiplier) << c.earned;
    }
    ctx.sinceLastPrestige = 200000000;
    // A maximum of zero is logged and replaced by the default cap, while a positive one, such as
    // the 5 below, is applied as given.
    EXPECT_EQ(eco.GetPrizeMultiplier(0), 15000);
    EXPECT_TRUE(log.Contains("GameEconomy.GetPrizeMultiplier: maxMultiplier <= 0"));
    EXPECT_EQ(eco.GetPrizeMultiplier(5), 5);
}

TEST_F(GameEconomyTest, PrestigeGainExamples) {
    struct Case {
        float lifetime, gain;
    } cases[] = {
        {4000, 0}, {4300, 5}, {40000, 10}, {15848932, 70}, {100000000, 129}, {1000000000, 279},
    };
    // No prestige has been earned yet in these cases, so the gain is the whole amount that the
    // lifetime coins are worth.
    for (const auto& c : cases) {
        ctx.lifetimeSoft = c.lifetime;
        MoneyValue gain = eco.GetPrestigeMoneyGainedAmount();
        EXPECT_EQ(gain.amount, c.gain) << c.lifetime;
        EXPECT_EQ(gain.currency(), Currency::PRESTIGE);
    }
    // Earlier gains are subtracted: 4,300 coins after 5 units already earned give nothing.
    ctx.lifetimeSoft = 4300;
    ctx.lifetimePrestige = 5;
    EXPECT_EQ(eco.GetPrestigeMoneyGainedAmount().amount, 0);
    // These coins are worth 279 in total, and 279 - 129 leaves 150.
    ctx.lifetimeSoft = 1000000000;
    ctx.lifetimePrestige = 129;
    EXPECT_EQ(eco.GetPrestigeMoneyGainedAmount().amount, 150);
}

TEST_F(GameEconomyTest, BoostedPrestigeGain) {
    ctx.lifetimeSoft = 40000;
    // The boosted gain is 2.2 times the plain one: 10 becomes 22 and 129 becomes 283.8, which is
    // then rounded. A plain gain of 0 stays 0.
    EXPECT_EQ(eco.GetPrestigeMoneyGainedAmountIfBoosted().amount, 22);
    ctx.lifetimeSoft = 100000000;
    EXPECT_EQ(eco.GetPrestigeMoneyGainedAmountIfBoosted().amount, 284);  // 283.8
    ctx.lifetimeSoft = 4000;
    EXPECT_EQ(eco.GetPrestigeMoneyGainedAmountIfBoosted().amount, 0);
}

TEST_F(GameEconomyTest, PrestigeMultiplier) {
    // Each unit of balance adds a tenth: 1 + 20 x 0.1 = 3.
    ctx.prestigeBalance = 20;
    EXPECT_FLOAT_EQ(eco.CalculateTotalPrestigeMultiplier(), 3.0f);
    GameEconomy lonely;
    EXPECT_EQ(lonely.CalculateTotalPrestigeMultiplier(), 1);
    EXPECT_TRUE(
        log.Contains("ERROR GameEconomy.CalculateTotalPrestigeMultiplier GameController.Instance == null"));
}

TEST_F(GameEconomyTest, EggValueAtPrestigeFiveRoundsUp) {
    // 1 + 5 x (1.1 - 1) in float is a hair above 1.5, so a 3-coin egg is worth 4.5000005.
    ctx.prestigeBalance = 5;
    GameEconomy::EggValueInput egg;
    egg.baseValue = egg.eggValue = 3;
    EXPECT_EQ(MoneyValue::RoundedAmount(eco.ComposeEggValue(egg)), 5);
}

TEST_F(GameEconomyTest, EggValueStacksEveryMultiplier) {
    ctx.profitBoost = 1.2f;  // four profit upgrade levels
    ctx.prestigeBalance = 10;
    ctx.rooms[2].profitFactor = 1.5f;
    eco.StartTemporaryProfitBoost(2);
    eco.StartTemporaryAbilityProfitBoost(3);
    GameEconomy::EggValueInput egg;
    egg.baseValue = egg.eggValue = 10;
    egg.roomIndex = 2;
    // Worked through, 10 x 1.2 x 2 x 3 x 2 x 1.5 is 216, where the second 2 is the prestige factor
    // for a balance of 10. The ad boost then doubles it to 432. The tolerance allows for the order
    // in which the floats are multiplied.
    EXPECT_NEAR(eco.ComposeEggValue(egg), 10 * 1.2f * 2 * 3 * 2 * 1.5f, 1e-3);
    ctx.adBoost = true;
    EXPECT_NEAR(eco.ComposeEggValue(egg), 10 * 1.2f * 2 * 3 * 2 * 1.5f * 2, 1e-3);
    // The ability boost also sets a session flag, so it is switched off again before the test
    // ends.
    eco.EndTemporaryAbilityProfitBoost();
}

TEST_F(GameEconomyTest, GoldenEggIsFlatTwoHundredFiftyTimes) {
    // Every boost set here would raise a normal egg. The expected 1000 is just 4 x 250, so none of
    // them may reach a golden one.
    ctx.profitBoost = 1.5f;
    ctx.prestigeBalance = 40;
    ctx.adBoost = true;
    eco.StartTemporaryProfitBoost(2);
    GameEconomy::EggValueInput egg;
    egg.baseValue = egg.eggValue = 4;
    egg.golden = true;
    EXPECT_EQ(MoneyValue::RoundedAmount(eco.ComposeEggValue(egg)), 1000);
}

TEST_F(GameEconomyTest, RoastsAndOmelettes) {
    GameEconomy::EggValueInput roast;
    roast.baseValue = 2;
    roast.eggValue = 4;
    roast.goldenRoast = true;
    EXPECT_FLOAT_EQ(eco.ComposeEggValue(roast), 5);  // 2 x 2.5, then at least the egg value
    GameEconomy::EggValueInput omelette;
    omelette.baseValue = omelette.eggValue = 4;
    omelette.omelette = true;
    omelette.omeletteLevel = OmeletteLevelType::SILVER;
    // Silver triples the value, 4 x 3 = 12.
    EXPECT_FLOAT_EQ(eco.ComposeEggValue(omelette), 12);
    EXPECT_EQ(eco.GetOmeletteProfitFactor(OmeletteLevelType::WHITE), 2);
    // A level without a case of its own is logged and falls back to the factor 3.
    EXPECT_EQ(eco.GetOmeletteProfitFactor(static_cast<OmeletteLevelType>(7)), 3);
    EXPECT_TRUE(log.Contains("has not been implemented yet in here!"));
}

TEST_F(GameEconomyTest, RoastValues) {
    // The arguments are the chick and then the room, the other way round from CalculateEggPrice.
    // The 300 used below is that function's price for chick 0 in room 2.
    EXPECT_EQ(eco.GetRoastValue(0, 2), 50);  // before the room browser: the base price
    ctx.reachedRoomBrowser = true;
    EXPECT_EQ(eco.GetRoastValue(0, 2), 240);  // 0.8 x 300
    EXPECT_EQ(eco.GetRoastValue(9, 2), 0);
    ctx.sinceLastPrestige = 10000;  // prize multiplier 2
    EXPECT_EQ(eco.GetChickHuntRoastValue(10), 250);
    EXPECT_EQ(eco.GetChickensGoBoomRoastValue(1), 5);
    // Index 10 still has a value and 11 does not, so this is the first one past the end. It gives
    // 0 and a log entry.
    EXPECT_EQ(eco.GetChickHuntRoastValue(11), 0);
    EXPECT_TRUE(
        log.Contains("GetChickHuntRoastValue: Invalid chickenIndex for this roast with chickenIndex: 11"));
    EXPECT_EQ(eco.GetChickensGoBoomRoastValue(-1), 0);
}

TEST_F(GameEconomyTest, BaseChickenValue) {
    EXPECT_EQ(eco.GetBaseChickenValue(1).amount, 500);
    EXPECT_EQ(eco.GetBaseChickenValue(5).amount, 0);
    EXPECT_TRUE(log.Contains("GetChickenValue: chickData is null (invalid chickenIndex5"));
    // A known chick with a price of 0 is rejected like a missing one, but with a message of its
    // own.
    ctx.chicks[0].basePrice.amount = 0;
    EXPECT_EQ(eco.GetBaseChickenValue(0).amount, 0);
    EXPECT_TRUE(log.Contains("GetChickenValue: chickData.basePrice.amount is invalid: 0"));
}

TEST_F(GameEconomyTest, GoldenChances) {
    // Level 0 gives no chance at all, whatever the second argument. At level 2 with 60 the sum is
    // 0.0002 + 0.0001 = 0.0003.
    EXPECT_EQ(eco.GetNestGoldenEggChance(0, 600), 0);
    EXPECT_FLOAT_EQ(eco.GetNestGoldenEggChance(2, 60), 2 * 0.0001f + 60 / 600000.f);
    ItemSlot slot;
    // The two parts of the chance come from different places, 0.01 from the nest and 0.05 from the
    // chick sitting in the slot, and they are added.
    ctx.nestChance[&slot] = 0.01f;
    ctx.slotChick[&slot] = 1;
    ctx.chicks[1].extraGoldenEggChance = 0.05f;
    EXPECT_FLOAT_EQ(eco.GetGoldenEggChance(&slot), 0.06f);
    EXPECT_EQ(eco.GetGoldenEggChance(nullptr), 0);
    EXPECT_TRUE(log.Contains("GameEconomy.GetGoldenEggChance: slot is null"));

    ctx.chicks[0].goldenRoastChance = 0.25f;
    EXPECT_FLOAT_EQ(eco.GetGoldenRoastChance(0), 0.25f);
    // A chance above 1 is no probability. It is logged and treated as 0, not cut down to 1.
    ctx.chicks[0].goldenRoastChance = 1.5f;
    EXPECT_EQ(eco.GetGoldenRoastChance(0), 0);
    EXPECT_TRUE(log.Contains("GetGoldenRoastChance: chickData.goldenRoastChance is invalid: 1.5"));
    EXPECT_EQ(eco.GetGoldenRoastChance(3), 0);
    EXPECT_TRUE(log.Contains("GetGoldenRoastChance: chickData is null (invalid chickenIndex3"));

    EXPECT_EQ(eco.CalculateGoldenEggIdleProfits(&slot, 3600), 0);
    EXPECT_EQ(eco.CalculateGoldenEggIdleProfits(nullptr, 3600), 0);
    EXPECT_TRUE(log.Contains("GameEconomy.CalculateGoldenEggIdleProfits: chickenSlot is null"));
}

TEST_F(GameEconomyTest, CurrencyRewards) {
    ctx.sinceLastPrestige = 10000;  // prize multiplier 2
    auto soft = eco.BasicSoftCurrencyReward();
    EXPECT_EQ(soft->Amount(), 400);
    EXPECT_TRUE(soft->canDoubleWithAd);
    // 0.2 x 2 is 0.4, which the lower bound lifts to 1. In the other direction, 1000 x 15,000
    // would be 15,000,000 and is held at the upper bound.
    EXPECT_EQ(eco.CreateSoftCurrencyReward(0.2f)->Amount(), 1);  // at least 1
    ctx.sinceLastPrestige = 200000000;
    EXPECT_EQ(eco.CreateSoftCurrencyReward(1000)->Amount(), 4000000);  // at most 4,000,000

    // Gems: 1 x clamp(0.15 P, 1, 2), between 1 and the maximum.
    ctx.sinceLastPrestige = 0;
    EXPECT_EQ(eco.BasicHardCurrencyReward(5)->Amount(), 1);
    ctx.sinceLastPrestige = 200000;  // P = 21, 0.15 P = 3.15 -> 2
    // 3 gems x 2 would be 6, and the second argument limits the reward to 5.
    auto hard = eco.CreateHardCurrencyReward(3, 5);
    EXPECT_EQ(hard->Amount(), 5);
    EXPECT_EQ(hard->rewardValue->currency(), Currency::HARD);
    EXPECT_EQ(eco.BasicHardCurrencyReward(1)->Amount(), 1);
    EXPECT_FALSE(eco.BasicHardCurrencyReward(1)->canDoubleWithAd);
}

TEST_F(GameEconomyTest, GiftAndTutorialRewards) {
    auto gift = eco.GetNotificationGift(3);
    EXPECT_EQ(gift->Amount(), 2);
    EXPECT_EQ(gift->rewardValue->currency(), Currency::HARD);
    EXPECT_TRUE(gift->canDoubleWithAd);
    EXPECT_EQ(gift->rewardAdMultiplier, 3);
    EXPECT_EQ(gift->rewardTitle, "Special Gift!");
    EXPECT_EQ(gift->rewardTypeForAnalytics, "NotificationGift");

    auto tut = eco.TutorialReward(MoneyValue(Currency::HARD, 2.5f));
    // The fraction is dropped to a whole gem, since 2.5 ends as 2 and not as 3.
    EXPECT_EQ(tut->Amount(), 2);
    EXPECT_FALSE(tut->canDoubleWithAd);
    EXPECT_EQ(tut->rewardRevealTitle, "Reward!");
    EXPECT_EQ(tut->rewardTypeForAnalytics, "TutorialReward");

    auto special = eco.SpecialDailyGiftReward();
    EXPECT_EQ(special->Amount(), 3);
    EXPECT_EQ(special->rewardValue->currency(), Currency::HARD);
}

TEST_F(GameEconomyTest, DailyGiftGrowsWithTheDay) {
    Random::Global().ScriptFloats({0.f, 10000.f});           // clamped to the bottom and the top
    EXPECT_EQ(eco.NormalDailyGiftReward(0)->Amount(), 200);  // q = 1
    EXPECT_EQ(eco.NormalDailyGiftReward(4)->Amount(), 600);  // q = 2, top of [400, 600]
    ctx.sinceLastPrestige = 10000;
    // The amount is drawn at random, so several draws are checked against the range. With P = 2
    // the day's [400, 600] doubles to [800, 1200].
    for (int i = 0; i < 20; ++i) {
        float a = eco.NormalDailyGiftReward(5)->Amount();  // q = 2, P = 2
        EXPECT_GE(a, 800);
        EXPECT_LE(a, 1200);
    }
}

TEST_F(GameEconomyTest, WakeupReward) {
    struct Case {
        int index;
        float amount;
        int effects;
    } cases[] = {
        {-1, 10, 6}, {0, 10, 6}, {1, 40, 6}, {10, 1210, 6}, {40, 9990, 6}, {100000, 9990, 6},
    };
    // The amount is 10 x (index + 1) squared: index 10 gives 10 x 121 = 1210, and index 40 would
    // give 16,810 but stops at 9990. Index -1 counts as 0. For 100000 the square no longer fits a
    // 32-bit integer, and the result must still be the cap.
    for (const auto& c : cases) {
        auto r = eco.ChickenWakeupReward(c.index);
        EXPECT_EQ(r->Amount(), c.amount) << c.index;
        EXPECT_EQ(GameEconomy::WakeupRewardEffectCount(r->Amount()), c.effects);
        EXPECT_EQ(r->rewardTypeForAnalytics, "ChickenWakeupReward");
    }
    // Small rewards get one effect per whole coin, with the fraction cut off. The amounts in the
    // table all reach the limit of 6.
    EXPECT_EQ(GameEconomy::WakeupRewardEffectCount(1.5f), 1);
    EXPECT_EQ(GameEconomy::WakeupRewardEffectCount(3.7f), 3);
}

TEST_F(GameEconomyTest, SpinwheelSliceValues) {
    ctx.sinceLastPrestige = 10000;  // P = 2
    MoneyValue coins(Currency::SOFT, 1234);
    EXPECT_EQ(eco.SpinwheelRewardValue(&coins, false).amount, 2500);  // 2468 tidied
    MoneyValue few(Currency::SOFT, 10);
    // 10 x 2 is 20, which is below the smallest coin prize of 100.
    EXPECT_EQ(eco.SpinwheelRewardValue(&few, false).amount, 100);
    // Uncapped, P would be 50,001. The flag picks the higher cap, so the same 100 coins give
    // 1,500,000 or 2,100,000.
    ctx.sinceLastPrestige = 500000000;  // P capped at 15,000 or 21,000
    MoneyValue big(Currency::SOFT, 100);
    EXPECT_EQ(eco.SpinwheelRewardValue(&big, false).amount, 1500000);
    EXPECT_EQ(eco.SpinwheelRewardValue(&big, true).amount, 2100000);
    MoneyValue huge(Currency::SOFT, 1000);
    // 1000 x 21,000 would be 21,000,000, so a second limit applies to the prize itself.
    EXPECT_EQ(eco.SpinwheelRewardValue(&huge, true).amount, 10000000);

    MoneyValue gems(Currency::HARD, 1);
    EXPECT_EQ(eco.SpinwheelRewardValue(&gems, false).amount, 2);
    EXPECT_EQ(eco.SpinwheelRewardValue(&gems, true).amount, 5);
    ctx.sinceLastPrestige = 0;
    EXPECT_EQ(eco.SpinwheelRewardValue(&gems, true).amount, 2);

    MoneyValue prestige(Currency::PRESTIGE, 7);
    // A currency without a rule of its own keeps its amount, and the case is logged. A null value
    // becomes a single coin.
    EXPECT_EQ(eco.SpinwheelRewardValue(&prestige, false).amount, 7);
    EXPECT_TRUE(log.Contains("Reward with given Currency not implemented yet"));
    MoneyValue none = eco.SpinwheelRewardValue(nullptr, false);
    EXPECT_EQ(none.amount, 1);
    EXPECT_EQ(none.currency(), Currency::SOFT);
}

TEST_F(GameEconomyTest, MissionRewardsTakeThePile) {
    ctx.piles[MissionPile::ChickenHunt] = 100;
    auto hunt = eco.ChickenHuntReward(4);
    // The pile of 100 is doubled and 150 is added. The empty pile further down leaves just the
    // 150.
    EXPECT_EQ(hunt->Amount(), 350);
    EXPECT_TRUE(hunt->canDoubleWithAd);
    EXPECT_EQ(hunt->rewardAdMultiplier, 3);
    EXPECT_EQ(hunt->icon, "mission_icon");
    EXPECT_EQ(hunt->rewardRevealTitle, "Chicken Hunt reward!");
    EXPECT_EQ(hunt->rewardTypeForAnalytics, "ChickenHunt");
    // The pile is taken exactly once. The later rewards use other piles, so they do not disturb
    // this count.
    ASSERT_EQ(ctx.removedPiles.size(), 1u);
    EXPECT_EQ(ctx.removedPiles[0], MissionPile::ChickenHunt);

    auto hyper = eco.HyperActiveReward(1);  // empty pile
    EXPECT_EQ(hyper->Amount(), 150);
    EXPECT_EQ(hyper->rewardRevealTitle, "Hyperactive reward!");

    eco.chickensGoBoomRewardBoostPerLevel = 0.5f;
    ctx.piles[MissionPile::ChickensGoBoom] = 10.25f;
    auto boom = eco.ChickensGoBoomReward(3);  // 10.25 x (0.5 x 2 + 2) + 150 = 180.75
    EXPECT_EQ(boom->Amount(), 181);
    EXPECT_EQ(boom->rewardTypeForAnalytics, "ChickensGoBoom");
}

TEST_F(GameEconomyTest, ValidateRewardItem) {
    // The item is corrected in place: the call returns nothing that is checked here, and the new
    // amount is read from the same object.
    RewardItem item(MoneyValue(Currency::SOFT, -3));
    eco.ValidateRewardItem(&item);
    EXPECT_EQ(item.Amount(), 1);
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "GameEconomy.ValidateRewardItem: reward value <= 0. Making it 1."));
    RewardItem frac(MoneyValue(Currency::SOFT, 2.5f));
    eco.ValidateRewardItem(&frac);
    EXPECT_EQ(frac.Amount(), 2);
    eco.ValidateRewardItem(nullptr);
    EXPECT_TRUE(log.Contains("GameEconomy.ValidateRewardItem: given item null."));
}

TEST_F(GameEconomyTest, ScaledTaskGoals) {
    ctx.unlockedRooms = 3;
    ctx.sinceLastPrestige = 0;                           // P = 1
    // With the flag set, the goal scales with the unlocked rooms and a limited part of P. Without
    // it, the goal scales with P alone, as in 10 x 201 = 2010.
    EXPECT_EQ(eco.GetScaledTaskNumValue(10, true), 30);  // clamp(0.1, 1, 10) x 3 rooms
    EXPECT_EQ(eco.GetScaledTaskNumValue(10, false), 10);
    ctx.sinceLastPrestige = 2000000;                      // P = 201
    EXPECT_EQ(eco.GetScaledTaskNumValue(10, true), 300);  // 10 x 3 rooms
    EXPECT_EQ(eco.GetScaledTaskNumValue(10, false), 2010);
    ctx.sinceLastPrestige = 5000;                       // P = 1.5
    EXPECT_EQ(eco.GetScaledTaskNumValue(5, false), 8);  // 7.5 rounds to even
    // No unlocked rooms would make the factor 0 and the goal with it, so the factor has a floor of
    // 1.
    ctx.unlockedRooms = 0;
    EXPECT_EQ(eco.GetScaledTaskNumValue(7, true), 7);  // m below 1 becomes 1
}

TEST_F(GameEconomyTest, RoomProfitMultiplier) {
    ctx.rooms[3].profitFactor = 1.25f;
    EXPECT_EQ(eco.GetRoomProfitMultiplier(3), 1.25f);
    EXPECT_EQ(eco.GetRoomProfitMultiplier(&ctx.rooms[3]), 1.25f);
    // Room 9 is outside the fake's seven, so the lookup gives null, which counts as a neutral 1
    // and is logged.
    EXPECT_EQ(eco.GetRoomProfitMultiplier(9), 1);
    EXPECT_TRUE(log.Contains("ERROR GameEconomy.GetRoomProfitMultiplier given room null"));
}

TEST_F(GameEconomyTest, ProfitMultiplierStack) {
    ctx.prestigeBalance = 20;
    EXPECT_FLOAT_EQ(eco.CurrentProfitBoostsTotal(false), 3.0f);
    ctx.profitBoost = 1.35f;
    ctx.adBoost = true;
    // Passing true leaves the ad boost out: 1.35 x 3 = 4.05, against 8.1 with the ad's factor of
    // 2.
    EXPECT_FLOAT_EQ(eco.CurrentProfitBoostsTotal(true), 1.35f * 3.0f);
    EXPECT_FLOAT_EQ(eco.CurrentProfitBoostsTotal(false), 1.35f * 2 * 3.0f);
    GameEconomy lonely;
    EXPECT_EQ(lonely.CurrentProfitBoostsTotal(false), 1);
}

TEST_F(GameEconomyTest, TemporaryBoostFlags) {
    EXPECT_FALSE(eco.IsAnyTemporaryProfitBoostRunning());
    eco.StartTemporaryAbilityProfitBoost(2);
    EXPECT_TRUE(SessionFlags::Get().ABILITY_PROFIT_BOOST_ENABLED);
    EXPECT_TRUE(eco.IsAbilityProfitBoostRunning());
    EXPECT_TRUE(eco.IsAnyTemporaryProfitBoostRunning());
    eco.EndTemporaryAbilityProfitBoost();
    EXPECT_FALSE(SessionFlags::Get().ABILITY_PROFIT_BOOST_ENABLED);
    EXPECT_EQ(eco.abilityProfitBoostMultiplier, 1);
    EXPECT_FALSE(eco.IsAnyTemporaryProfitBoostRunning());
    ctx.adBoost = true;
    EXPECT_TRUE(eco.IsAnyTemporaryProfitBoostRunning());
    GameEconomy lonely;
    lonely.StartTemporaryProfitBoost(2);
    // Without a context the answer is false, even though a boost was started on this object.
    EXPECT_FALSE(lonely.IsAnyTemporaryProfitBoostRunning());
    EXPECT_TRUE(GameEconomy::IsBoostMultiplierOverOne(1.01f));
    EXPECT_FALSE(GameEconomy::IsBoostMultiplierOverOne(1));
}

}  // namespace
}  // namespace cw
