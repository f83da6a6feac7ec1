/*
 * Exercises the upgrades dialog, the toggle for the upgrades view and the profit label as live
 * objects in a headless scene. A purchase runs from a row's button through the fake session, which
 * lowers the gems and recalculates the boosts into the fake context, where the economy reads them.
 * The tests then look at the texts, colours and active flags, and at the events that the screens
 * send. Changes made directly to the state need a frame or some advanced time before they appear
 * on screen.
 */
#include <gtest/gtest.h>

#include "core/content/item_database.h"
#include "core/game/game_events.h"
#include "core/game/game_services.h"
#include "core/state/content_binding.h"
#include "economy/fake_context.h"
#include "economy/game_economy.h"
#include "economy/profit_multiplier_label.h"
#include "economy/upgrade_boosts.h"
#include "economy/upgrades_view_toggle.h"
#include "engine/events.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "support/fake_session.h"
#include "support/headless.h"
#include "support/wiring.h"
#include "ui/upgrades/upgrades_dialog.h"
#include "ui/views/dialog_view.h"

namespace cw {
namespace {

// The play view as the economy's screens see it.
struct TestFloor : test::Provided<FarmFloor> {
    bool onTop = true;
    // Starts at -1 so that a test can tell "never called" from off (0) and on (1).
    int shown = -1;
    bool PlayViewOnTop() const override { return onTop; }
    float EggPileValue() const override { return 0; }
    void RemoveEggPileQuietly() override {}
    void CollectEggPileNow() override {}
    float MissionPileValue(MissionPile) const override { return 0; }
    void RemoveMissionPile(MissionPile) override {}
    void EndAllChickenTaps() override {}
    void RefreshRoomPurchaseButtons() override {}
    void CreateItemSlot(ItemSlot&, int) override {}
    void SetUpgradesViewVisible(bool on) override { shown = on; }
};

// Derives the texts and ids from the title and the index, so a row that shows the wrong upgrade is
// visible in its text.
UpgradeData Upgrade(const std::string& title, int index, int maxLevel, BoostType boost) {
    UpgradeData d;
    d.title = title;
    d.description = title + " for every chicken";
    d.sprite = "upgrade_" + std::to_string(index);
    d.maxLevel = maxLevel;
    d.dataIndex = index;
    d.boostType = boost;
    d.analyticsItemId = "up" + std::to_string(index);
    return d;
}

class UpgradesScreensTest : public test::HeadlessTest {
protected:
    UpgradesScreensTest() {
        Input::Reset();
        ViewCatalogue::Reset();
        db.upgradeTypes = {Upgrade("Juicy Eggs", 0, 10, BoostType::PROFIT),
                           Upgrade("Calm Coop", 1, 3, BoostType::STRESS),
                           Upgrade("Strong Taps", 2, 5, BoostType::TAPPOWER)};
        // A global pointer to a member of this fixture. The destructor clears it so that it does
        // not outlive db.
        ContentBinding::database = &db;
        // The items are given addresses inside db.upgradeTypes, so that vector must not grow or
        // shrink from here on.
        for (const auto& t : db.upgradeTypes) upgrades.push_back(std::make_shared<UpgradeItem>(&t));
        session.economy.SetContext(&ctx);
        gems = 100;
        // Takes the place of the game's recalculation. CalculateBoosts wants items by value, so
        // the shared ones are copied first, and just the profit part is passed on to the context.
        session.onRecalculateBoosts = [this] {
            std::vector<UpgradeItem> plain;
            for (auto& u : upgrades) plain.push_back(*u);
            ctx.profitBoost = CalculateBoosts(plain).profit;
        };

        RegisterUpgradesDialog();
        GameObject* ui = CreateObject("ViewManager");
        ui->AddComponent<Canvas>();
        ui->AddComponent<ViewManager>();
    }
    ~UpgradesScreensTest() override {
        ViewCatalogue::Reset();
        ContentBinding::database = nullptr;
    }

    // Runs one frame after Show before the rows are read. If no dialog came up the list is empty,
    // so the size checks fail before a test indexes into it.
    std::vector<UpgradeListItemBehaviour*> OpenDialog() {
        UpgradesDialog::Show();
        Frame();
        return UpgradesDialog::Instance ? UpgradesDialog::Instance->Rows()
                                        : std::vector<UpgradeListItemBehaviour*>{};
    }
    static int Filled(const UpgradeListItemBehaviour& row) {
        int n = 0;
        // A block counts as filled when its alpha and red match the row's filled colour; the other
        // channels are not compared. The comparison yields 0 or 1, which is added up.
        for (Image* b : row.blocks())
            n += b->color.a == row.blockFilledColor.a && b->color.r == row.blockFilledColor.r;
        return n;
    }

    ItemDatabase db;
    test::FakeEconomyContext ctx;
    test::FakeGameSession session;
    // This and the two references below are aliases into session, so they must be declared after
    // it. Writing to gems changes the session's own balance.
    std::vector<std::shared_ptr<UpgradeItem>>& upgrades = session.upgrades;
    GameEconomy& economy = session.economy;
    float& gems = session.gameState->hardMoneyAmount.amount;
    // The bottom menu's button and the touch trails follow the dialog.
    bool buttonPressed = false, trails = true;
    // Declared after the flags it writes to, so it is destroyed before them.
    Subscription viewShown = Subscribe<UpgradesViewShown>([this](const UpgradesViewShown& e) {
        buttonPressed = e.shown;
        trails = !e.shown;
    });
    std::vector<float> effects;
    Subscription effectShown = Subscribe<UpgradeEffectRequested>(
        [this](const UpgradeEffectRequested& e) { effects.push_back(e.completionPercent); });
};

TEST_F(UpgradesScreensTest, OpeningListsEveryUpgrade) {
    upgrades[0]->currentLevel = 3;
    auto rows = OpenDialog();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(buttonPressed);
    EXPECT_FALSE(trails);
    EXPECT_EQ(rows[0]->itemTitle->text, "Juicy Eggs");
    EXPECT_EQ(rows[0]->itemDescription->text, "Juicy Eggs for every chicken");
    EXPECT_EQ(rows[0]->itemIcon->sprite, "upgrade_0");
    // The space in front keeps a price such as 14 from matching.
    EXPECT_NE(rows[0]->itemPrice->text.find(" 4"), std::string::npos);  // 1 gem + level 3
    EXPECT_EQ(rows[0]->blocks().size(), 10u);
    EXPECT_EQ(Filled(*rows[0]), 3);
    EXPECT_EQ(rows[1]->blocks().size(), 3u);
    EXPECT_FALSE(rows[0]->itemLevelPanel->activeSelf());  // level shown only when asked

    UpgradesDialog::Hide();
    Frame();
    EXPECT_FALSE(buttonPressed);
    EXPECT_TRUE(trails);
}

TEST_F(UpgradesScreensTest, BuyingALevelPaysAndRaisesTheBoost) {
    upgrades[0]->currentLevel = 3;
    auto rows = OpenDialog();
    // Level 3 costs 4 gems, so 100 becomes 96. Level 4 gives a profit of 1 + 4 x 0.05 = 1.2, and
    // the effect reports 4 of 10 levels as 0.4.
    rows[0]->upgradeButton->Press();
    EXPECT_EQ(upgrades[0]->currentLevel, 4);
    EXPECT_EQ(gems, 96);
    EXPECT_FLOAT_EQ(ctx.profitBoost, 1.2f);
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_FLOAT_EQ(effects[0], 0.4f);
    EXPECT_EQ(Filled(*rows[0]), 4);
    EXPECT_NE(rows[0]->itemPrice->text.find(" 5"), std::string::npos);
}

TEST_F(UpgradesScreensTest, NothingIsBoughtWithoutTheGems) {
    gems = 0;
    auto rows = OpenDialog();
    // Calls the handler directly instead of pressing the button, so the refusal has to come from
    // the purchase itself and not from a disabled button.
    rows[2]->OnPurchasePressed();
    EXPECT_EQ(upgrades[2]->currentLevel, 0);
    EXPECT_TRUE(effects.empty());
}

TEST_F(UpgradesScreensTest, AMaxedUpgradeSellsNoMoreLevels) {
    upgrades[1]->currentLevel = 3;
    auto rows = OpenDialog();
    Frame();
    EXPECT_FALSE(rows[1]->upgradeButton->interactable());
    EXPECT_TRUE(rows[0]->upgradeButton->interactable());
    EXPECT_EQ(upgrades[1]->GetCurrentPrice().amount, 4);  // the price keeps growing with the level
    rows[1]->OnPurchasePressed();                         // even when called directly
    EXPECT_EQ(upgrades[1]->currentLevel, 3);
    EXPECT_EQ(gems, 100);
}

TEST_F(UpgradesScreensTest, AnUpgradeOutsideTheContentShowsNoRow) {
    // With neither a bound type nor an index inside the three upgrades there is nothing to show.
    // The row is still created, so the count stays 3, but it is inactive, and the price falls back
    // to 999999.
    upgrades[2]->type = {};
    upgrades[2]->upgradeDataIndex = 9;
    auto rows = OpenDialog();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_FALSE(rows[2]->gameObject().activeSelf());
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "item.upgradeDataIndex: 9 is invalid. Disabling this UpgradeListItem."));
    EXPECT_EQ(upgrades[2]->GetCurrentPrice().amount, 999999);
}

TEST_F(UpgradesScreensTest, AnUnboundUpgradeIsBoundFromItsIndex) {
    // Just the binding is cleared. The item keeps its index, from which the dialog finds "Calm
    // Coop" again.
    upgrades[1]->type = {};
    auto rows = OpenDialog();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Item.type null. Creating new ItemType as a failsafe."));
    EXPECT_EQ(rows[1]->itemTitle->text, "Calm Coop");
    EXPECT_TRUE(rows[1]->gameObject().activeSelf());
}

TEST_F(UpgradesScreensTest, ReopeningRebuildsTheRows) {
    OpenDialog();
    UpgradesDialog::Hide();
    Frame();
    // The list changes while the dialog is closed, so two rows afterwards show that they were
    // built anew and not kept from the first opening.
    upgrades.pop_back();
    auto rows = OpenDialog();
    EXPECT_EQ(rows.size(), 2u);
}

TEST_F(UpgradesScreensTest, ToggleSwitchesTheUpgradesView) {
    GameObject* o = CreateObject("UpgradesToggle");
    auto* toggle = o->AddComponent<Toggle>();
    auto* icon = CreateObject("Icon", o)->AddComponent<Image>();
    auto* view = o->AddComponent<UpgradesViewToggle>();
    view->toggle = toggle;
    view->iconImage = icon;
    view->normalSprite = "farm";
    view->upgradesSprite = "upgrades";
    Frame();

    toggle->SetIsOn(false);  // no play view: nothing happens
    // Created after the first switch on purpose: until here no floor exists for the toggle to act
    // on.
    TestFloor floor;
    int& shown = floor.shown;
    toggle->SetIsOn(true);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(icon->sprite, "upgrades");
    toggle->SetIsOn(false);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(icon->sprite, "farm");
    // Disabling the component also locks the toggle it controls, not just its own reaction to it.
    view->SetEnabled(false);
    EXPECT_FALSE(toggle->interactable());
}

class ProfitLabelTest : public UpgradesScreensTest {
protected:
    ProfitLabelTest() {
        GameObject* o = CreateObject("ProfitLabel");
        label = o->AddComponent<ProfitMultiplierLabelBehaviour>();
        label->profitMultiplierPanel = CreateObject("Panel", o);
        // The text sits on the panel object itself, so hiding the panel hides the number too.
        label->profitMultiplierText = label->profitMultiplierPanel->AddComponent<Text>();
        label->profitBoostParticleObject = CreateObject("Particles", o);
    }
    ProfitMultiplierLabelBehaviour* label;
    // Present for the whole test and on top by default; onTop lets a test cover the play view.
    TestFloor floor;
    bool& onTop = floor.onTop;
    bool boostActive = false;
    Subscription boostShown =
        Subscribe<ProfitBoostShown>([this](const ProfitBoostShown& e) { boostActive = e.active; });
};

TEST_F(ProfitLabelTest, ShowsThePrestigeMultiplier) {
    ctx.prestigeBalance = 20;
    Frame();
    EXPECT_TRUE(label->profitMultiplierPanel->activeSelf());
    // 1 + 20 x 0.1 is 3, and a whole number is shown without decimals.
    EXPECT_EQ(label->profitMultiplierText->text, "x3");
    EXPECT_FALSE(boostActive);
    ctx.prestigeBalance = 5;
    // The label looks at the multiplier at intervals, so a change shows after its next check, and
    // 0.15 seconds is long enough for one.
    Advance(0.15);
    EXPECT_EQ(label->profitMultiplierText->text, "x1.5");
    // The multiplier is above 1, but it comes from prestige, which is not a temporary boost, so
    // there is no glow.
    EXPECT_FALSE(label->profitBoostParticleObject->activeSelf());
}

TEST_F(ProfitLabelTest, HidesBelowOnePointOne) {
    // 1.04 is a real boost but still under the 1.1 needed for the panel to appear.
    ctx.profitBoost = 1.04f;
    Frame();
    EXPECT_FALSE(label->profitMultiplierPanel->activeSelf());
    EXPECT_FALSE(label->profitBoostParticleObject->activeSelf());
}

TEST_F(ProfitLabelTest, GlowsWhileATemporaryBoostRuns) {
    economy.StartTemporaryAbilityProfitBoost(2);
    Frame();
    EXPECT_EQ(label->profitMultiplierText->text, "x2");
    EXPECT_TRUE(boostActive);
    EXPECT_TRUE(label->profitBoostParticleObject->activeSelf());
    // The boost still runs here, yet the particles go off: they need both a running boost and the
    // play view on top.
    onTop = false;
    Advance(0.15);
    EXPECT_FALSE(label->profitBoostParticleObject->activeSelf());
    economy.EndTemporaryAbilityProfitBoost();
    // Putting the view back on top rules out a covered view as the reason why the boost is then
    // reported as inactive.
    onTop = true;
    Advance(0.15);
    EXPECT_FALSE(boostActive);
}

TEST_F(ProfitLabelTest, ASecondStartOnlyWarns) {
    // The first frame starts the check, so the explicit call below is already the second start. It
    // warns and does nothing else that is visible here.
    Frame();
    EXPECT_TRUE(label->checking());
    label->StartChecking();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "CheckProfitMultiplier already running!"));
}

}  // namespace
}  // namespace cw
