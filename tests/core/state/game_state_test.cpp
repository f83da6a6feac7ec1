/*
 * Checks the rules that the state classes enforce in memory, without saving: clamped indices, how
 * nests and upgrades are registered, fallbacks when content is missing, and counters that stop at
 * zero. Many of these rules report trouble through the log instead of failing, so the fixture
 * captures the log and the tests look for the message next to the resulting value.
 * Room::priceCalculator and ContentBinding::database are shared by the whole process, and tests
 * that depend on them set them first.
 */
#include "core/state/game_state.h"

#include <gtest/gtest.h>

#include "core/content/item_database.h"
#include "core/state/content_binding.h"
#include "engine/log.h"

namespace cw {
namespace {

class StateRules : public ::testing::Test {
protected:
    StateRules() { Log::SetStderr(false); }
    ~StateRules() override { Log::SetStderr(true); }
    LogCapture log;
};

TEST_F(StateRules, NegativeIndicesAreStoredAsZeroWithAWarning) {
    GameState s;
    s.SetLastMissionIndex(-3);
    EXPECT_EQ(s.LastMissionIndex(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Tried to set < 0 value for lastMissionIndex"));
    // A new state holds -1 here, but the setter does not accept it: -1 is stored as 0, so the
    // starting value cannot be restored this way.
    s.SetSpecialEggLastSpawnedIndex(-1);
    EXPECT_EQ(s.SpecialEggLastSpawnedIndex(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Tried to set < 0 value for SpecialEggLastSpawnedIndex"));
    s.SetLastMissionIndex(2);
    EXPECT_EQ(s.LastMissionIndex(), 2);
    s.SetNestUpgradeMultiplierIndex(2);
    EXPECT_EQ(s.NestUpgradeMultiplierIndex(), 2);
}

TEST_F(StateRules, RegisteringNests) {
    GameState s;
    s.rooms.push_back(std::make_shared<Room>("Barn", 0, 1));
    // A reference to the room's own list, so the changes made through the state show up here.
    auto& slots = s.rooms[0]->itemSlots;
    ASSERT_EQ(slots.size(), 9u);
    s.RegisterItemSlot(0, 20);  // beyond the list: appended as the tenth
    ASSERT_EQ(slots.size(), 10u);
    EXPECT_TRUE(slots[9]->IsEmpty());
    // The message is expected only in builds that keep developer log lines, so the check follows
    // the constant instead of demanding true.
    EXPECT_EQ(log.Contains("adding slot"), Log::kDevLogKept);

    auto nest = std::make_shared<ItemSlot>();
    nest->upgradeLevel = 40;
    s.RegisterItemSlot(nest, 0, 3);  // inside: replaces
    EXPECT_EQ(slots[3], nest);
    EXPECT_EQ(slots.size(), 10u);
    EXPECT_EQ(log.Contains("setting slot"), Log::kDevLogKept);

    // The duplicate test goes by object identity. Without it one nest would sit at positions 3 and
    // 5, and a change to one would alter both.
    s.RegisterItemSlot(nest, 0, 5);  // the same object again: left alone
    EXPECT_TRUE(log.Contains("tried to register a chick that was already in inventory"));
    EXPECT_NE(slots[5], nest);

    // An unknown room is ignored and no room is created for it, so the only existing list keeps
    // its ten nests.
    s.RegisterItemSlot(1, 0);  // no such room
    EXPECT_EQ(slots.size(), 10u);
}

TEST_F(StateRules, RegisteringUpgrades) {
    std::vector<std::string> errors;
    auto db = ItemDatabase::LoadDefault(errors);
    ASSERT_TRUE(db);
    GameState s;
    for (const auto& u : db->upgradeTypes) s.RegisterUpgradeItem(&u);
    ASSERT_EQ(s.upgrades.size(), db->upgradeTypes.size());
    for (size_t i = 0; i < s.upgrades.size(); ++i) {
        EXPECT_EQ(s.upgrades[i]->upgradeDataIndex, static_cast<int>(i));
        EXPECT_EQ(s.upgrades[i]->currentLevel, 0);
        EXPECT_EQ(s.upgrades[i]->type.get(), &db->upgradeTypes[i]);
    }
    s.upgrades[1]->currentLevel = 5;
    s.RegisterUpgradeItem(&db->upgradeTypes[1], 1);  // replaces the entry
    // Replacing creates a new entry, so the level 5 reached before is gone.
    EXPECT_EQ(s.upgrades[1]->currentLevel, 0);
    EXPECT_EQ(s.upgrades.size(), db->upgradeTypes.size());

    // Prices and levels through the bound type; a lost type is re-bound from the index.
    UpgradeItem& item = *s.upgrades[0];
    item.currentLevel = 3;
    item.type = {};
    // Must be set before the price is asked for, because the lost type is looked up here by the
    // upgrade's index.
    ContentBinding::database = &*db;
    MoneyValue price = item.GetCurrentPrice();
    EXPECT_TRUE(log.Contains("UpgradeItem.type is null. Trying to fix..."));
    // At level 3 the first upgrade costs its base price plus 3.
    EXPECT_EQ(price.amount, db->upgradeTypes[0].basePrice.amount + 3);
    EXPECT_FLOAT_EQ(item.CompletionPercent(), 3.0f / static_cast<float>(db->upgradeTypes[0].maxLevel));
    EXPECT_FALSE(item.IsMaxLevel());
    // The pointer refers to a local database that dies with this test, and the next item needs to
    // find no database at all.
    ContentBinding::database = nullptr;
    UpgradeItem lost;
    lost.upgradeDataIndex = 99;
    // With no type to be found, the price falls back to a very high amount in hard currency and
    // the item counts as fully upgraded.
    EXPECT_EQ(lost.GetCurrentPrice().amount, 999999);
    EXPECT_EQ(lost.GetCurrentPrice().currency(), Currency::HARD);
    EXPECT_TRUE(lost.IsMaxLevel());
    UpgradeItem none(nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ERROR _givenType null in UpgradeItem constructor."));
}

TEST_F(StateRules, MissionDataIsCreatedOnce) {
    GameState s;
    EXPECT_FALSE(s.MissionData());
    s.CheckMissionData();
    ASSERT_TRUE(s.MissionData());
    s.missionData->hyperactiveCurrentLevel = 9;
    // The second call must keep the existing record; creating a new one would reset the level from
    // 9 to its start.
    s.CheckMissionData();
    EXPECT_EQ(s.MissionData()->hyperactiveCurrentLevel, 9);
}

TEST_F(StateRules, NestEmptinessIsTheAuthority) {
    ItemSlot slot;
    EXPECT_TRUE(slot.IsEmpty());
    slot.SetItem(std::make_shared<ChickItem>());
    EXPECT_FALSE(slot.IsEmpty());
    EXPECT_TRUE(slot.item());
    slot.isEmpty = true;  // the chicken record stays but is ignored
    EXPECT_FALSE(slot.item());
    // The raw field still holds the chicken, so code that bypasses item() would see one in a nest
    // that counts as empty.
    EXPECT_TRUE(slot._item);
    slot.SetItem(nullptr);
    EXPECT_TRUE(slot.IsEmpty());
}

TEST_F(StateRules, MutationsCountPerKind) {
    ChickItem c;
    c.AddMutation(2);
    c.AddMutation(5);
    c.AddMutation(2);
    ASSERT_EQ(c.mutations.size(), 2u);
    EXPECT_EQ(c.mutations[0].MutationId(), 2);
    EXPECT_EQ(c.mutations[0].MutationCount(), 2);
    // Removes the whole entry although its count was 2; it does not count down by one.
    c.RemoveMutation(2);
    ASSERT_EQ(c.mutations.size(), 1u);
    EXPECT_EQ(c.mutations[0].MutationId(), 5);
    c.RemoveMutation(7);
    EXPECT_TRUE(log.Contains(
        LogLevel::Warning,
        "WARNING! ChickItem.RemoveMutation: Could not find a mutation to remove with mutationId: 7"));
    ChickItem none(nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ERROR: ChickItem constructor given ChickData _type is null!"));
    EXPECT_EQ(none.chickDataIndex, 0);
    EXPECT_TRUE(none.state.eggState);
}

TEST_F(StateRules, CooldownsCountDownToZero) {
    CheatPreventionData c;
    EXPECT_FALSE(c.DailyGiftOnCooldown());
    c.ResetDailyGiftCooldown();
    c.ResetOfflineEarningsCooldown();
    EXPECT_EQ(c.dailyGiftCooldownLeft, 11);
    EXPECT_EQ(c.offlineEarningsCooldownLeft, 6);
    c.UpdateOfflineEarningsCooldown(4);
    EXPECT_TRUE(c.OfflineEarningsOnCooldown());
    // 6 less 4 leaves 2, and taking off 4 again stops at 0 instead of going to -2.
    c.UpdateOfflineEarningsCooldown(4);
    EXPECT_EQ(c.offlineEarningsCooldownLeft, 0);
    EXPECT_FALSE(c.OfflineEarningsOnCooldown());
    // The result tells whether time is left: 11 less 10.5 is above zero, and 1 more uses up the
    // rest.
    EXPECT_TRUE(CheatPreventionData::ReduceSeconds(c.dailyGiftCooldownLeft, 10.5f));
    EXPECT_FALSE(CheatPreventionData::ReduceSeconds(c.dailyGiftCooldownLeft, 1));
}

TEST_F(StateRules, RoomsWithoutAnEconomyGetPlaceholderPrices) {
    // Cleared explicitly because it is static and might still hold a function from elsewhere in
    // the process.
    Room::priceCalculator = nullptr;
    Room r("Kitchen", 1, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Room.UpdateRoomPrice: GameController.Instance is null"));
    EXPECT_EQ(r.GetSoftPrice().amount, 99999);
    EXPECT_EQ(r.GetHardPrice().currency(), Currency::HARD);
    EXPECT_EQ(r.itemSlots.size(), 9u);
    EXPECT_EQ(r.OccupiedSlotCount(), 0);
    r.itemSlots[2]->SetItem(std::make_shared<ChickItem>());
    EXPECT_EQ(r.OccupiedSlotCount(), 1);
}

}  // namespace
}  // namespace cw
