// A nest's whole life in the play scene: bought, hatched, laying, tapped, stressed,
// roasted, asleep and woken, and upgraded by one, five and twenty-five levels.
#include "farm/shop/nest_upgrades_multiplier_button.h"
#include "farm_fixture.h"

namespace cw::test {
namespace {

class FarmFloorTest : public FarmTest {};

TEST_F(FarmFloorTest, ANestLivesThroughEveryStage) {
    GameController* gc = Play();
    ASSERT_NE(gc, nullptr);
    ASSERT_TRUE(TimerController::Instance);
    EXPECT_FLOAT_EQ(gc->GetSoftMoneyAmount().amount, 25);

    // Bought with coins: an egg that hatches after the type's egg time (3 s).
    ItemSlotBehaviour* nest = Buy(0, 0);
    ASSERT_NE(nest, nullptr);
    EXPECT_FLOAT_EQ(gc->GetSoftMoneyAmount().amount, 15);
    ASSERT_TRUE(nest->Chick());
    EXPECT_TRUE(nest->Chick()->state.eggState);
    Advance(2.5);
    EXPECT_TRUE(nest->Chick()->state.eggState);
    Hatch(nest);
    EXPECT_FALSE(nest->Chick()->state.eggState);
    EXPECT_TRUE(nest->Chick()->state.processing);
    EXPECT_LT(engine.gameClock(), 3.4);

    // Lays on its 5-second countdown, through the play view's hook.
    Advance(5.2);
    ASSERT_EQ(eggs.size(), 1u);
    EXPECT_EQ(eggs[0].roomIndex, 0);
    EXPECT_EQ(eggs[0].chickIndex, 0);

    // A tap moves the countdown on by the tap boost (1 s of 5).
    const float before = nest->hatchTimer->Progress();
    nest->OnTouchEnter();
    nest->OnTouchExit(false);
    EXPECT_NEAR(nest->hatchTimer->Progress() - before, 0.2f, 1e-3f);
    EXPECT_GT(nest->Chick()->state.stressProgress, 0.f);

    // Over-tapped: stress reaches the top and the chicken roasts.
    for (int i = 0; i < 600 && nest->Chick(); ++i) {
        nest->OnTouchEnter();
        nest->OnTouchExit(false);
        Frame();
    }
    EXPECT_FALSE(nest->Chick());
    ASSERT_EQ(roasts.size(), 1u);
    EXPECT_TRUE(SlotRecord(0, 0)->IsEmpty());

    // A second chicken that tires fast: asleep once its awake time runs out.
    gc->calculatedEnergyBoost = 0.01f;  // 5 minutes -> 3 s
    nest = Buy(0, 0);
    Hatch(nest);
    nest->UpdateUI(false);
    Advance(3.5);
    ASSERT_TRUE(nest->IsChickenSleeping());
    EXPECT_FALSE(nest->Chick()->state.processing);
    const size_t eggsWhileAsleep = eggs.size();
    Advance(6);
    EXPECT_EQ(eggs.size(), eggsWhileAsleep);

    // Three taps wake it, with the wake-up reward half a second later.
    for (int i = 0; i < 3; ++i) {
        nest->OnTouchEnter();
        nest->OnTouchExit(false);
        Frame();
    }
    EXPECT_FALSE(nest->IsChickenSleeping());
    EXPECT_TRUE(nest->Chick()->state.processing);
    Advance(0.7);
    ASSERT_EQ(WakeUpRewards().size(), 1u);
    EXPECT_FLOAT_EQ(WakeUpRewards()[0], 10);

    // Upgrades by one, five and twenty-five levels.
    gc->AddMoney(MoneyValue(Currency::SOFT, 1e6f));
    gc->SetRoomIndex(0);
    auto* button = CreateObject("Multiplier")->AddComponent<NestUpgradesMultiplierButton>();
    EXPECT_EQ(ItemSlot::UPGRADE_LEVEL_INCREMENT, 1);
    nest->OnBuyUpgradePressed();
    EXPECT_EQ(nest->GetNestLevel(), 2);
    Advance(0.2);
    button->UpgradeMultiplierButtonOnClick();
    EXPECT_EQ(ItemSlot::UPGRADE_LEVEL_INCREMENT, 5);
    nest->OnBuyUpgradePressed();
    EXPECT_EQ(nest->GetNestLevel(), 7);
    Advance(0.2);
    button->UpgradeMultiplierButtonOnClick();
    EXPECT_EQ(ItemSlot::UPGRADE_LEVEL_INCREMENT, 25);
    EXPECT_EQ(gc->gameState->NestUpgradeMultiplierIndex(), 2);
    nest->OnBuyUpgradePressed();  // stops at the milestone 25 and passes a star
    EXPECT_EQ(nest->GetNestLevel(), 25);
    EXPECT_EQ(nest->GetNestStarLevel(), 1);
    Advance(0.2);
    nest->OnBuyUpgradePressed();
    EXPECT_EQ(nest->GetNestLevel(), 50);
    EXPECT_EQ(nest->GetNestStarLevel(), 2);
}

}  // namespace
}  // namespace cw::test
