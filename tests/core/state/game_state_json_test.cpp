/*
 * Pins down the JSON form of GameState: the names and order of its keys, the written values, and
 * what a reader does with missing, mistyped or extreme input. Fill builds a state with data in its
 * nested parts, and the tests turn it into Json, then text, then a GameState again. Type
 * references do not survive that trip; only indices do, so a loaded chicken must be bound again
 * through the item database. The fixture installs a room price function first, because creating a
 * Room asks for its price.
 */
#include <gtest/gtest.h>

#include <climits>

#include "core/content/item_database.h"
#include "core/state/game_state.h"
#include "support/headless.h"

namespace cw {
namespace {

// Collects keys in iteration order, so comparing the result with a list checks order as well as
// names. This needs a Json type that keeps insertion order: the expected lists are not
// alphabetical, and a sorting object type would fail them.
std::vector<std::string> Keys(const Json& j) {
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    return keys;
}

// Goes through text instead of handing the Json object over directly, so number formatting and
// parsing are part of what is tested.
GameState RoundTrip(const GameState& s) {
    return Json::parse(Json(s).dump()).get<GameState>();
}

// The saved keys of the state, in the order of the save format.
const std::vector<std::string> kStateKeys = {
    "gameVersion",
    "firstTimePlaying",
    "loadedOldSoundSettings",
    "isTutorialEnabled",
    "softMoneyAmount",
    "hardMoneyAmount",
    "prestigeMoneyAmount",
    "statistics",
    "prestigeTotalStatisticValueSet",
    "prestigeDialogVisitedAfter1stNotification",
    "prestigeDialogVisitedAfter2ndNotification",
    "cheatPrevention",
    "wheelSpinsLeft",
    "_spinwheelRefillStartTime",
    "_spinwheelRefillDuration",
    "isAdBoostEnabled",
    "adBoostUsesLeft",
    "_adBoostDuration",
    "_adBoostStartTime",
    "_freeHardMoneyRefillStartTime",
    "_freeHardMoneyDelay",
    "_lastPlayTime",
    "_lastPauseTime",
    "userHasCollectedTwitterReward",
    "userHasCollectedSocialPageReward",
    "userHasRatedApp",
    "userAppRating",
    "userAppRatingPressedLater",
    "userAppRatingPressedNever",
    "userAppRatingPopupCount",
    "_userAppRatingLastPopupTime",
    "reachedAdBoost",
    "reachedTasks",
    "reachedShop",
    "reachedPrestige",
    "reachedNestUpgrades",
    "reachedRoomBrowser",
    "reachedUpgrades",
    "reachedSpinwheel",
    "reachedUpgradeBuyButton",
    "reachedRoomManager",
    "reachedFirstRoomPurchase",
    "upgradeBuyButtonEggPurchased",
    "questItems",
    "completedQuest",
    "startTutorialComplete",
    "clickAllTutorialComplete",
    "nestUpgradesTutorialComplete",
    "upgradesTutorialComplete",
    "shopTutorialComplete",
    "specialEggTutorialComplete",
    "roomsTutorialComplete",
    "tasksTutorialComplete",
    "prestigeTutorialComplete",
    "newEggTutorialComplete",
    "kitchenUnlockedTutorial",
    "kitchenSpecialReadyTutorial",
    "kitchenSpecialBlockedTutorial",
    "goldenEggTutorialComplete",
    "chickHuntTutorialComplete",
    "adBoostTutorialComplete",
    "chickenGoBoomTutorialComplete",
    "spinwheelTutorialComplete",
    "sleepingChickensTutorialComplete",
    "laboratoryUnlockedTutorialComplete",
    "abilityTutorialHatchSpeedComplete",
    "abilityTutorialProfitsComplete",
    "abilityTutorialRelaxedComplete",
    "abilityTutorialMassMutationComplete",
    "improvedBarnTutorialComplete",
    "upgradeBuyButtonTutorialComplete",
    "roomManagerTutorialComplete",
    "notificationGiftD3",
    "notificationGiftD7",
    "notificationGiftD14",
    "notificationGiftD30",
    "notificationGiftD90",
    "_notificationGiftsSetTime",
    "notificationGiftsAreSet",
    "rooms",
    "upgrades",
    "taskSaveData",
    "abilitySaveData",
    "missionData",
    "dailyQuestData",
    "forceRecreateRoomsOnce",
    "specialEggLastSpawnedIndex",
    "lastMissionIndex",
    "nestUpgradeMultiplierIndex",
    "hasUsedDevCheat",
    "lastLoginDayOfMonth",
};

// Supplies the two things a filled state depends on: room prices and content types. The item
// database is a member because chickens and upgrades are created from pointers into its lists, and
// those lists must outlive their use in a test.
class StateJson : public test::HeadlessTest {
protected:
    StateJson() {
        // Prices follow the room index, so each room in a filled state has its own: room 2 costs
        // 20000 soft and 50 hard, while room 0 costs nothing. The function has to be in place
        // before the first Room is made.
        Room::priceCalculator = [](Room& r) {
            r.softPrice = MoneyValue(Currency::SOFT, 10000.0f * static_cast<float>(r.roomIndex));
            r.hardPrice = MoneyValue(Currency::HARD, 25.0f * static_cast<float>(r.roomIndex));
        };
        std::vector<std::string> errors;
        db = *ItemDatabase::LoadDefault(errors);
    }
    // The calculator is static and would otherwise stay installed for later tests in the same
    // process, including ones that expect none.
    ~StateJson() override { Room::priceCalculator = nullptr; }

    // A state with something in every part of the tree.
    void Fill(GameState& s) {
        s.gameVersion = "0.1.0";
        // Many values here differ from those of a new state, which starts with firstTimePlaying
        // true and two wheel spins. A field that was lost in saving would come back as its default
        // and show up as a difference.
        s.firstTimePlaying = false;
        s.softMoneyAmount.amount = 3e9f;  // past the 32-bit range as a float
        s.hardMoneyAmount.amount = 17;
        s.prestigeMoneyAmount.amount = 12.5f;
        s.statistics.lifetimeSoftMoneyEarned = 123456.75f;
        s.statistics.lifetimeTaps = 999;
        // More than a day, so a span cut down to its hours within the day would read back as 6
        // instead of 30.
        s.statistics.SetLifetimePlayTime(platform::TimeSpan::FromHours(30));
        s.cheatPrevention.ResetDailyGiftCooldown();
        s.wheelSpinsLeft = 0;
        // UTC and local dates are mixed on purpose across these fields, since a stored date
        // carries its kind along with its ticks.
        s.SetSpinwheelRefillStartTime(platform::DateTime::UtcNow());
        s.SetSpinwheelRefillDuration(platform::TimeSpan::FromMinutes(2));
        s.SetLastPlayTime(platform::DateTime::Now());
        s.SetLastPauseTime(platform::DateTime::UtcNow());
        s.SetUserAppRatingLastPopupTime(platform::DateTime::Now());
        s.reachedRoomBrowser = true;
        s.roomManagerTutorialComplete = true;
        // One reference gets an id on the next line and the other stays empty. They are written as
        // 3004 and 0, so an empty reference keeps its place in the list instead of being dropped.
        s.questItems = {AssetRef<QuestData>(nullptr, 0), AssetRef<QuestData>()};
        s.questItems[0].instanceID = kQuestAssetIdBase + 4;
        s.completedQuest = 2;
        // Integer division spreads the levels: rooms 0 to 2 get level 1, rooms 3 to 5 level 2, and
        // room 6 level 3.
        for (int i = 0; i < 7; ++i)
            s.rooms.push_back(std::make_shared<Room>("Room " + std::to_string(i), i, 1 + i / 3));
        s.rooms[0]->unlocked = true;
        s.rooms[1]->roomType = Room::RoomType::KITCHEN;
        s.rooms[1]->isKitchen = true;
        s.rooms[0]->SetRoomManagerIndex(0);
        // Built from the second chick type, so chickDataIndex becomes 1. That differs from 0, the
        // index of a chicken created without a type, and so proves the index was really saved.
        auto chick = std::make_shared<ChickItem>(&db.chickTypes[1]);
        chick->state.eggState = false;
        chick->state.stressProgress = 0.25f;
        chick->state.SetLastTapTime(platform::DateTime::Now());
        // Adding kind 3 twice raises the count of one entry, so these three calls leave two
        // entries: kind 3 with count 2, then kind 1 with count 1.
        chick->AddMutation(3);
        chick->AddMutation(3);
        chick->AddMutation(1);
        // Nest 4 of room 0 is the occupied one that the key, form and round-trip tests look into.
        // Moving the chicken means changing the indices there too.
        s.rooms[0]->itemSlots[4]->SetItem(chick);
        s.rooms[0]->itemSlots[4]->upgradeLevel = 57;
        s.rooms[0]->itemSlots[4]->starLevel = 2;
        // Each call without an index appends an entry, so the upgrades line up with the database
        // list and entry 0 exists for the next line.
        for (const auto& u : db.upgradeTypes) s.RegisterUpgradeItem(&u);
        s.upgrades[0]->currentLevel = 3;
        s.taskSaveData = std::make_shared<TaskSaveData>();
        s.taskSaveData->tasks.push_back(Task{0, true, false, -1, "Daily gift", 1, 1, false});
        s.taskSaveData->dailyGiftDays[2] = true;
        // The half hour makes sure that a fraction of an hour survives as well.
        s.taskSaveData->SetNextDailyGiftDateTime(platform::DateTime::UtcNow().AddHours(23.5));
        s.abilitySaveData = std::make_shared<AbilitySaveData>();
        s.abilitySaveData->abilities = {Ability(0), Ability(1)};
        s.abilitySaveData->abilities[1].numberOfItems = 4;
        // A new state has no mission data, so this call must come before the next line uses the
        // pointer.
        s.CheckMissionData();
        s.missionData->chickHuntMaxLevelReached = 7;
        s.dailyQuestData = std::make_shared<DailyQuestSaveData>();
        DailyQuest q;
        q.dailyQuestId = 2;
        q.questActive = true;
        // This field is public and holds the binary form of a date directly, so the conversion is
        // done here. The dates set through setters above take a DateTime.
        q.dailyQuestStartTime = platform::DateTime::UtcNow().ToBinary();
        q.tasks.push_back(Task{3, false, false, 4, "Buy a red chicken", 0, 2, true});
        s.dailyQuestData->dailyQuests.push_back(q);
        s.dailyQuestData->questRewardChickenAwakeSecondsLeft = 90;
        // A new state starts with true, so only the false value can show that the flag is read
        // back.
        s.forceRecreateRoomsOnce = false;
        s.SetSpecialEggLastSpawnedIndex(3);
        s.SetLastMissionIndex(1);
        s.lastLoginDayOfMonth = 14;
    }

    ItemDatabase db;
};

// Walks down one example of each nested record. It needs the filled state: the nested records are
// reached through the first room, upgrade, task, quest and ability, which a new state does not
// have.
TEST_F(StateJson, KeysFollowTheSaveFormatOrder) {
    GameState s;
    Fill(s);
    Json j = s;
    // Vector equality also fails on an extra key, so a field newly added to the saved state has to
    // be entered in kStateKeys at its right position.
    EXPECT_EQ(Keys(j), kStateKeys);
    EXPECT_EQ(Keys(j["softMoneyAmount"]), (std::vector<std::string>{"amount", "currency"}));
    EXPECT_EQ(Keys(j["statistics"]), (std::vector<std::string>{"lifetimeSoftMoneyEarned",
                                                               "lifetimeSoftMoneySpent",
                                                               "lifetimeHardMoneyEarned",
                                                               "lifetimeHardMoneySpent",
                                                               "lifeTimePrestigeMoneyEarned",
                                                               "prestigeMoneyEarnedLastReset",
                                                               "devSoftMoneyAddedSinceLastPrestige",
                                                               "devSoftMoneyAdded",
                                                               "devHardMoneyAdded",
                                                               "lifetimeEggsSold",
                                                               "lifetimeRoastsSold",
                                                               "lifetimePrestigeResetsUsed",
                                                               "lifetimeMissionsCompleted",
                                                               "lifetimeTaps",
                                                               "lifetimeOfflineEarnings",
                                                               "_sessionPlayTime",
                                                               "softMoneyEarnedSinceLastPrestige",
                                                               "_lifetimePlayTime",
                                                               "freeAdSkips",
                                                               "playSessionCount"}));
    EXPECT_EQ(Keys(j["cheatPrevention"]),
              (std::vector<std::string>{"dailyGiftCooldownLeft", "offlineEarningsCooldownLeft"}));
    const Json& room = j["rooms"][0];
    EXPECT_EQ(Keys(room),
              (std::vector<std::string>{"title", "icon", "unlocked", "softPrice", "hardPrice", "isKitchen",
                                        "isLaboratory", "profitFactor", "roomIndex", "roomType", "roomLevel",
                                        "itemSlots", "roomManagerIndex"}));
    // A nest without a chicken has null under _item, so the chicken's own keys can only be read
    // from nest 4.
    const Json& slot = room["itemSlots"][4];
    EXPECT_EQ(Keys(slot), (std::vector<std::string>{"upgradeLevel", "starLevel", "isEmpty", "_item"}));
    EXPECT_EQ(Keys(slot["_item"]),
              (std::vector<std::string>{"type", "state", "mutations", "chickDataIndex"}));
    EXPECT_EQ(Keys(slot["_item"]["state"]),
              (std::vector<std::string>{"processing", "sleeping", "eggState", "stressProgress",
                                        "hatchProgress", "_lastTapTime"}));
    // Mutation 0 is the entry for kind 3; the list would be empty for a chicken without mutations.
    EXPECT_EQ(Keys(slot["_item"]["mutations"][0]), (std::vector<std::string>{"mutationId", "mutationCount"}));
    EXPECT_EQ(Keys(j["upgrades"][0]), (std::vector<std::string>{"type", "currentLevel", "upgradeDataIndex"}));
    EXPECT_EQ(Keys(j["missionData"]),
              (std::vector<std::string>{"hyperactiveCurrentLevel", "hyperactiveMaxLevelReached",
                                        "chickensGoBoomCurrentLevel", "chickensGoBoomMaxLevelReached",
                                        "chickHuntCurrentLevel", "chickHuntMaxLevelReached"}));
    EXPECT_EQ(Keys(j["taskSaveData"]),
              (std::vector<std::string>{"tasks", "_nextDailyGiftDateTime", "dailyGiftDays"}));
    EXPECT_EQ(Keys(j["taskSaveData"]["tasks"][0]),
              (std::vector<std::string>{"taskId", "taskComplete", "taskRewardCollected", "chickenId", "title",
                                        "_currentLevel", "_numLevels", "_isDailyQuestTask"}));
    EXPECT_EQ(Keys(j["dailyQuestData"]["dailyQuests"][0]),
              (std::vector<std::string>{"dailyQuestId", "rewardGiven", "questComplete", "dailyQuestStartTime",
                                        "rewardStartTime", "rewardedAdWatched", "tasks", "questActive"}));
    EXPECT_EQ(Keys(j["abilitySaveData"]["abilities"][0]),
              (std::vector<std::string>{"abilityId", "numberOfItems"}));
}

// Compares exact text where the form itself matters. A float amount keeps its decimal point even
// when it is whole, so 17 is written as 17.0, while the currency beside it is the plain integer 1.
TEST_F(StateJson, WritesTheSavedForms) {
    GameState s;
    Fill(s);
    Json j = s;
    EXPECT_EQ(j["hardMoneyAmount"].dump(), R"({"amount":17.0,"currency":1})");
    EXPECT_EQ(j["rooms"][1]["roomType"], 1);  // enumerations as integers
    // A type reference is saved as nothing but an instance id, 1001 for the second chick type. The
    // index stored next to it is what the chicken is bound by after loading.
    EXPECT_EQ(j["rooms"][0]["itemSlots"][4]["_item"]["type"].dump(), R"({"instanceID":1001})");
    EXPECT_EQ(j["questItems"].dump(), R"([{"instanceID":3004},{"instanceID":0}])");
    EXPECT_TRUE(j["rooms"][0]["itemSlots"][0]["_item"].is_null());
    // Dates are saved as whole numbers; a floating-point form would lose low digits of a 64-bit
    // value.
    EXPECT_TRUE(j["_lastPlayTime"].is_number_integer());
    EXPECT_EQ(j["taskSaveData"]["dailyGiftDays"].dump(), "[false,false,true,false,false,false,false]");
    GameState fresh;
    Json f = fresh;
    // Parts held by pointer are written as null when they do not exist, whereas an empty list is
    // written as an empty array. The two forms must stay distinct for a new state to read back
    // unchanged.
    EXPECT_TRUE(f["taskSaveData"].is_null());
    EXPECT_TRUE(f["missionData"].is_null());
    EXPECT_TRUE(f["rooms"].is_array() && f["rooms"].empty());
}

TEST_F(StateJson, TheWholeStateRoundTrips) {
    GameState s;
    Fill(s);
    std::string first = Json(s).dump();
    GameState back = Json::parse(first).get<GameState>();
    // Saving what was loaded has to give the same text, which covers every written field at once.
    // It cannot notice a field missing from both texts, hence the checks on values below.
    EXPECT_EQ(Json(back).dump(), first);
    // Spot checks on the read values (not only on the text).
    EXPECT_EQ(back.softMoneyAmount.amount, 3e9f);
    EXPECT_EQ(back.hardMoneyAmount.currency(), Currency::HARD);
    // Asserted rather than expected, because the following lines index into the rooms and would
    // run past the end of a shorter list.
    ASSERT_EQ(back.rooms.size(), 7u);
    auto item = back.rooms[0]->itemSlots[4]->item();
    ASSERT_TRUE(item);
    EXPECT_EQ(item->chickDataIndex, 1);
    EXPECT_EQ(item->mutations.size(), 2u);
    // The two additions of kind 3 come back as one entry with its count, not as two entries.
    EXPECT_EQ(item->mutations[0].mutationCount, 2);
    EXPECT_FALSE(item->type);  // references are re-bound after loading
    EXPECT_EQ(back.upgrades[0]->currentLevel, 3);
    EXPECT_EQ(back.statistics.lifetimePlayTime(), platform::TimeSpan::FromHours(30));
    EXPECT_EQ(back.missionData->chickHuntMaxLevelReached, 7);
    EXPECT_EQ(back.dailyQuestData->dailyQuests[0].tasks[0].chickenId, 4);
    EXPECT_EQ(back.abilitySaveData->abilities[1].NumberOfItems(), 4);
}

// Guards against a detour through double, which holds 53 significant bits. A value such as 2^62 +
// 1 would silently become 2^62 there.
TEST_F(StateJson, SixtyFourBitValuesStayExact) {
    GameState s;
    s.SetLastPlayTime(platform::DateTime::Now());  // a local date: bit 63 set
    // Confirms that the value really is negative; with a positive one the sign bit would go
    // untested.
    ASSERT_LT(s._lastPlayTime, 0);
    // Values close to both ends of the range show that neither the sign nor the last digits are
    // lost.
    s._adBoostStartTime = INT64_MIN + 12345;
    s._freeHardMoneyDelay = INT64_MAX - 7;
    s.statistics._sessionPlayTime = (int64_t{1} << 62) + 1;  // beyond a double's exact range
    GameState back = RoundTrip(s);
    EXPECT_EQ(back._lastPlayTime, s._lastPlayTime);
    EXPECT_EQ(back._adBoostStartTime, INT64_MIN + 12345);
    EXPECT_EQ(back._freeHardMoneyDelay, INT64_MAX - 7);
    EXPECT_EQ(back.statistics._sessionPlayTime, (int64_t{1} << 62) + 1);
    // The same number written as unsigned by another tool reads as the same bits.
    Json j = Json::parse(R"({"_lastPlayTime": 9223372036854788153})");
    // The literal is 2^63 + 12345, which does not fit a signed 64-bit integer. Taken as bits it
    // equals INT64_MIN + 12345, so the reader must convert it and not reject or clamp it.
    EXPECT_EQ(j.get<GameState>()._lastPlayTime, static_cast<int64_t>(9223372036854788153ull));
}

// The starting values need not be zero or empty, so each one checked here would differ if reading
// cleared the field first or left out a default.
TEST_F(StateJson, ANewStateReadsBackWithItsDefaults) {
    GameState back = RoundTrip(GameState{});
    EXPECT_EQ(back.gameVersion, "fresh");
    EXPECT_TRUE(back.firstTimePlaying);
    EXPECT_EQ(back.wheelSpinsLeft, 2);
    EXPECT_TRUE(back.forceRecreateRoomsOnce);
    EXPECT_EQ(back.specialEggLastSpawnedIndex, -1);
    EXPECT_EQ(back.lastMissionIndex, -1);
    EXPECT_EQ(back.lastLoginDayOfMonth, -1);
    // The currency belongs to the field and differs from one balance to another, so it has to
    // survive even while the amount is untouched.
    EXPECT_EQ(back.prestigeMoneyAmount.currency(), Currency::PRESTIGE);
    // A null in the text must leave the pointer empty instead of creating a record with default
    // values.
    EXPECT_FALSE(back.taskSaveData);
    EXPECT_FALSE(back.missionData);
}

// Reading is done field by field: a key that is missing or has the wrong type leaves that one
// field alone, nested objects included, and an unknown key is ignored. This lets an incomplete
// save load as far as it can.
TEST_F(StateJson, MissingAndMistypedKeysKeepTheirDefaults) {
    GameState s = Json::parse(R"({
        "wheelSpinsLeft": 5,
        "gameVersion": 12,
        "firstTimePlaying": "no",
        "hardMoneyAmount": {"amount": 3},
        "statistics": {"lifetimeTaps": 40},
        "rooms": [{"title": "Barn", "unlocked": true}],
        "missionData": {"chickHuntCurrentLevel": 4},
        "unknownKey": [1, 2, 3]
    })")
                      .get<GameState>();
    EXPECT_EQ(s.wheelSpinsLeft, 5);
    EXPECT_EQ(s.gameVersion, "fresh");
    EXPECT_TRUE(s.firstTimePlaying);
    EXPECT_EQ(s.hardMoneyAmount.amount, 3);
    // The saved object has an amount but no currency, so the HARD set by the new state has to
    // remain.
    EXPECT_EQ(s.hardMoneyAmount.currency(), Currency::HARD);
    EXPECT_EQ(s.statistics.lifetimeTaps, 40);
    EXPECT_EQ(s.statistics.lifetimeEggsSold, 0);
    ASSERT_EQ(s.rooms.size(), 1u);
    EXPECT_EQ(s.rooms[0]->itemSlots.size(), 9u);  // a room without nests gets nine empty ones
    EXPECT_EQ(s.rooms[0]->roomManagerIndex, -1);
    EXPECT_EQ(s.missionData->chickHuntCurrentLevel, 4);
    // The mission record is created because its key is present, and the levels it does not name
    // start at 1.
    EXPECT_EQ(s.missionData->hyperactiveCurrentLevel, 1);
    EXPECT_TRUE(s.forceRecreateRoomsOnce);
    // A nest saved without its state starts its chicken as an egg.
    GameState t = Json::parse(R"({"rooms":[{"itemSlots":[{"isEmpty":false,"_item":{"chickDataIndex":2}}]}]})")
                      .get<GameState>();
    auto item = t.rooms[0]->itemSlots[0]->item();
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->state.eggState);
    // The fill-up to nine nests applies only when the list is missing. A saved list keeps its
    // length, here one.
    EXPECT_EQ(t.rooms[0]->itemSlots.size(), 1u);
}

TEST_F(StateJson, ALocalPlayTimeIsTheSameInstantInAnotherZone) {
    // The offset has to be set before the date is taken, since Now() uses it to form the local
    // ticks.
    clock->SetOffset(2 * kTicksPerHour, "Europe/Berlin");
    GameState s;
    s.SetLastPlayTime(platform::DateTime::Now());
    // Read after the date was set, yet compared for exact equality below, so the test clock must
    // not advance between these statements.
    int64_t utcAtSave = clock->UtcNowTicks();
    std::string text = Json(s).dump();
    // The zone changes between saving and loading, as when a player travels.
    clock->SetOffset(-5 * kTicksPerHour, "America/New_York");
    GameState back = Json::parse(text).get<GameState>();
    platform::DateTime read = back.lastPlayTime();
    EXPECT_EQ(read.kind, platform::DateTimeKind::Local);
    EXPECT_EQ(read.ToUniversalTime().ticks, utcAtSave);
    // The saved local time was two hours ahead of UTC. Read back it must be five hours behind, a
    // shift of seven hours in ticks for the same instant.
    EXPECT_EQ(read.ticks, utcAtSave - 5 * kTicksPerHour);
}

TEST_F(StateJson, AChickenComesBackAsTheSameTypeByIndex) {
    GameState s;
    s.rooms.push_back(std::make_shared<Room>("Barn", 0, 1));
    s.rooms[0]->itemSlots[0]->SetItem(std::make_shared<ChickItem>(&db.chickTypes[1]));
    GameState back = RoundTrip(s);
    auto item = back.rooms[0]->itemSlots[0]->item();
    ASSERT_TRUE(item);
    EXPECT_EQ(item->chickDataIndex, 1);
    // Binding looks the type up by the saved index and reports whether it was found. The next line
    // compares addresses, so the result must be the database's own entry and not an equal copy.
    EXPECT_TRUE(item->SetTypeFromDB(db));
    EXPECT_EQ(item->type.get(), &db.chickTypes[1]);
    item->chickDataIndex = 11;  // outside the list
    // A failed lookup also clears the type bound before, so a chicken cannot keep a type that
    // contradicts its index.
    EXPECT_FALSE(item->SetTypeFromDB(db));
    EXPECT_FALSE(item->type);
}

}  // namespace
}  // namespace cw
