// The chicken shop dialog, the better-chicken offer and touches on a nest.
#include "engine/ui/rect_transform.h"
#include "farm/shop/select_egg_dialog.h"
#include "farm_fixture.h"
#include "ui/views/view_manager.h"

namespace cw::test {
namespace {

class ShopTest : public FarmTest {};

TEST_F(ShopTest, TheShopOffersTheBestAffordableChickenAndSellsIt) {
    GameController* gc = Play();
    GameObject* ui = CreateObject("ViewManager");
    ui->AddComponent<ViewManager>();
    ItemSlotBehaviour* n = BuildNest(0);
    Frame();
    Advance(0.3);  // the start-up tap cooldown
    n->OnPlusButtonPressed();
    Frame();
    ASSERT_TRUE(SelectEggDialog::IsOpen());
    SelectEggDialog* d = SelectEggDialog::Instance;
    ASSERT_EQ(d->rows().size(), gc->GetAvailableChicks().size());
    // 25 coins and a nest without stars: only type 0 is open to this nest.
    EXPECT_EQ(d->bestRowIndex(), 0);
    EXPECT_TRUE(d->rows()[1]->locked);
    EXPECT_TRUE(d->rows()[3]->lockedInThisRoom);
    EXPECT_FALSE(d->rows()[1]->CanBuy());
    d->rows()[1]->OnPurchasePressed();  // refused
    EXPECT_TRUE(SlotRecord(0, 0)->IsEmpty());
    d->rows()[0]->OnPurchasePressed();
    Frame();
    EXPECT_FALSE(SelectEggDialog::IsOpen());
    EXPECT_FALSE(SlotRecord(0, 0)->IsEmpty());
    EXPECT_FLOAT_EQ(gc->GetSoftMoneyAmount().amount, 15);
}

// A plus press the nest cannot take at once (the interface cooldown) is not lost: the
// shop opens when the cooldown ends.
TEST_F(ShopTest, APlusPressInTheCooldownIsServedWhenItEnds) {
    Play();
    GameObject* ui = CreateObject("ViewManager");
    ui->AddComponent<ViewManager>();
    ItemSlotBehaviour* n = BuildNest(0);
    Frame();
    n->OnPlusButtonPressed();  // still in the start-up cooldown
    n->OnPlusButtonPressed();  // a second press is the same press
    Frame();
    EXPECT_FALSE(SelectEggDialog::IsOpen());
    Advance(0.3);
    ASSERT_TRUE(SelectEggDialog::IsOpen());
}

TEST_F(ShopTest, TheShopOpensAtTheSameScrollEveryTimeWithoutAGapAtTheTop) {
    GameController* gc = Play();
    GameObject* ui = CreateObject("ViewManager");
    ui->AddComponent<ViewManager>();
    ItemSlotBehaviour* n = BuildNest(0);
    Frame();
    Advance(0.3);
    std::vector<float> scrolls;
    for (int i = 0; i < 3; ++i) {
        n->OnPlusButtonPressed();
        Frame();
        ASSERT_TRUE(SelectEggDialog::IsOpen());
        SelectEggDialog* d = SelectEggDialog::Instance;
        EXPECT_EQ(d->rows().size(), gc->GetAvailableChicks().size());
        scrolls.push_back(d->contentPanel->anchoredPosition.y);
        SelectEggDialog::Hide();
        Advance(0.6);
    }
    EXPECT_GE(scrolls[0], 0.f);  // the best row (the first) starts at the top
    EXPECT_FLOAT_EQ(scrolls[1], scrolls[0]);
    EXPECT_FLOAT_EQ(scrolls[2], scrolls[0]);
}

TEST_F(ShopTest, TheBetterChickenOfferNeedsTheCoins) {
    GameController* gc = Play();
    gc->gameState->reachedUpgradeBuyButton = true;
    ItemSlotBehaviour* n = Buy(0, 0);
    Hatch(n);
    SlotRecord(0, 0)->starLevel = 1;
    n->SetUpgradeControlsVisible(true);
    EXPECT_TRUE(n->showingBuyNewChickenButton);
    const float coins = gc->GetSoftMoneyAmount().amount;  // 15, a type-1 chicken costs more
    n->OnBuyUpgradePressed();
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "ItemSlotBehaviour.OnReplaceChickenPressed: Can't afford it."));
    EXPECT_FLOAT_EQ(gc->GetSoftMoneyAmount().amount, coins);
    EXPECT_EQ(n->Chick()->chickDataIndex, 0);
    EXPECT_TRUE(roasts.empty());

    gc->AddMoney(MoneyValue(Currency::SOFT, 1000));
    Advance(0.2);
    n->OnBuyUpgradePressed();
    Frame();
    ASSERT_EQ(roasts.size(), 1u);  // the old chicken leaves a roast
    EXPECT_EQ(SlotRecord(0, 0)->item()->chickDataIndex, 1);
    EXPECT_EQ(SlotRecord(0, 0)->starLevel, 1);
    EXPECT_TRUE(gc->gameState->upgradeBuyButtonEggPurchased);
}

TEST_F(ShopTest, EachFingerTapsAndTheLastOneUpEndsTheHold) {
    Play();
    ItemSlotBehaviour* n = Buy(0, 0);
    Hatch(n);
    PointerEventData a, b;
    a.pointerId = 0;
    b.pointerId = 1;
    const float before = n->hatchTimer->Progress();
    n->OnPointerDown(a);
    n->OnPointerDown(b);
    EXPECT_NEAR(n->hatchTimer->Progress() - before, 0.4f, 0.01f);
    n->OnPointerUp(a);
    EXPECT_TRUE(n->touchDown);
    n->OnPointerUp(a);  // a finger that is not down changes nothing
    EXPECT_TRUE(n->touchDown);
    n->OnPointerUp(b);
    EXPECT_FALSE(n->touchDown);
}

}  // namespace
}  // namespace cw::test
