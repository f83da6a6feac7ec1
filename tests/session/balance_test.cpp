// Balances, selling eggs and buying chickens.
#include "session_fixture.h"

namespace cw::test {
namespace {

// Starts a play session for each test and records the coin gains that follow. A new farm owns 25
// soft coins, the starting point of the sums below.
class BalanceTest : public SessionTest {
protected:
    void SetUp() override {
        gc = StartPlay();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use gc without
        // checking it.
        ASSERT_NE(gc, nullptr);
        // Created after the start, so coins credited while the session loads do not appear in
        // goldProgress.
        gold = std::make_unique<Heard<CoinsGained>>();
    }
    // Ends the listening before the fixture's members are destroyed.
    void TearDown() override { gold.reset(); }
    std::vector<int> goldProgress() const {
        std::vector<int> out;
        for (const auto& e : gold->events) out.push_back(e.amount);
        return out;
    }
    // Looks the state up at each call instead of keeping a reference from SetUp.
    GameState& state() { return *gc->gameState; }
    GameController* gc = nullptr;
    std::unique_ptr<Heard<CoinsGained>> gold;
};

// A sellable item whose answers are plain fields, so each test can set price, roast and worthless
// independently.
struct Egg : SellableItem {
    float value = 0;
    bool roast = false, worthless = false;
    float SaleValue() const override { return value; }
    bool IsRoast() const override { return roast; }
    bool IsWithoutValue() const override { return worthless; }
};

TEST_F(BalanceTest, AddMoneyByCurrency) {
    // 25 + 10.5 = 35.5. The lifetime total already includes the 25 starting coins, while the total
    // since the last prestige starts at 0. Only the event carries a rounded amount.
    gc->AddMoney(MoneyValue(Currency::SOFT, 10.5f));
    EXPECT_FLOAT_EQ(state().softMoneyAmount.amount, 35.5f);  // added unrounded
    EXPECT_FLOAT_EQ(state().statistics.lifetimeSoftMoneyEarned, 35.5f);
    EXPECT_FLOAT_EQ(state().statistics.softMoneyEarnedSinceLastPrestige, 10.5f);
    EXPECT_EQ(goldProgress(), std::vector<int>{10});  // half to even

    gc->AddMoney(MoneyValue(Currency::HARD, 3));
    EXPECT_FLOAT_EQ(state().hardMoneyAmount.amount, 3);
    EXPECT_FLOAT_EQ(state().statistics.lifetimeHardMoneyEarned, 3);
    // Gems raise no CoinsGained event, so the one from the coins remains alone.
    EXPECT_EQ(goldProgress().size(), 1u);

    // AddMoney leaves this currency out: neither its own balance nor the other two move.
    gc->AddMoney(MoneyValue(Currency::PRESTIGE, 4));
    EXPECT_FLOAT_EQ(state().prestigeMoneyAmount.amount, 0);
    EXPECT_FLOAT_EQ(state().softMoneyAmount.amount, 35.5f);
    EXPECT_FLOAT_EQ(state().hardMoneyAmount.amount, 3);
}

TEST_F(BalanceTest, RefusedAmountsChangeNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // A plain test for amounts below zero would miss two of these: NaN compares false with
    // everything and infinity is positive. A single one let through would spoil the balance for
    // good, since adding to NaN or infinity never leads back to a number.
    for (float bad : {-1.f, nan, inf}) {
        gc->AddMoney(MoneyValue(Currency::SOFT, bad));
        gc->RemoveMoney(MoneyValue(Currency::SOFT, bad));
    }
    EXPECT_FLOAT_EQ(state().softMoneyAmount.amount, 25);
    EXPECT_FLOAT_EQ(state().statistics.lifetimeSoftMoneyEarned, 25);
    EXPECT_FLOAT_EQ(state().statistics.lifetimeSoftMoneySpent, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "GameController.AddMoney. va.amount < 0. Should not add negative values."));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "GameController.RemoveMoney: should not remove negative values of currency."));
    EXPECT_TRUE(goldProgress().empty());
}

TEST_F(BalanceTest, RemoveMoneyTakesTheRoundedPrice) {
    // The price is rounded before it is taken, and the same rounded number is booked as spent. The
    // floor at 0 covers only what rounding adds to an affordable price: 10.6 - 11 = -0.4 becomes
    // 0, while 5 - 8 stays at -3.
    struct Case {
        Currency currency;
        float balance, price, after, spent;
    } cases[] = {
        {Currency::SOFT, 25, 10.5f, 15, 10},  // half to even: 10
        {Currency::SOFT, 25, 11.5f, 13, 12},  // half to even: 12
        {Currency::HARD, 5, 2.4f, 3, 2},
        {Currency::SOFT, 10.6f, 10.6f, 0, 11},  // affordable, rounds up past the balance: 0
        {Currency::SOFT, 5, 8, -3, 8},          // callers check first; nothing stops this
        {Currency::PRESTIGE, 5, 2, 5, 0},       // never removed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        // The cases share one session, so balances and spent totals are set anew each time.
        state().softMoneyAmount.amount = state().hardMoneyAmount.amount = state().prestigeMoneyAmount.amount =
            c.balance;
        state().statistics.lifetimeSoftMoneySpent = state().statistics.lifetimeHardMoneySpent = 0;
        gc->RemoveMoney(MoneyValue(c.currency, c.price));
        const MoneyValue& b = c.currency == Currency::SOFT   ? state().softMoneyAmount
                              : c.currency == Currency::HARD ? state().hardMoneyAmount
                                                             : state().prestigeMoneyAmount;
        EXPECT_FLOAT_EQ(b.amount, c.after);
        // The prestige case reads the soft total here, which shows that its refused price is not
        // booked as coins either.
        const float spent = c.currency == Currency::HARD ? state().statistics.lifetimeHardMoneySpent
                                                         : state().statistics.lifetimeSoftMoneySpent;
        EXPECT_FLOAT_EQ(spent, c.spent);
    }
}

TEST_F(BalanceTest, CanAffordComparesUnrounded) {
    // 10.4 and 10.5 both round to 10, and 2.01 rounds to 2, so comparing rounded values would
    // allow the purchases refused below.
    state().softMoneyAmount.amount = 10.4f;
    state().hardMoneyAmount.amount = 2;
    state().prestigeMoneyAmount.amount = 1;
    EXPECT_TRUE(gc->CanAfford(MoneyValue(Currency::SOFT, 10.4f)));
    EXPECT_FALSE(gc->CanAfford(MoneyValue(Currency::SOFT, 10.5f)));
    EXPECT_TRUE(gc->CanAfford(MoneyValue(Currency::HARD, 2)));
    EXPECT_FALSE(gc->CanAfford(MoneyValue(Currency::HARD, 2.01f)));
    EXPECT_TRUE(gc->CanAfford(MoneyValue(Currency::PRESTIGE, 1)));
    EXPECT_FALSE(gc->CanAfford(MoneyValue(Currency::PRESTIGE, 1.5f)));
    // The balance objects are the state's own.
    EXPECT_EQ(&gc->GetSoftMoneyAmount(), &state().softMoneyAmount);
    EXPECT_EQ(&gc->GetPrestigeMoneyAmount(), &state().prestigeMoneyAmount);
}

TEST_F(BalanceTest, SellingEggsAndRoasts) {
    Egg egg;
    egg.value = 12.5f;
    // The return value is what was credited: 12.5 lies halfway and goes to the even 12, so 25
    // becomes 37.
    EXPECT_FLOAT_EQ(gc->OnSoldItem(&egg), 12);
    EXPECT_FLOAT_EQ(state().softMoneyAmount.amount, 37);
    EXPECT_EQ(state().statistics.lifetimeEggsSold, 1);

    Egg roast;
    roast.value = 3.6f;
    roast.roast = true;
    // 3.6 rounds up to 4, giving 41. A roast brings coins but does not count as an egg sold.
    EXPECT_FLOAT_EQ(gc->OnSoldItem(&roast), 4);
    EXPECT_EQ(state().statistics.lifetimeEggsSold, 1);

    Egg worthless;
    worthless.value = 100;
    worthless.worthless = true;
    // IsWithoutValue outweighs the sale value of 100. A null item also yields 0, with a warning.
    EXPECT_FLOAT_EQ(gc->OnSoldItem(&worthless), 0);
    EXPECT_FLOAT_EQ(gc->OnSoldItem(nullptr), 0);
    EXPECT_TRUE(log.Contains("WARNING: GameController.CalculateItemValue given item is null."));
    EXPECT_FLOAT_EQ(state().softMoneyAmount.amount, 41);
    EXPECT_EQ(state().statistics.lifetimeEggsSold, 1);

    // One shared result object.
    MoneyValue& a = gc->CalculateItemValue(&egg);
    // This call overwrites what a refers to: it held 12 for the egg and now reads 4. A caller that
    // needs an earlier value has to copy the amount before asking again.
    MoneyValue& b = gc->CalculateItemValue(&roast);
    EXPECT_EQ(&a, &b);
    EXPECT_FLOAT_EQ(a.amount, 4);
}

TEST_F(BalanceTest, EggPileIsSoldQuietly) {
    FakeFarmFloor floor;
    floor.pile = 40.5f;
    FakeMissions missions;
    // References into the fakes: setting overlay changes what the game is told, and removed shows
    // the current count.
    bool& overlay = missions.overlay;
    const int& removed = floor.removed;
    Heard<EggPileCashedIn> cashed;

    // An ongoing mission blocks the sale before the pile is touched.
    overlay = true;
    gc->SellEggPileQuietly();
    EXPECT_TRUE(log.Contains("GameController.SellEggPileQuietly: not selling eggs due to ongoing mission."));
    EXPECT_EQ(removed, 0);

    overlay = false;
    gc->SellEggPileQuietly();
    // The pile of 40.5 is rounded to the even 40, and the event reports the same number.
    EXPECT_FLOAT_EQ(state().softMoneyAmount.amount, 25 + 40);
    EXPECT_EQ(removed, 1);
    ASSERT_EQ(cashed.size(), 1u);
    EXPECT_EQ(cashed.events[0].coins, 40);
    gc->SellEggPileQuietly();  // nothing left
    EXPECT_EQ(removed, 1);
}

TEST_F(BalanceTest, BuyingAChicken) {
    Heard<ChickenBought> boughtEvents;
    FakeFarmFloor floor;
    FakeTutorials tutorials;
    // Bound by reference, so flipping it later switches the running tutorial on and off.
    bool& tutorial = tutorials.running[Tutorial::CHICKEN_PURCHASE];
    const std::vector<int>& created = floor.created;
    auto bought = [&] {
        std::vector<std::pair<int, int>> out;
        for (const auto& e : boughtEvents.events) out.push_back({e.count, e.chickDataIndex});
        return out;
    };
    // Enough for any price here, yet small enough for a float to hold whole numbers exactly, so
    // subtracting the rounded price loses nothing.
    state().softMoneyAmount.amount = 1e6f;
    gc->slotIndex = 2;
    // Upgrade and star level belong to the nest and not to the chicken, so they must survive the
    // purchase.
    state().rooms[0]->itemSlots[2]->upgradeLevel = 7;
    state().rooms[0]->itemSlots[2]->starLevel = 1;

    const ChickData* type = gc->GetChickData(1);
    ASSERT_NE(type, nullptr);
    // Worked out before buying and rounded, as the balance drops by whole coins. The check for
    // more than 0 keeps the balance test below from passing on a free chicken.
    const float price = gc->economy.CalculateEggPrice(0, type).RoundedAmount();
    ASSERT_GT(price, 0);
    gc->OnSpawnChickItem(1, 0, 2);
    EXPECT_FLOAT_EQ(state().softMoneyAmount.amount, 1e6f - price);
    const auto& slot = state().rooms[0]->itemSlots[2];
    ASSERT_TRUE(slot->item());
    EXPECT_EQ(slot->item()->type.get(), type);
    EXPECT_EQ(slot->upgradeLevel, 7);
    EXPECT_EQ(slot->starLevel, 1);
    EXPECT_EQ(bought(), (std::vector<std::pair<int, int>>{{1, 1}}));
    EXPECT_EQ(boughtEvents.events[0].slotIndex, 2);
    EXPECT_FLOAT_EQ(boughtEvents.events[0].price, price);
    EXPECT_EQ(boughtEvents.events[0].typeTitle, type->title);
    // The farm floor is told the index of the nest to fill.
    EXPECT_EQ(created, std::vector<int>{2});

    // Free during the tutorials; appended past the end of the nest list.
    tutorial = true;
    const float before = state().softMoneyAmount.amount;
    gc->OnSpawnChickItem(type, 0, 20);
    EXPECT_FLOAT_EQ(state().softMoneyAmount.amount, before);
    // Index 20 adds a single nest at the end; the gap up to 20 is not filled.
    EXPECT_EQ(state().rooms[0]->itemSlots.size(), 10u);

    // A room that does not exist costs nothing and changes nothing.
    tutorial = false;
    gc->OnSpawnChickItem(type, 9, 0);
    // The same holds for an unknown chicken type. Only the two successful purchases reached the
    // floor.
    gc->OnSpawnChickItem(99, 0, 0);
    EXPECT_FLOAT_EQ(state().softMoneyAmount.amount, before);
    EXPECT_EQ(created.size(), 2u);
}

TEST_F(BalanceTest, RoomAndContentAccess) {
    EXPECT_EQ(gc->GetRoom(7), nullptr);
    EXPECT_TRUE(log.Contains("GameController.GetRoom given index: 7 is invalid."));
    gc->SetRoomIndex(6);
    // Room index and room level are different numbers: index 6 belongs to level 3.
    EXPECT_EQ(GameController::currentRoomLevel, 3);
    EXPECT_EQ(gc->GetCurrentRoomLevel(), 3);
    gc->SetRoomIndex(12);
    // An index outside the list falls back to the first room and logs an error, so callers still
    // get a room.
    EXPECT_EQ(gc->GetCurrentRoom(), state().rooms[0].get());
    EXPECT_TRUE(log.Contains("ERROR! GameController.GetCurrentRoom: current roomIndex: 12 is invalid."));
    // Back to a valid index, so the next check meets the empty list alone.
    gc->SetRoomIndex(0);

    // With no rooms at all the first room cannot serve as a fallback, so the whole list is built
    // again.
    state().rooms.clear();
    EXPECT_NE(gc->GetCurrentRoom(), nullptr);
    EXPECT_TRUE(log.Contains("ERROR: FATAL gameState ERROR gameState.rooms.Count == 0. Recreating rooms..."));
    EXPECT_EQ(state().rooms.size(), 7u);

    // Of the recreated rooms only the first was open. Locking it leaves none, and the count is
    // still reported as 1, with a log entry.
    state().rooms[0]->unlocked = false;
    EXPECT_EQ(gc->HowManyRoomsAreUnlocked(), 1);
    EXPECT_TRUE(
        log.Contains("GameController.HowManyRoomsAreUnlocked: unlockedRooms == 0. Should not happen."));

    // There are 11 types, so 10 is the last valid index and 11 the first one refused.
    EXPECT_EQ(gc->GetChickData(11), nullptr);
    EXPECT_TRUE(log.Contains("GameController.GetChickData: Given index: 11 is invalid."));
    EXPECT_EQ(gc->GetAvailableChicks().size(), 11u);
    EXPECT_EQ(gc->GetUpgradeData(-1), nullptr);
    EXPECT_EQ(gc->FindRoomIcon(99), "");
    EXPECT_FALSE(gc->FindRoomIcon(2).empty());
}

TEST_F(BalanceTest, PrestigeAndSessionChecks) {
    EXPECT_FALSE(gc->HasPlayerDoneAPrestigeResetAtLeastOnce());
    state().statistics.lifetimePrestigeResetsUsed = 1;
    EXPECT_TRUE(gc->HasPlayerDoneAPrestigeResetAtLeastOnce());
    state().statistics.SetSessionPlayTime(platform::TimeSpan::FromMinutes(3));
    // The limit itself is not over: 3 minutes fail against 3 and pass against 2.9. The developer
    // counter below works the same way, with 20 refused and 21 accepted.
    EXPECT_FALSE(gc->IsSessionTimeOverSpecifiedNumberOfMinutes(3));
    EXPECT_TRUE(gc->IsSessionTimeOverSpecifiedNumberOfMinutes(2.9f));
    gc->userIsDeveloperCounter = 20;
    EXPECT_FALSE(gc->IsDeveloper());
    gc->userIsDeveloperCounter = 21;
    EXPECT_TRUE(gc->IsDeveloper());
}

TEST_F(BalanceTest, UpgradeLevelsSetTheBoosts) {
    const auto& types = gc->itemDatabase->upgradeTypes;
    // Upgrades and content types run in parallel, so one index serves both lists.
    for (size_t i = 0; i < types.size(); ++i) state().upgrades[i]->currentLevel = 4;
    // The boosts are stored results; new levels take effect only after this call.
    gc->RecalculateBoosts();
    // Rebuilds the expected values from the content. At level 4 each profit type adds 0.2, each
    // tap type 0.3 and each energy type 0.1 to a base of 1. Stress falls with the level instead
    // and is set rather than summed: 1.1 - 0.02 = 1.08.
    float profit = 1, tap = 1, energy = 1, stress = 1;
    for (const auto& t : types) {
        if (t.boostType == BoostType::PROFIT) profit += 0.05f * 4;
        if (t.boostType == BoostType::TAPPOWER) tap += 0.075f * 4;
        if (t.boostType == BoostType::ENERGY) energy += 0.025f * 4;
        if (t.boostType == BoostType::STRESS) stress = 1.1f - 0.005f * 4;
    }
    EXPECT_FLOAT_EQ(gc->CalculatedProfitBoost(), profit);
    EXPECT_FLOAT_EQ(gc->CalculatedTapBoost(), tap);
    EXPECT_FLOAT_EQ(gc->CalculatedEnergyBoost(), energy);
    EXPECT_FLOAT_EQ(gc->CalculatedStressBoost(), stress);

    // A damaged list is repaired against the content.
    state().upgrades.resize(2);
    // Together with the shortened list and the null entry this makes three kinds of damage:
    // missing entries, a wrong index and an empty slot.
    state().upgrades[1]->upgradeDataIndex = 5;
    state().upgrades[0] = nullptr;
    gc->SetupUpgradeData();
    ASSERT_EQ(state().upgrades.size(), types.size());
    for (size_t i = 0; i < types.size(); ++i) {
        ASSERT_NE(state().upgrades[i], nullptr);
        EXPECT_EQ(state().upgrades[i]->upgradeDataIndex, static_cast<int>(i));
        // Compares addresses: each upgrade must point at the content's own entry, not at a copy.
        EXPECT_EQ(state().upgrades[i]->type.get(), &types[i]);
    }
}

TEST_F(BalanceTest, TapCooldown) {
    Advance(0.3);  // the start-up cooldown is over
    EXPECT_FALSE(gc->uiTabsOnCooldown());
    gc->StartTabCooldown();
    EXPECT_TRUE(gc->uiTabsOnCooldown());
    Advance(0.1);
    gc->StartTabCooldown();  // a tap during the cooldown restarts it
    gc->StartTabCooldown();
    // The call that began the cooldown is not counted, only the two made while it was running.
    EXPECT_EQ(gc->tapsSinceLastCooldown(), 2);
    // Now 0.22 s after the first tap but just 0.12 s after the restart, which is the time that
    // counts.
    Advance(0.12);
    EXPECT_TRUE(gc->uiTabsOnCooldown());
    Advance(0.3);
    EXPECT_FALSE(gc->uiTabsOnCooldown());
    // The counter goes back to 0 once the cooldown has run out.
    EXPECT_EQ(gc->tapsSinceLastCooldown(), 0);
}

}  // namespace
}  // namespace cw::test
