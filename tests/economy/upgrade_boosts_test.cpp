/*
 * Checks how the levels of bought upgrades turn into boosts and what buying one more level does.
 * CalculateBoosts walks a list of items and reads the boost type from the data each one points to.
 * The stress boost falls with the level and divides the resting drain, so its floor is tested
 * closely. The purchase is tested through callbacks that record their order.
 */
#include "economy/upgrade_boosts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "economy/boost_rules.h"

namespace cw {
namespace {

struct Upgrades {
    // More than 16 types would reallocate the vector and leave the earlier items with dangling
    // pointers; the largest test adds four.
    Upgrades() { types.reserve(16); }  // items point into it
    std::vector<UpgradeData> types;
    std::vector<UpgradeItem> items;
    void Add(BoostType boost, int level, int maxLevel = 10) {
        UpgradeData d;
        d.boostType = boost;
        d.maxLevel = maxLevel;
        d.dataIndex = static_cast<int>(types.size());
        d.analyticsItemId = "upgrade" + std::to_string(d.dataIndex);
        types.push_back(d);
        items.emplace_back(&types.back());
        items.back().currentLevel = level;
    }
};

TEST(UpgradeBoosts, ProfitTapAndEnergyAddPerLevel) {
    Upgrades u;
    u.Add(BoostType::PROFIT, 3);
    u.Add(BoostType::PROFIT, 4);
    u.Add(BoostType::TAPPOWER, 2);
    u.Add(BoostType::ENERGY, 4);
    BoostValues b = CalculateBoosts(u.items);
    // Levels of the same type are summed first: 7 levels x 0.05 gives 0.35. A type that is not in
    // the list stays at 1, as stress does here.
    EXPECT_FLOAT_EQ(b.profit, 1.35f);
    EXPECT_FLOAT_EQ(b.tap, 1.15f);
    EXPECT_FLOAT_EQ(b.energy, 1.1f);
    EXPECT_EQ(b.stress, 1);
}

TEST(UpgradeBoosts, StressIsSetByTheLastStressUpgrade) {
    Upgrades u;
    u.Add(BoostType::STRESS, 0);
    EXPECT_FLOAT_EQ(CalculateBoosts(u.items).stress, 1.1f);  // level 0 already gives 1.1
    u.Add(BoostType::STRESS, 10);
    EXPECT_FLOAT_EQ(CalculateBoosts(u.items).stress, 1.05f);
    u.items[1].type = {};  // an unbound item counts for nothing
    EXPECT_FLOAT_EQ(CalculateBoosts(u.items).stress, 1.1f);
}

TEST(UpgradeBoosts, StressBoostNeverBelowTheLowest) {
    struct Case {
        int level;
        float boost;
    } cases[] = {
        {0, 1.1f}, {10, 1.05f}, {201, 0.1f}, {219, 0.1f}, {220, 0.1f}, {221, 0.1f}, {500, 0.1f},
    };
    // Level 201 would give 1.1 - 1.005 = 0.095 and level 500 a negative boost; both are held at
    // 0.1.
    for (const auto& c : cases) EXPECT_FLOAT_EQ(StressBoostForLevel(c.level), c.boost) << c.level;
    // Level 220 is exactly the point where 1.1 - 0.005 x level meets 0 in floats.
    EXPECT_EQ(StressBoostForLevel(220), kMinStressBoost);
    // At level 200 the formula gives 1.1 - 1.0, which in floats lands just above the floor, so the
    // limit does not act yet.
    EXPECT_GT(StressBoostForLevel(200), kMinStressBoost);
}

TEST(UpgradeBoosts, RestingChickenNeverGainsStress) {
    EXPECT_NEAR(RestingStressDrainPerSecond(1.f), 0.6f / 0.9f, 1e-6);
    // The levels run far past 220, where an unlimited boost would reach zero and then turn
    // negative, making the drain infinite or reversed. ASSERT stops at the first bad level instead
    // of reporting hundreds.
    for (int level = 0; level <= 1000; ++level) {
        float rate = RestingStressDrainPerSecond(StressBoostForLevel(level));
        ASSERT_TRUE(std::isfinite(rate)) << level;
        ASSERT_GT(rate, 0.f) << level;
        // One 0.05 s step of the nest's drain, clamped to 0..1 as the nest does.
        float stress = std::clamp(0.5f - rate * 0.05f, 0.f, 1.f);
        ASSERT_LE(stress, 0.5f) << level;
    }
    EXPECT_GT(RestingStressDrainPerSecond(0.05f), 0.f);  // a boost handed in below the floor
}

TEST(UpgradeBoosts, PurchaseRemovesThePriceAndAddsALevel) {
    Upgrades u;
    u.Add(BoostType::PROFIT, 3);
    std::vector<std::string> calls;
    MoneyValue removed;
    MoneyValue next;
    UpgradePurchaseSteps steps;
    steps.removeMoney = [&](const MoneyValue& p) {
        removed = p;
        calls.push_back("remove");
    };
    steps.logPurchase = [&](const std::string& id, const MoneyValue& p) {
        next = p;
        calls.push_back("log " + id);
    };
    steps.recalculateBoosts = [&] { calls.push_back("recalculate"); };
    PurchaseUpgradeLevel(u.items[0], steps);
    EXPECT_EQ(u.items[0].currentLevel, 4);
    EXPECT_EQ(removed.amount, 4);  // base 1 gem + level 3
    EXPECT_EQ(removed.currency(), Currency::HARD);
    // The log step already sees the price of the following level, so the level must rise after the
    // money is removed and before the purchase is logged.
    EXPECT_EQ(next.amount, 5);
    EXPECT_EQ(calls, (std::vector<std::string>{"remove", "log upgrade0", "recalculate"}));
}

}  // namespace
}  // namespace cw
