// The nest's timing formulas and level rules, with and without a game controller.
#include "farm_fixture.h"

namespace cw::test {
namespace {

// Callers keep the result in a named local, because SlotWith takes its address and builds the
// chicken from that pointer.
ChickData TypeWithLayFreq(float freq) {
    ChickData d;
    d.layEggFreq = freq;
    d.sleepDelayMinutes = 2;
    return d;
}

std::shared_ptr<ItemSlot> SlotWith(const ChickData* d) {
    auto s = std::make_shared<ItemSlot>();
    s->SetItem(std::make_shared<ChickItem>(d));
    return s;
}

TEST(SlotRules, StressFactorFollowsTheNestLevel) {
    ItemSlot s;
    EXPECT_FLOAT_EQ(ItemSlotRules::GetNestStressFactor(s), 0.999625f);
    s.upgradeLevel = 800;
    EXPECT_FLOAT_EQ(ItemSlotRules::GetNestStressFactor(s), 0.7f);
}

TEST(SlotRules, LayIntervalHasAFloorAndAMissingChickenIsReported) {
    LogCapture log;
    ChickData fast = TypeWithLayFreq(0.2f);
    EXPECT_FLOAT_EQ(ItemSlotRules::GetLayEggSpeed(*SlotWith(&fast)), 0.5f);
    ItemSlot empty;
    // With no chicken there is no frequency to read, so the call answers 60 and logs an error.
    EXPECT_FLOAT_EQ(ItemSlotRules::GetLayEggSpeed(empty), 60.f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ItemSlot.GetLayEggSpeed: item is null"));
}

TEST(SlotRules, StressPerTapAndDrainWithoutController) {
    ItemSlotCalculations isc;
    ItemSlot s;
    EXPECT_FLOAT_EQ(isc.CalculateStressAmount(0.0055f, &s), 0.0055f * 0.999625f);
    isc.relaxedMutationMultiplier = 100;  // never below the floor of 0.004
    EXPECT_FLOAT_EQ(isc.CalculateStressAmount(0.0055f, &s), 0.004f);
    // The two inputs sit on either side of a switch: at 1.5 the rate is still 0.03, at 1.6 it has
    // jumped to about 0.667.
    EXPECT_FLOAT_EQ(ItemSlotCalculations::StressDrainRate(1.5f), 0.03f);
    EXPECT_NEAR(ItemSlotCalculations::StressDrainRate(1.6f), 0.6f / 0.9f, 1e-6f);
    EXPECT_FLOAT_EQ(isc.CalculateTapAmount(2), 2);
}

TEST(SlotRules, MutationMultipliersSumDistinctMutationsOnly) {
    struct Catalogue : MutationCatalogue {
        bool GetMutationData(int id, MutationInfo& out) const override {
            if (id == 1)
                out = {MutationEffect::HATCH_SPEED, 1.5f};
            else if (id == 2)
                out = {MutationEffect::HATCH_SPEED, 1.2f};
            else if (id == 3)
                out = {MutationEffect::SLEEPY, 0.8f};
            else
                return false;
            return true;
        }
        float GetMutationStress(int) const override { return 0; }
    } catalogue;
    Engine engine;
    // The calculation takes no catalogue argument and finds this one through the engine, so it
    // must be provided before the first case runs.
    engine.ProvideService<MutationCatalogue>(catalogue);
    ChickData d = TypeWithLayFreq(5);
    struct Case {
        std::vector<int> ids;
        float lay, sleepy;
        int count;
    } cases[] = {
        {{1, 2}, 2.7f, 1, 2},  // two different ones add up
        {{1, 1}, 1.5f, 1, 2},  // the same one twice counts its factor once
        {{3}, 1, 1, 1},        // a factor of 1 or less never lowers a multiplier
        {{9}, 1, 1, 0},        // unknown mutation: skipped
    };
    for (const Case& c : cases) {
        auto s = SlotWith(&d);
        for (int id : c.ids) s->item()->AddMutation(id);
        ItemSlotCalculations isc;
        // The return value counts known mutations with repeats, while the multipliers use distinct
        // ones: {1, 1} returns 2 but its factor stays 1.5.
        EXPECT_EQ(isc.CalculateMutationMultipliers(*s), c.count);
        EXPECT_FLOAT_EQ(isc.LayEggMutationMultiplier(), c.lay);
        EXPECT_FLOAT_EQ(isc.SleepyMutationMultiplier(), c.sleepy);
        // The multiplier divides the interval: 1.5 + 1.2 = 2.7 turns 5 into about 1.85, so a
        // larger multiplier means more frequent laying.
        EXPECT_FLOAT_EQ(isc.CalculateLayEggSpeed(*s), 5 / c.lay);
    }
}

class SlotRulesInGame : public FarmTest {};

TEST_F(SlotRulesInGame, MultiLevelPurchasesStopAtTheNextMilestone) {
    GameController* gc = Play();
    auto s = SlotRecord(0, 0);
    const float level1 = gc->economy.CalculateNextNestUpgradeLevelPrice(1, 0).amount;
    // Besides returning the price, this call stores in the slot how many levels it covers, so it
    // comes before OnUpgradeLevel.
    MoneyValue p = ItemSlotRules::GetNextLevelPrice(*s);
    EXPECT_FLOAT_EQ(p.amount, level1);
    // False means that no milestone was reached; the level still rises from 1 to 2.
    EXPECT_FALSE(ItemSlotRules::OnUpgradeLevel(*s, 0, p));
    EXPECT_EQ(s->upgradeLevel, 2);
    EXPECT_EQ(ItemSlotRules::GetProgressTowardsNextGoal(*s), 2);
    EXPECT_EQ(ItemSlotRules::GetTotalMilestoneProgressNeeded(*s), 25);

    s->upgradeLevel = 24;
    // 25 levels are asked for, but the next milestone is one level above 24, so the purchase
    // shrinks to 25 - 24 = 1 level at the price of a single one.
    ItemSlot::UPGRADE_LEVEL_INCREMENT = 25;
    p = ItemSlotRules::GetNextLevelPrice(*s);
    EXPECT_EQ(s->upgradeLevelIncrementForNextUpgrade, 1);
    EXPECT_FLOAT_EQ(p.amount, gc->economy.CalculateNextNestUpgradeLevelPrice(24, 0).amount);
    EXPECT_TRUE(ItemSlotRules::OnUpgradeLevel(*s, 0, p));
    EXPECT_EQ(s->upgradeLevel, 25);
    EXPECT_EQ(s->starLevel, 1);
    // Progress restarts at the milestone: level 25 is 0 of the 25 levels to 50.
    EXPECT_EQ(ItemSlotRules::GetProgressTowardsNextGoal(*s), 0);
    EXPECT_EQ(ItemSlotRules::GetTotalMilestoneProgressNeeded(*s), 25);
}

TEST_F(SlotRulesInGame, ALevelPastTheLastMilestoneNeverMovesBack) {
    Play();
    auto s = SlotRecord(0, 0);
    s->upgradeLevel = 800;
    s->starLevel = 10;
    ItemSlot::UPGRADE_LEVEL_INCREMENT = 25;
    // 0 stands for no milestone left, not for a target level: the price is then 0 and the upgrade
    // is refused, leaving level and stars alone.
    EXPECT_EQ(ItemSlotRules::GetNextMilestone(*s), 0);
    MoneyValue p = ItemSlotRules::GetNextLevelPrice(*s);
    EXPECT_FLOAT_EQ(p.amount, 0);
    EXPECT_FALSE(ItemSlotRules::OnUpgradeLevel(*s, 0, p));
    EXPECT_EQ(s->upgradeLevel, 800);
    EXPECT_EQ(s->starLevel, 10);
    EXPECT_EQ(ItemSlotRules::GetTotalMilestoneProgressNeeded(*s), 0);

    // The nest's own button handler refuses it too and spends nothing.
    GameController* gc = GameController::Instance;
    // With coins in hand, the refusal below cannot come from a lack of money.
    gc->AddMoney(MoneyValue(Currency::SOFT, 1000));
    const float coins = gc->GetSoftMoneyAmount().amount;
    ItemSlotBehaviour* n = BuildNest(0);
    Frame();
    n->OnBuyUpgradePressed();
    EXPECT_EQ(s->upgradeLevel, 800);
    EXPECT_FLOAT_EQ(gc->GetSoftMoneyAmount().amount, coins);
}

TEST_F(SlotRulesInGame, StarLevelsFollowTheRoomsChickenTypes) {
    GameController* gc = Play();
    struct Case {
        int room;
        size_t milestones;
    } cases[] = {{0, 2}, {1, 4}, {2, 5}, {5, 9}, {6, 10}};
    for (const Case& c : cases) {
        gc->SetRoomIndex(c.room);
        EXPECT_EQ(FarmLookups::GetSlotUpgradeMilestoneListForThisRoom(gc).size(), c.milestones)
            << "room " << c.room;
    }
    // The loop left the controller in room 6, and the star limit checked below depends on the
    // current room.
    gc->SetRoomIndex(0);
    auto s = SlotRecord(0, 0);
    s->upgradeLevel = 50;
    s->starLevel = 2;  // the barn's best chicken is type 2: the nest is at its maximum here
    EXPECT_EQ(ItemSlotRules::GetTotalMilestoneProgressNeeded(*s), 0);
    // The next milestone ignores the room's limit: it still names 100 although no more progress is
    // needed here.
    EXPECT_EQ(ItemSlotRules::GetNextMilestone(*s), 100);
}

}  // namespace
}  // namespace cw::test
