/*
 * Runs the economy's timed routines on a live component and moves the headless clock by hand, by
 * seconds or by frames. The profit boost is checked just before and just after its end, and the
 * wakeup reward is checked frame by frame through its two callbacks. Both tests of the boost read
 * the fake context to see whether the egg pile was sold.
 */
#include <gtest/gtest.h>

#include "economy/fake_context.h"
#include "economy/game_economy.h"
#include "support/headless.h"

namespace cw {
namespace {

class Owner : public Component {};

class EconomyRoutinesTest : public test::HeadlessTest {
protected:
    // Declared before eco, which is built with its address, and so also destroyed after it.
    test::FakeEconomyContext ctx;
    GameEconomy eco{&ctx};
    Owner* owner = CreateObject("Controller")->AddComponent<Owner>();
};

TEST_F(EconomyRoutinesTest, TimedGiftBoostDoublesForItsTimeThenSellsThePile) {
    ctx.playView = true;
    owner->StartRoutine(eco.TemporaryProfitBoost(60));
    EXPECT_TRUE(eco.IsToasterProfitBoostRunning());
    EXPECT_EQ(eco.temporaryProfitBoostMultiplier, 2);
    EXPECT_FLOAT_EQ(eco.CurrentProfitBoostsTotal(false), 2);
    EXPECT_TRUE(eco.IsAnyTemporaryProfitBoostRunning());

    // A second start while it runs changes nothing.
    owner->StartRoutine(eco.TemporaryProfitBoost(5));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "TemporaryProfitBoost _tempBoostRunning already true."));

    // Stops half a second short of the 60; the next 0.6 crosses the end at 60.1 seconds.
    Advance(59.5);
    EXPECT_EQ(eco.temporaryProfitBoostMultiplier, 2);
    EXPECT_EQ(ctx.pileCollections, 0);
    Advance(0.6);
    EXPECT_EQ(ctx.pileCollections, 1);
    EXPECT_EQ(eco.temporaryProfitBoostMultiplier, 1);
    EXPECT_FALSE(eco.IsToasterProfitBoostRunning());
    EXPECT_FALSE(eco.IsAnyTemporaryProfitBoostRunning());
}

TEST_F(EconomyRoutinesTest, TimedGiftBoostWithoutPlayViewSellsNothing) {
    owner->StartRoutine(eco.TemporaryProfitBoost(1));
    Advance(1.1);
    EXPECT_EQ(ctx.pileCollections, 0);
    EXPECT_EQ(eco.temporaryProfitBoostMultiplier, 1);
}

TEST_F(EconomyRoutinesTest, WakeupRewardSpawnsOneCoinPerFrameThenCollects) {
    int effects = 0;
    std::shared_ptr<RewardItem> collected;
    // Index 1 is worth 40 coins. The callbacks write to the locals above by reference, so those
    // must outlive the frames run here.
    owner->StartRoutine(eco.WakeupRewardRoutine(
        1, [&] { ++effects; }, [&](std::shared_ptr<RewardItem> r) { collected = std::move(r); }));
    EXPECT_EQ(effects, 1);  // the first at once
    Frames(5);
    EXPECT_EQ(effects, 6);  // 40 coins: at most 6 effects
    Frames(3);
    EXPECT_EQ(effects, 6);
    EXPECT_FALSE(collected);
    Advance(0.5);
    ASSERT_TRUE(collected);
    EXPECT_EQ(collected->Amount(), 40);
    EXPECT_EQ(collected->rewardValue->currency(), Currency::SOFT);
}

}  // namespace
}  // namespace cw
