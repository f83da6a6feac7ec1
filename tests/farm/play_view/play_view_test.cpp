/*
 * Drives the farm's main view as a player would and checks what becomes of it: room grids, menus,
 * egg sales, buying, roasting, the back key and a restart from a save. Most tests start the real
 * scene through the fixture, act on the view or its buttons, let game time pass and then read the
 * view, the pile, the counters or the events sent. The goal tooltip rules are mostly tested
 * without a scene, as a function from an input record to a decision. Several values are
 * class-wide, so a test that changes one has to put it back.
 */
#include "engine/ui/input.h"
#include "engine/ui/selectable.h"
#include "farm/play_view/play_fixture.h"
#include "support/wiring.h"
#include "ui/views/exit_game_dialog.h"

namespace cw::test {

// Sees each egg the play view drops and where it appears: a nest host on top of the play
// view that passes everything on.
struct EggSpawnWatch : Provided<NestHost> {
    // Bound when the watch is created, so Play must have run first; a watch made earlier would
    // have no view to pass calls to.
    NestHost& view = *PlayView::Instance;
    std::vector<Vec3> laidAt;
    bool IsRoomUnlocked(int r) const override { return view.IsRoomUnlocked(r); }
    bool PlayViewHidden() const override { return view.PlayViewHidden(); }
    bool UpgradesViewVisible() const override { return view.UpgradesViewVisible(); }
    void RegisterItemTap() override { view.RegisterItemTap(); }
    void SpawnPhysEgg(const LaidEgg& e) override {
        // The view has to drop the egg first: only then is the last entry of physEggs the new egg,
        // whose position is noted before it falls.
        view.SpawnPhysEgg(e);
        laidAt.push_back(PlayView::physEggs.back()->gameObject().position());
    }
    void SpawnRoast(const RoastRequest& r) override { view.SpawnRoast(r); }
    std::vector<std::string> NestSprites() const override { return view.NestSprites(); }
    const Template* NestLevelUpParticlePrefab() const override { return view.NestLevelUpParticlePrefab(); }
    void SetNextEmptySlotTooltip() override { view.SetNextEmptySlotTooltip(); }
    void UpdateCurrentRoomItemSlotsUI() override { view.UpdateCurrentRoomItemSlotsUI(); }
};

TEST_F(PlayTest, BuildsSevenGridsOfNineNestsAndShowsTheCurrentRoom) {
    GameController* gc = Play();
    ASSERT_NE(View(), nullptr);
    ASSERT_EQ(View()->slotGrids.size(), 7u);
    for (int r = 0; r < 7; ++r) EXPECT_EQ(View()->GetSlotGrid(r)->GetItemSlotBehaviours().size(), 9u) << r;
    // The current grid must be the very object kept for room 0, not merely one with equal
    // contents.
    EXPECT_EQ(View()->grid.get(), View()->GetSlotGrid(0));
    EXPECT_EQ(View()->CurrentRoom(), gc->GetRoom(0));
    EXPECT_TRUE(PlayView::IsOnTop());
}

}  // namespace cw::test

#include "core/money/counting_money_value_label.h"
#include "farm/play_view/block_bar_behaviour.h"
#include "farm/play_view/goal_tooltip.h"
#include "farm/play_view/sell_all_button_behaviour.h"
#include "ui/hud/top_menu.h"

namespace cw::test {

TEST_F(PlayTest, FuriousTappingHidesTheMenusUntilASecondWithoutTaps) {
    Play();
    std::vector<bool> shown;
    Subscription menus = Subscribe<MenusShown>([&](const MenusShown& e) { shown.push_back(e.show); });
    // Ten taps in 1.5 s: 400 taps per minute.
    for (int i = 0; i < 10; ++i) {
        View()->RegisterItemTap();
        // Ten taps have nine gaps between them, so 1.5 / 9 s each puts 1.5 s between the first and
        // the last: 10 / 1.5 x 60 = 400 a minute. The last pass adds one more gap after the final
        // tap.
        Advance(1.5 / 9);
    }
    View()->ProcessTapRate();
    ASSERT_EQ(shown, std::vector<bool>{false});
    // About 0.67 s since the last tap, the trailing gap included: under a second, so the menus
    // stay hidden and no second event is sent.
    Advance(0.5);
    View()->ProcessTapRate();
    EXPECT_EQ(shown.size(), 1u);
    // Now about 1.27 s without a tap: the menus come back and the list of taps is emptied. The
    // lifetime count keeps all ten.
    Advance(0.6);
    View()->ProcessTapRate();
    EXPECT_EQ(shown, (std::vector<bool>{false, true}));
    EXPECT_TRUE(View()->taps.empty());
    EXPECT_EQ(GameController::Instance->gameState->statistics.lifetimeTaps, 10);
}

TEST_F(PlayTest, SlowTappingKeepsTheMenus) {
    Play();
    int calls = 0;
    Subscription menus = Subscribe<MenusShown>([&](const MenusShown&) { ++calls; });
    for (int i = 0; i < 12; ++i) {
        View()->RegisterItemTap();
        Advance(0.25);  // 240 taps per minute
        View()->ProcessTapRate();
    }
    EXPECT_EQ(calls, 0);
    // Twelve taps were registered but only the latest ten are kept for measuring the rate.
    EXPECT_EQ(View()->taps.size(), 10u);
}

TEST_F(PlayTest, SellingCountsRoastsTowardsEggSalesAndAnEmptyPileOnlyStartsTheCooldown) {
    GameController* gc = Play();
    int sales = 0, kitchenChecks = 0;
    Subscription sold = Subscribe<EggPileSold>([&](const EggPileSold& e) { sales += e.eggCount; });
    Subscription kitchens =
        Subscribe<KitchenSpecialCheckDue>([&](const KitchenSpecialCheckDue&) { ++kitchenChecks; });
    // With nothing on the pile the press sells nothing, yet it still asks for the kitchen check
    // and puts the tabs on cooldown.
    PlayView::OnCollectPilePressed();
    EXPECT_EQ(sales, 0);
    EXPECT_EQ(kitchenChecks, 1);
    EXPECT_TRUE(gc->uiTabsOnCooldown());
    for (int i = 0; i < 20; ++i) Lay();
    for (int i = 0; i < 2; ++i) EggPile::SpawnRoast(gc->GetChickData(0), nullptr, 0, "Default", false);
    Advance(0.3);
    PlayView::OnCollectPilePressed();
    // The sale event counts 20 eggs and 2 roasts together, while the lifetime statistic counts the
    // eggs alone.
    EXPECT_EQ(sales, 22);
    EXPECT_EQ(gc->gameState->statistics.lifetimeEggsSold, 20);
}

TEST_F(PlayTest, TheUpgradesViewBlocksThePlainSaleButNotTheSellButton) {
    Play();
    for (int i = 0; i < 3; ++i) Lay();
    View()->ToggleUpgradesView(true);
    ASSERT_TRUE(PlayView::upgradesViewVisible);
    for (ItemSlotBehaviour* n : View()->grid->GetItemSlotBehaviours()) EXPECT_TRUE(n->upgradeControlsVisible);
    const float before = Coins();
    // The plain sale is refused while the upgrades view is up, so all three eggs stay on the pile
    // for the button to sell below.
    PlayView::OnCollectPilePressed();
    EXPECT_TRUE(log.Contains("OnCollectPilePressed ignored due to _upgradesViewVisible = true."));
    EXPECT_EQ(EggPile::Count(), 3);
    GameObject* button = engine.FindWithTag(SellAllButtonBehaviour::TAG);
    ASSERT_NE(button, nullptr);
    Advance(0.5);  // the button becomes usable once the pile is worth something
    // The click goes through the button itself, which gets past the check that stopped the direct
    // call. Three eggs worth 1 each bring 3 coins.
    EXPECT_TRUE(ExecuteEvents::PointerClick(button));
    EXPECT_EQ(EggPile::Count(), 0);
    EXPECT_FLOAT_EQ(Coins(), before + 3);
}

TEST_F(PlayTest, TheSellButtonCountsThePileOrTheMissionReward) {
    GameController* gc = Play();
    auto* sab = engine.FindWithTag(SellAllButtonBehaviour::TAG)->GetComponent<SellAllButtonBehaviour>();
    auto* button = sab->button.get();
    Advance(0.3);
    EXPECT_EQ(sab->shownValue(), 0);
    EXPECT_FALSE(button->interactable());
    for (int i = 0; i < 5; ++i) Lay();
    // The button's value is refreshed as time passes, not at the moment an egg lands, so each
    // change to the pile or the mission needs a short wait before it is read.
    Advance(0.3);
    EXPECT_EQ(sab->shownValue(), 5);
    EXPECT_TRUE(button->interactable());
    FakeMissions missions;
    missions.overlay = true;
    Advance(0.3);
    // With a mission open the same five eggs are shown as the mission's reward: their value times
    // the factor, plus a fixed base.
    EXPECT_EQ(sab->shownValue(), 5 * gc->economy.missionBaseRewardFactor + gc->economy.missionBaseValue);
    // A mission's pile is not sold by the button.
    sab->OnSellAllPressed();
    EXPECT_EQ(EggPile::Count(), 5);
}

TEST_F(PlayTest, ALockedRoomShowsItsOverlayAndHidesItsEggs) {
    GameController* gc = Play();
    Room* r = gc->GetRoom(2);
    ASSERT_FALSE(r->unlocked);
    // The controller's room index and the room on show are set by separate calls; a test that
    // changes rooms has to make both.
    gc->SetRoomIndex(2);
    View()->ShowRoom(r);
    EXPECT_TRUE(View()->lockedRoomOverlay->activeSelf());
    EXPECT_EQ(View()->lockedRoomTitle->text, r->title);
    EXPECT_FALSE(View()->upgradesToggle->interactable());
    EXPECT_EQ(View()->grid.get(), View()->GetSlotGrid(2));
    EXPECT_FALSE(View()->GetSlotGrid(0)->GetItemSlotBehaviours()[0]->slotParent->activeSelf());
    // A null room must be reported in the log rather than crash the view.
    View()->ShowRoom(nullptr);
    EXPECT_TRUE(log.Contains("ERROR: toRoom null. SHOULD NEVER HAPPEN! GAMESTATE CORRUPTED?"));
}

TEST_F(PlayTest, ABoughtChickenGetsAFreshNestAndLaysIntoThePile) {
    GameController* gc = Play();
    ASSERT_FALSE(Nest(4)->HasChickenInNest());
    const float coins = Coins();
    // Sees each egg the play view drops, where it appears.
    EggSpawnWatch watching;
    std::vector<Vec3>& laidAt = watching.laidAt;
    // The chosen slot is set to the same nest that is passed to the call, as in the other tests
    // that buy a chicken.
    gc->slotIndex = 4;
    gc->OnSpawnChickItem(0, 0, 4);
    Frame();
    ItemSlotBehaviour* nest = Nest(4);

    ASSERT_NE(nest, nullptr);
    EXPECT_LT(Coins(), coins);
    ASSERT_TRUE(nest->HasChickenInNest());
    // Hatched after 3 s, it lays at about 8 s and 13 s, so 14 s leaves room for two eggs; the
    // check asks for one at least.
    Advance(14);  // hatch (3 s) and a couple of lays (5 s each)
    EXPECT_GE(EggPile::Count(), 1);
    PhysEggBehaviour* egg = PlayView::physEggs.front().get();
    EXPECT_EQ(egg->ChickIndex(), 0);
    EXPECT_EQ(egg->RoomIndex(), 0);
    // It drops from the nest's spot on screen (the middle nest, a little below the centre).
    ASSERT_FALSE(laidAt.empty());
    // Nest 4 is the middle of the three by three grid, hence x = 0; the height has a wider margin.
    EXPECT_NEAR(laidAt[0].x, 0, 0.01f);
    EXPECT_NEAR(laidAt[0].y, -0.2f, 0.5f);
}

TEST_F(PlayTest, TheTopCountersFollowTheBalances) {
    GameController* gc = Play();
    ASSERT_NE(TopMenu::instance, nullptr);
    // The label counts towards a new balance instead of jumping, so it gets a second to arrive
    // before its text is compared.
    Advance(1.0);
    EXPECT_EQ(TopMenu::instance->softMoneyLabel->LastTextComponentValue(),
              MoneyValue(Currency::SOFT, Coins()).ToString());
    gc->AddMoney(MoneyValue(Currency::HARD, 7));
    // Set before any frame has run since the money was added, so the label cannot have begun to
    // count towards 7.
    TopMenu::moneyLabelUpdatePaused = true;
    Advance(1.0);
    EXPECT_NE(TopMenu::instance->hardMoneyLabel->LastTextComponentValue(),
              MoneyValue(Currency::HARD, 7).ToString());
    // Once released, the label catches up with the balance it missed. The flag is class-wide, so
    // leaving it set would freeze the counters for later tests too.
    TopMenu::moneyLabelUpdatePaused = false;
    Advance(1.0);
    EXPECT_EQ(TopMenu::instance->hardMoneyLabel->LastTextComponentValue(),
              MoneyValue(Currency::HARD, 7).ToString());
}

// ---------------------------------------------------------------- goal tooltip decisions

GoalTooltipInput EarlyGame() {
    GoalTooltipInput in;
    in.startTutorialComplete = true;
    in.playViewOnTop = true;
    in.currentRoomUnlocked = true;
    in.roomChickenCount = 1;
    in.firstChickenPrice = 10;
    in.nextEmptyNestExists = true;
    return in;
}

// The sell reminder needs at least five entries on the pile and a pile that closes the gap to the
// price: 8 + 3 = 11 reaches 10, while 8 + 1 = 9 does not. Four entries fail even when worth 30.
// With 12 coins in hand the goal turns to buying.
TEST(GoalTooltip, EarlyHints) {
    struct Case {
        const char* name;
        float coins;
        int pileEntries;
        float pileValue;
        int chickens;
        const char* text;
        TooltipTarget target;
    } cases[] = {
        {"pile worth enough to reach 10 coins", 8, 5, 3, 1, "Reminder: sell eggs", TooltipTarget::SellButton},
        {"pile too small to matter", 8, 5, 1, 1, "Goal: earn coins", TooltipTarget::None},
        {"four entries are not a pile", 8, 4, 30, 1, "Goal: earn coins", TooltipTarget::None},
        {"enough for a chicken", 12, 0, 0, 1, "Goal: buy more chickens", TooltipTarget::NextEmptyNest},
    };
    for (const auto& c : cases) {
        GoalTooltipInput in = EarlyGame();
        in.coins = c.coins;
        in.pileEntries = c.pileEntries;
        in.pileValue = c.pileValue;
        in.roomChickenCount = c.chickens;
        GoalTooltipDecision d = DecideGoalTooltip(in);
        EXPECT_TRUE(d.visible) << c.name;
        EXPECT_EQ(d.text, c.text) << c.name;
        EXPECT_EQ(d.target, c.target) << c.name;
    }
}

TEST(GoalTooltip, NineChickensNeverShowTheBuyGoalAndSwitchTheHintsOff) {
    GoalTooltipInput in = EarlyGame();
    in.coins = 500;
    in.roomChickenCount = 9;
    GoalTooltipDecision d = DecideGoalTooltip(in);
    EXPECT_NE(d.text, "Goal: buy more chickens");
    EXPECT_TRUE(d.noMoreBuyMoreChickensTooltip);
    EXPECT_TRUE(d.noMoreSellEggsTooltip);
    // The decision keeps nothing between calls: the caller has to feed the flag back in. Once it
    // is set, dropping to three chickens with 500 coins does not bring the buy goal back.
    in.noMoreBuyMoreChickensTooltip = d.noMoreBuyMoreChickensTooltip;
    in.roomChickenCount = 3;
    EXPECT_NE(DecideGoalTooltip(in).text, "Goal: buy more chickens");
}

TEST(GoalTooltip, LaterGoalsAndTheEnd) {
    GoalTooltipInput nest = EarlyGame();
    nest.upgradeBuyButtonTutorialComplete = false;
    nest.noMoreBuyMoreChickensTooltip = true;
    nest.nestUpgradesTutorialComplete = true;
    nest.reachedNestUpgrades = true;
    nest.coins = 400;
    nest.bestNestNextStarCost = 326;
    // 400 coins cover the 326 for the next star, so the tip points at the toggle that opens the
    // upgrades.
    EXPECT_EQ(DecideGoalTooltip(nest).target, TooltipTarget::UpgradesToggle);
    nest.coins = 300;
    nest.pileValue = 30;
    // 300 coins are too few, but with the 30 on the pile they make 330, enough for the star, so
    // selling comes first.
    EXPECT_EQ(DecideGoalTooltip(nest).text, "Reminder: sell eggs");
    nest.upgradesViewVisible = true;
    nest.coins = 100;
    // Inside the upgrades view, 100 coins and a pile of 30 fall short of 326, so the tip names the
    // goal and points at the best nest instead.
    GoalTooltipDecision inView = DecideGoalTooltip(nest);
    EXPECT_EQ(inView.text, "Goal: nest level 25");
    EXPECT_EQ(inView.target, TooltipTarget::BestNest);

    GoalTooltipInput room = EarlyGame();
    room.newEggTutorialComplete = room.reachedRoomBrowser = room.roomBrowserExists = true;
    room.upgradeBuyButtonTutorialComplete = true;
    room.room1SoftPrice = 10000;
    room.coins = 20000;
    // 20000 coins cover the room's price of 10000, so the tip leads to the room browser.
    GoalTooltipDecision d = DecideGoalTooltip(room);
    EXPECT_EQ(d.text, "Goal: new room");
    EXPECT_EQ(d.target, TooltipTarget::RoomBrowserNext);
    room.roomIndex = 3;
    EXPECT_TRUE(DecideGoalTooltip(room).mirrored);
    room.coins = 10;
    room.pileValue = 10;
    // 10 coins and a pile of 10 are nowhere near the price, so the tip drops its text.
    EXPECT_TRUE(DecideGoalTooltip(room).textHidden);

    room.upgradeBuyButtonEggPurchased = true;
    room.room1Unlocked = true;
    // With the egg bought and room 1 unlocked the tooltip has done its work: it is hidden,
    // switched off for good and asks for the milestone to be recorded.
    GoalTooltipDecision end = DecideGoalTooltip(room);
    EXPECT_TRUE(end.neverShowAgain);
    EXPECT_TRUE(end.setReachedFirstRoomPurchase);
    EXPECT_FALSE(end.visible);

    GoalTooltipInput mission = EarlyGame();
    mission.missionOverlayOpen = true;
    // An open mission hides the tip although the early game would otherwise show one.
    EXPECT_FALSE(DecideGoalTooltip(mission).visible);
}

TEST_F(PlayTest, TheLiveTooltipPointsAtTheSellButton) {
    GameController* gc = Play();
    gc->gameState->softMoneyAmount.amount = 8;
    for (int i = 0; i < 5; ++i) Lay(0, 0);
    // 8 coins and five white eggs make 13, the same situation as the first row of the table above,
    // now read from the live game. The tip must aim at the real sell button, found by its tag.
    View()->ProcessToolTip();
    EXPECT_EQ(View()->lastTooltip.text, "Reminder: sell eggs");
    EXPECT_TRUE(View()->tooltip->visible());
    EXPECT_EQ(View()->tooltip->target(), engine.FindWithTag(SellAllButtonBehaviour::TAG));
}

// ---------------------------------------------------------------- block bar

TEST_F(PlayTest, BlockBarsFillInLayersOfColour) {
    auto* bar = CreateObject("Bar")->AddComponent<BlockBarBehaviour>();
    EnsureRect(bar->gameObject());
    bar->SetNumBlocksFilled(3);
    ASSERT_EQ(bar->blocks().size(), 5u);
    EXPECT_EQ(bar->blocks()[2].color, bar->blockColorByLevel[0]);
    // The last filled block, index 2 of three filled, stands out by size; the one after it has the
    // empty colour.
    EXPECT_TRUE(bar->blocks()[2].enlarged);
    EXPECT_EQ(bar->blocks()[3].color, bar->blockColorEmpty);
    bar->SetNumBlocksFilled(99);
    // A count beyond the end is cut to the number of blocks, here 5.
    EXPECT_EQ(bar->numBlocksFilled, 5);

    bar->totalNumberOfStackedBlockLevels = 3;
    bar->SetNumBlocksTotal(15);
    // The total counts all layers: 15 over 3 stacked levels gives 5 blocks on screen.
    EXPECT_EQ(bar->NumBlocksTotal(), 5);
    bar->SetNumBlocksFilled(7);  // one full layer and two of the next
    // 7 fills all five blocks once and goes over the first two again, so blocks 0 and 1 carry the
    // second colour and block 2 still has the first.
    EXPECT_EQ(bar->blocks()[1].color, bar->blockColorByLevel[1]);
    EXPECT_EQ(bar->blocks()[2].color, bar->blockColorByLevel[0]);
    bar->SetNumBlocksFilled(99);
    // The limit is now all layers together, 3 x 5 = 15, not the 5 blocks that can be seen.
    EXPECT_EQ(bar->numBlocksFilled, 15);
    // 16 does not divide evenly over 3 levels; the remainder of 1 is written to the log.
    bar->SetNumBlocksTotal(16);
    EXPECT_TRUE(log.Contains("NumBlocksTotal: value % totalNumberOfStackedBlockLevels > 0: 1."));
}

}  // namespace cw::test

#include "core/state/farm_records.h"
#include "farm/nest/item_slot_behaviour.h"

namespace cw::test {

TEST_F(PlayTest, TheLevelMultiplierButtonComesWithTheUpgradeCardsOfAnUnlockedRoom) {
    GameController* gc = Play();
    GameObject* mult = View()->nestUpgradesMultiplierButton.get();
    ASSERT_NE(mult, nullptr);
    EXPECT_FALSE(mult->activeInHierarchy());
    View()->ToggleUpgradesView(true);
    EXPECT_TRUE(mult->activeInHierarchy());
    EXPECT_EQ(mult->GetComponentInChildren<Text>()->text, "1x");
    EXPECT_TRUE(ExecuteEvents::PointerClick(mult));
    EXPECT_EQ(mult->GetComponentInChildren<Text>()->text, "5x");
    EXPECT_EQ(ItemSlot::UPGRADE_LEVEL_INCREMENT, 5);
    // A locked room has no nests to upgrade; leaving the view takes the button away too.
    gc->SetRoomIndex(2);
    View()->ShowRoom(gc->GetRoom(2));
    EXPECT_FALSE(mult->activeSelf());
    gc->SetRoomIndex(0);
    View()->ShowRoom(gc->GetRoom(0));
    // The upgrades view stayed on throughout, so coming back to an unlocked room brings the button
    // back without another toggle.
    EXPECT_TRUE(mult->activeSelf());
    View()->ToggleUpgradesView(false);
    EXPECT_FALSE(mult->activeSelf());
    // The step is class-wide and outlives the test; left at 5 it would change the upgrades of
    // later tests.
    ItemSlot::UPGRADE_LEVEL_INCREMENT = 1;
}

TEST_F(PlayTest, AnEmptyNestIsDimmedButItsBuyButtonIsNot) {
    Play();
    Advance(4);
    ItemSlotBehaviour* empty = nullptr;
    for (ItemSlotBehaviour* n : View()->grid->GetItemSlotBehaviours())
        if (n->IsEmptySlot()) empty = n;
    ASSERT_NE(empty, nullptr);
    Button* plus = empty->plusButton.get();
    ASSERT_TRUE(plus->gameObject().activeInHierarchy());
    Image* nestPic = empty->slotParent->FindChild("Nest")->GetComponent<Image>();
    EXPECT_LT(nestPic->EffectiveAlpha(), 0.9f);
    EXPECT_FLOAT_EQ(plus->GetComponent<Image>()->EffectiveAlpha(), 1.f);
    // Both the button and the plus sign on it are checked: neither may take on the dimming of the
    // nest they belong to.
    EXPECT_FLOAT_EQ(plus->gameObject().FindChild("Plus")->GetComponent<Image>()->EffectiveAlpha(), 1.f);
}

// ---------------------------------------------------------------- the start of a session

// Setting up a saved farm gives every awake chicken one silent tap (it starts its lay
// countdown) and no more; eggs and sleepers get none.
TEST_F(PlayTest, AStartTapsEachAwakeChickenOnce) {
    // 9 fills every nest of the room, so only the cases of 1 and 5 have space for the extra
    // sleeper.
    for (int awake : {1, 5, 9}) {
        SCOPED_TRACE(awake);
        GameController* gc = Play();
        // Enough money that no purchase fails for lack of coins, whatever price the later chickens
        // have.
        gc->gameState->softMoneyAmount.amount += 1e6f;
        for (int i = 0; i < awake; ++i) {
            gc->slotIndex = i;
            gc->OnSpawnChickItem(0, 0, i);
        }
        Advance(5);  // hatched
        // One more nest sleeps: a sleeper is not tapped at the start.
        if (awake < 9) {
            gc->slotIndex = awake;
            gc->OnSpawnChickItem(0, 0, awake);
            Advance(5);
            Nest(awake)->SetSleeping(true);
        }
        ASSERT_TRUE(gc->SaveGameState());
        // Read after the save and before the reset, so the difference below holds only the taps
        // made by the new start.
        const long long before = gc->gameState->statistics.lifetimeTaps;

        Reset();
        GameController* next = Play();
        ASSERT_NE(next, nullptr);
        Frame();
        // The sleeper is saved along with the others, so a start that tapped it too would give
        // awake + 1.
        EXPECT_EQ(next->gameState->statistics.lifetimeTaps - before, awake);
        Reset();
    }
}

// Missions hide the farm by moving the play view far aside; the nests go with it, but
// their eggs must still fall onto the room's pile where the player will see them.
TEST_F(PlayTest, EggsLaidWhileTheViewIsHiddenFallOntoThePile) {
    GameController* gc = Play();
    gc->gameState->softMoneyAmount.amount += 1000;
    EggSpawnWatch watch;
    std::vector<Vec3>& laidAt = watch.laidAt;
    gc->slotIndex = 3;
    gc->OnSpawnChickItem(0, 0, 3);
    // Bought at 0 s, it hatches at 3 s and lays at about 8 s; the next egg is due at 13 s, so
    // exactly one has dropped.
    Advance(9);  // hatched and laid once on screen
    ASSERT_EQ(laidAt.size(), 1u);
    const Vec3 first = laidAt[0];
    EXPECT_NEAR(first.x, -3, 0.1f);  // under the left nest of the middle row

    // A chicken bought now lays its first egg while the view is hidden.
    gc->slotIndex = 5;
    gc->OnSpawnChickItem(0, 0, 5);
    View()->MakeVisible(false);
    ASSERT_GT(std::abs(Nest(3)->LayingPoint().x), 20.f);  // the nests stand far off screen
    // While hidden, nest 3 lays at about 13 s and 18 s, and the new chicken in nest 5, bought at 9
    // s, at about 17 s. With the first egg that makes at least three.
    Advance(12);
    ASSERT_GE(laidAt.size(), 3u);
    for (size_t i = 1; i < laidAt.size(); ++i) {
        EXPECT_LT(std::abs(laidAt[i].x), 4.5f) << i;
        // An egg at nearly the same x comes from nest 3 again and must start at the height it had
        // on screen, so hiding the view leaves the drop point unmoved.
        if (std::abs(laidAt[i].x - first.x) < 0.5f) EXPECT_NEAR(laidAt[i].y, first.y, 0.01f) << i;
    }
    View()->MakeVisible(true);
    // Time for the last eggs to fall before their resting places are checked: within the room's
    // width, near the floor and visible.
    Advance(3);
    for (auto& h : PlayView::physEggs) {
        const Vec3 p = h->gameObject().position();
        EXPECT_LT(std::abs(p.x), 4.5f);
        EXPECT_LT(p.y, FarmScene::kFloorY + 1.f);
        EXPECT_TRUE(h->visible());
    }
}

// Right after a roast the nest cannot take a chicken; its plus button shows greyed, so a
// tap is seen to wait, and turns live when the nest takes one again.
TEST_F(PlayTest, ARoastedNestShowsItsPlusButtonGreyedUntilItTakesAChicken) {
    GameController* gc = Play();
    gc->slotIndex = 3;
    gc->OnSpawnChickItem(0, 0, 3);
    Advance(9);
    ItemSlotBehaviour* n = Nest(3);
    ASSERT_NE(n->Chick(), nullptr);
    Button* plus = n->plusButton.get();
    ASSERT_NE(plus, nullptr);
    // While a chicken sits in the nest the button is hidden altogether, which is a different state
    // from the greyed one checked after the roast.
    EXPECT_FALSE(plus->gameObject().activeInHierarchy());
    n->Explode(false, true);
    Frame();
    EXPECT_EQ(n->Chick(), nullptr);
    EXPECT_TRUE(plus->gameObject().activeInHierarchy());
    EXPECT_FALSE(plus->interactable());
    // Waits twice the nest's own delay and a little more, so the check follows that setting if it
    // is changed.
    Advance(n->spawnPlusButtonDelay * 2 + 0.1);
    EXPECT_TRUE(plus->gameObject().activeInHierarchy());
    EXPECT_TRUE(plus->interactable());
}

// The back key on the farm asks before leaving: "Stay" goes back to the farm, "Quit"
// closes the game as closing the window does.
TEST_F(PlayTest, TheBackKeyAsksBeforeTheGameCloses) {
    GameController* gc = Play();
    ASSERT_TRUE(gc->gameState->startTutorialComplete);
    View()->SetUpgradesViewVisible(true);
    // Each press undoes one layer only: the same key that closed the upgrades view must not open
    // the exit dialog as well.
    Input::PressBackKey();  // first closes the upgrades view
    Frame();
    EXPECT_FALSE(View()->UpgradesViewVisible());
    EXPECT_FALSE(ExitGameDialog::IsOpen());
    Input::PressBackKey();
    Frame();
    ASSERT_TRUE(ExitGameDialog::IsOnTop());
    GameObject* stay = ExitGameDialog::Instance->gameObject().FindChild("Box/Stay");
    GameObject* quit = ExitGameDialog::Instance->gameObject().FindChild("Box/Quit");
    ASSERT_NE(stay, nullptr);
    ASSERT_NE(quit, nullptr);
    stay->GetComponent<Button>()->onClick.Invoke();
    Advance(0.5);
    EXPECT_FALSE(ExitGameDialog::IsOpen());
    EXPECT_TRUE(PlayView::IsOnTop());
    EXPECT_FALSE(engine.quitRequested());

    Input::PressBackKey();
    Frame();
    ASSERT_TRUE(ExitGameDialog::IsOnTop());
    // Fetched anew from the dialog opened by the second press, not through the pointers found in
    // the first one. The quit request is there at once, without a frame in between.
    ExitGameDialog::Instance->gameObject().FindChild("Box/Quit")->GetComponent<Button>()->onClick.Invoke();
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(PlayTest, TheSuperTapSoundPlaysThreeTimesThreeFramesApart) {
    Play();
    View()->superTapSound = "super_tap";
    std::vector<long long> playedAt;
    Subscription sounds = Subscribe<SoundRequested>([&](const SoundRequested& e) {
        if (e.soundEvent == "super_tap") playedAt.push_back(engine.frameCount());
    });
    View()->OnSuperTap();
    // The three sounds take up seven frames at most from the first to the last, so twelve leave
    // slack and would also catch a fourth one three frames later.
    for (int i = 0; i < 12; ++i) Frame();
    ASSERT_EQ(playedAt.size(), 3u);
    EXPECT_EQ(playedAt[1] - playedAt[0], 3);
    EXPECT_EQ(playedAt[2] - playedAt[1], 3);
}

}  // namespace cw::test
