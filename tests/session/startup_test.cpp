// Start-up decisions: a new game, a loaded one, a discarded one, a state carried across a
// prestige reset, the repair of old room lists, the frame-rate repair, content failures.
#include "core/game/session_flags.h"
#include "session_fixture.h"

namespace cw::test {
namespace {

class StartupTest : public SessionTest {};

TEST_F(StartupTest, FirstLaunchMakesANewFarm) {
    FakeTutorials tutorials;
    // Created before StartPlay, because the event is published during the start and would
    // otherwise be missed.
    Heard<GameSetUp> setUps;  // tasks and abilities set themselves up for it
    GameController* gc = StartPlay();
    ASSERT_NE(gc, nullptr);
    EXPECT_TRUE(log.Contains("- did not find saved gamestate, starting a new gamestate"));
    GameState& s = *gc->gameState;
    EXPECT_FLOAT_EQ(s.softMoneyAmount.amount, 25);
    // The starting coins count as earned, so the lifetime total begins at 25 and not at zero.
    EXPECT_FLOAT_EQ(s.statistics.lifetimeSoftMoneyEarned, 25);
    EXPECT_EQ(s.statistics.playSessionCount, 1);
    // Cleared during the first start. A save that still has it set is begun as a new game on the
    // next launch instead of being continued.
    EXPECT_FALSE(s.firstTimePlaying);
    // A set flag makes the next load replace the rooms, so a new farm has to clear it to keep its
    // progress.
    EXPECT_FALSE(s.forceRecreateRoomsOnce);
    EXPECT_TRUE(GameController::firstPlaySession);
    EXPECT_EQ(tutorials.firstStarted, 1);
    EXPECT_FALSE(s.startTutorialComplete);  // the tutorial finishes it
    ASSERT_EQ(setUps.size(), 1u);
    EXPECT_TRUE(setUps.events[0].newGame);
    // Compared by address: listeners get the live state and content, not copies.
    EXPECT_EQ(setUps.events[0].state, &s);
    EXPECT_EQ(setUps.events[0].content, gc->itemDatabase.get());

    ASSERT_EQ(s.rooms.size(), 7u);
    const char* titles[] = {"Barn",         "Kitchen",  "Laboratory",   "Fine Barn",
                            "Fine Kitchen", "Fine Lab", "Superior Barn"};
    const int levels[] = {1, 1, 1, 2, 2, 2, 3};
    // The rooms repeat in threes: barn, kitchen, laboratory, with the level rising after each
    // group. Index 5, for example, is the third of the second group, a laboratory of level 2. Only
    // the first room starts unlocked.
    for (int i = 0; i < 7; ++i) {
        const Room& r = *s.rooms[i];
        EXPECT_EQ(r.title, titles[i]);
        EXPECT_EQ(r.roomLevel, levels[i]);
        EXPECT_EQ(r.roomIndex, i);
        EXPECT_EQ(r.unlocked, i == 0);
        EXPECT_EQ(r.isKitchen, i == 1 || i == 4);
        EXPECT_EQ(r.isLaboratory, i == 2 || i == 5);
        EXPECT_EQ(r.itemSlots.size(), 9u);
        EXPECT_EQ(r.roomManagerIndex, -1);
        EXPECT_FLOAT_EQ(r.profitFactor, 1);
        ASSERT_TRUE(r.icon);
    }
    EXPECT_EQ(*s.rooms[3]->icon.get(), *s.rooms[6]->icon.get());  // both improved barns
    ASSERT_EQ(s.upgrades.size(), gc->itemDatabase->upgradeTypes.size());
    // The list follows the order of the content's upgrade types, so the index doubles as the link
    // back to the type. Each type pointer refers to the element inside the database's vector,
    // which therefore must not be moved or reallocated while the state is in use.
    for (size_t i = 0; i < s.upgrades.size(); ++i) {
        EXPECT_EQ(s.upgrades[i]->upgradeDataIndex, static_cast<int>(i));
        EXPECT_EQ(s.upgrades[i]->type.get(), &gc->itemDatabase->upgradeTypes[i]);
    }
    EXPECT_NE(s.MissionData(), nullptr);
    EXPECT_TRUE(gc->startMethodIsComplete());
    EXPECT_FALSE(s.startTutorialComplete);  // the tutorial decides
}

// With no tutorial service nothing would ever finish the start tutorial, and a save with that flag
// unset is discarded on the next launch. The start therefore marks it as done itself.
TEST_F(StartupTest, WithoutTutorialsTheStartTutorialCountsAsDone) {
    GameController* gc = StartPlay();
    EXPECT_TRUE(gc->gameState->startTutorialComplete);
}

// Writes a save for each combination of the two flags and starts a session on it. The saved
// values, 777 coins, 9 hard money, 4 sessions and an open second room, all differ from a new
// farm's, so each outcome can be told from the numbers.
TEST_F(StartupTest, SavedGameDecidesHowTheSessionBegins) {
    struct Case {
        bool firstTimePlaying, startTutorialComplete;
        bool continued;  // the save is kept and continued
    } cases[] = {
        {false, true, true},
        {false, false, false},  // a second session without the first tutorial: discarded
        {true, false, false},   // never started: a new game on the saved record
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.firstTimePlaying << c.startTutorialComplete);
        // The controller keeps its instance and session flags in static members, which outlive the
        // engine of the previous round.
        ResetSession();
        {
            GameState saved;
            saved.firstTimePlaying = c.firstTimePlaying;
            saved.startTutorialComplete = c.startTutorialComplete;
            // Keeps the saved rooms in place on load. A rebuild would lock the second room again
            // and hide whether the save was continued.
            saved.forceRecreateRoomsOnce = false;
            saved.softMoneyAmount.amount = 777;
            saved.hardMoneyAmount.amount = 9;
            saved.statistics.playSessionCount = 4;
            saved.rooms = GameController::CreateHardCodedRooms();
            saved.rooms[1]->unlocked = true;
            WriteSave(saved);
        }
        Engine e;  // a clean world: nothing heard by the fixture's engine is heard here
        // Declared after the engine, so the listeners attach to this one and are destroyed before
        // it.
        Heard<GameSetUp> setUps;
        Heard<SleepingChickensCheckDue> sleepChecks;
        // Counts only the set-ups that announce a loaded game; a new game also publishes the
        // event, but with newGame set.
        auto loadedTasks = [&] {
            int n = 0;
            for (const auto& u : setUps.events) n += !u.newGame;
            return n;
        };
        // The three options are the game version, the offline switch and the content file, which
        // stays empty here.
        RegisterGameScenes(e, {"test-1", false, ""});
        e.LoadScene("Play");
        e.Frame(1.0 / 60);
        GameController* gc = GameController::Instance;
        ASSERT_NE(gc, nullptr);
        GameState& s = *gc->gameState;
        if (c.continued) {
            EXPECT_FLOAT_EQ(s.softMoneyAmount.amount, 777);
            // The 4 saved sessions plus this one.
            EXPECT_EQ(s.statistics.playSessionCount, 5);
            EXPECT_TRUE(s.rooms[1]->unlocked);
            EXPECT_EQ(loadedTasks(), 1);
            ASSERT_EQ(sleepChecks.size(), 1u);
            // The same event follows a return from the background, where the flag is true. Here it
            // comes from the start of a continued game.
            EXPECT_FALSE(sleepChecks.events[0].wasGamePaused);
            EXPECT_TRUE(gc->continueGameHappened());
            EXPECT_FALSE(GameController::firstPlaySession);
        } else if (!c.firstTimePlaying) {
            EXPECT_TRUE(
                log.Contains("Starting a completely new GameState due to startTutorialComplete being false"));
            EXPECT_FLOAT_EQ(s.softMoneyAmount.amount, 25);
            // The saved 9 are gone too, which shows that the whole record was replaced and not
            // just its coins.
            EXPECT_FLOAT_EQ(s.hardMoneyAmount.amount, 0);
            EXPECT_EQ(s.statistics.playSessionCount, 1);
            EXPECT_FALSE(s.rooms[1]->unlocked);
            EXPECT_EQ(loadedTasks(), 0);
        } else {
            // The saved record is used as it is, started as a new game.
            EXPECT_TRUE(log.Contains("firstTimePlaying is true"));
            EXPECT_FLOAT_EQ(s.softMoneyAmount.amount, 777);
            // The saved count of 4 goes up by one even though the farm is set up as new, unlike
            // the discarded save, which begins again at 1.
            EXPECT_EQ(s.statistics.playSessionCount, 5);
            EXPECT_EQ(loadedTasks(), 0);
        }
    }
}

// Puts plain text where the save should be. The start must neither fail nor lose the file, and the
// player gets a new farm with 25 coins.
TEST_F(StartupTest, UnreadableSaveStartsANewGameAndIsKept) {
    {
        std::ofstream f(dataDir.path() / "cluckwerk", std::ios::binary);
        f << "seventeen bytes!!";
    }
    GameController* gc = StartPlay();
    ASSERT_NE(gc, nullptr);
    EXPECT_FLOAT_EQ(gc->gameState->softMoneyAmount.amount, 25);
    // Saving under the same name is the step that could overwrite the damaged file, so the folder
    // is searched only after it succeeded.
    ASSERT_TRUE(gc->SaveGameState());
    // The unreadable file was set aside, not overwritten.
    int setAside = 0;
    for (auto& e : std::filesystem::directory_iterator(dataDir.path()))
        if (e.path().filename().string().find("unreadable") != std::string::npos) ++setAside;
    EXPECT_EQ(setAside, 1);
}

// Hands a state over through the controller's static members, as a prestige reset does. Coins, the
// earnings since the last prestige, the dialog flag and the unlocked rooms are reset, while hard
// money, prestige money and the session count stay.
TEST_F(StartupTest, PrestigeReloadTakesOverTheCarriedState) {
    auto carried = std::make_shared<GameState>();
    carried->firstTimePlaying = false;
    carried->startTutorialComplete = true;
    carried->forceRecreateRoomsOnce = false;
    carried->softMoneyAmount.amount = 50000;
    carried->hardMoneyAmount.amount = 7;
    carried->prestigeMoneyAmount.amount = 10;
    carried->statistics.softMoneyEarnedSinceLastPrestige = 40000;
    carried->statistics.playSessionCount = 3;
    carried->prestigeDialogVisitedAfter1stNotification = true;
    carried->rooms = GameController::CreateHardCodedRooms();
    for (auto& r : carried->rooms) r->unlocked = true;
    // Both statics have to be set before StartPlay, because the start reads them to choose where
    // its state comes from.
    GameController::controlState = GameController::ControlState::LOAD_PRESTIGE;
    GameController::beforePrestigeState = carried;
    Heard<GameSetUp> setUps;
    Heard<DailyQuestsSetUp> questSetUps;

    GameController* gc = StartPlay();
    // The very same object is taken over, so the checks below can go on using the test's own
    // pointer.
    ASSERT_EQ(gc->gameState, carried);
    EXPECT_FLOAT_EQ(carried->softMoneyAmount.amount, 25);
    EXPECT_FLOAT_EQ(carried->hardMoneyAmount.amount, 7);
    EXPECT_FLOAT_EQ(carried->prestigeMoneyAmount.amount, 10);
    EXPECT_FLOAT_EQ(carried->statistics.softMoneyEarnedSinceLastPrestige, 0);
    EXPECT_EQ(carried->statistics.playSessionCount, 3);  // the same session goes on
    EXPECT_FALSE(carried->prestigeDialogVisitedAfter1stNotification);
    // All seven rooms were unlocked above; after the reset only one is.
    EXPECT_EQ(gc->HowManyRoomsAreUnlocked(), 1);
    ASSERT_EQ(setUps.size(), 1u);
    EXPECT_TRUE(setUps.events[0].newGame);
    ASSERT_EQ(questSetUps.size(), 2u);  // for the new farm, then at the start (not a continued game)
    EXPECT_FALSE(questSetUps.events[0].loadedGame);
    EXPECT_FALSE(questSetUps.events[1].loadedGame);
    EXPECT_TRUE(SessionFlags::Get().PRESTIGE_HAPPENED_DURING_THIS_SESSION);
    // The start lets go of the handed-over pointer, so a later start cannot pick up the same state
    // again.
    EXPECT_EQ(GameController::beforePrestigeState, nullptr);

    // The first return from the background ends the prestige start.
    engine.SetPaused(true);
    engine.SetPaused(false);
    EXPECT_EQ(GameController::controlState, GameController::ControlState::START_SESSION);
}

// The prestige mode is set but no state is handed over. The start logs an error and falls back to
// a new farm instead of running without a state.
TEST_F(StartupTest, PrestigeReloadWithoutACarriedStateStartsASession) {
    GameController::controlState = GameController::ControlState::LOAD_PRESTIGE;
    GameController* gc = StartPlay();
    ASSERT_NE(gc->gameState, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no state was carried across the reset"));
    EXPECT_FLOAT_EQ(gc->gameState->softMoneyAmount.amount, 25);
}

// Damages several rooms in different ways and expects the load to restore each from its index:
// title, level, type, flags and profit factor. What the player owns, here the chicken in slot 4,
// has to survive the repair.
TEST_F(StartupTest, OldRoomListsAreRepaired) {
    GameState saved;
    saved.firstTimePlaying = false;
    saved.startTutorialComplete = true;
    saved.forceRecreateRoomsOnce = false;
    saved.rooms = GameController::CreateHardCodedRooms();
    saved.rooms[0]->title = "Farmhouse";
    saved.rooms[0]->roomLevel = 2;
    saved.rooms[1]->isKitchen = false;  // a kitchen without its flag
    saved.rooms[3]->roomType = Room::RoomType::LABORATORY;
    saved.rooms[3]->isLaboratory = true;
    saved.rooms[6]->title = "Farmhouse 7";
    saved.rooms[2]->profitFactor = 3;
    // The chicken is saved without a type, only with index 2. Loading has to find the type again
    // from that index.
    saved.rooms[0]->itemSlots[4]->SetItem(std::make_shared<ChickItem>(nullptr));
    saved.rooms[0]->itemSlots[4]->item()->chickDataIndex = 2;
    WriteSave(saved);

    GameController* gc = StartPlay();
    auto& rooms = gc->gameState->rooms;
    EXPECT_EQ(rooms[0]->title, "Barn");
    EXPECT_EQ(rooms[0]->roomLevel, 1);
    EXPECT_TRUE(rooms[1]->isKitchen);
    EXPECT_EQ(rooms[3]->roomType, Room::RoomType::BARN);
    EXPECT_FALSE(rooms[3]->isLaboratory);
    EXPECT_EQ(rooms[6]->title, "Superior Barn");
    EXPECT_FLOAT_EQ(rooms[2]->profitFactor, 1);
    // The repair messages belong to the development log. Comparing with the constant keeps the
    // test valid in both builds: the message must be there when that log is kept and absent when
    // it is not.
    EXPECT_EQ(log.Contains("GameController.NewRoomsCheck: Updated Farmhouse into a Barn!"), Log::kDevLogKept);
    EXPECT_EQ(log.Contains("GameController.NewRoomsCheck: Updated room index 6 into a Superior Barn!"),
              Log::kDevLogKept);
    // Room 5 was saved undamaged, so no repair may be reported for it.
    EXPECT_FALSE(log.Contains("Updated room index 5"));
    // The chicken survived and is bound to its type again.
    ASSERT_TRUE(rooms[0]->itemSlots[4]->item());
    EXPECT_EQ(rooms[0]->itemSlots[4]->item()->type.get(), &gc->itemDatabase->chickTypes[2]);
    // Prices come from the economy.
    EXPECT_FLOAT_EQ(rooms[5]->softPrice.amount, gc->economy.CalculateRoomPriceSoft(5).amount);
}

// Cuts the list to three rooms and runs the check directly. It corrects the wrong title at index 2
// but does not fill the list up to seven again.
TEST_F(StartupTest, RoomCheckNeverAddsOrRemovesRooms) {
    GameController* gc = StartPlay();
    auto& rooms = gc->gameState->rooms;
    rooms.resize(3);
    rooms[2]->title = "Lab";
    gc->NewRoomsCheck();
    ASSERT_EQ(rooms.size(), 3u);
    EXPECT_EQ(rooms[2]->title, "Laboratory");
}

// A save without the key is treated as if the flag were set: the rooms are replaced, which locks
// the second one again. The flag is then cleared and saved, so the next load keeps the rooms.
TEST_F(StartupTest, SaveWithoutTheRecreateKeyGetsNewRoomsOnce) {
    {
        GameState saved;
        saved.firstTimePlaying = false;
        saved.startTutorialComplete = true;
        saved.rooms = GameController::CreateHardCodedRooms();
        saved.rooms[1]->unlocked = true;
        // The key is removed from the JSON form, because writing the state itself would include
        // it.
        Json j = saved;
        j.erase("forceRecreateRoomsOnce");
        ASSERT_TRUE(GameStateSerializer::SerializeJson(j.dump(), "cluckwerk"));
    }
    GameController* gc = StartPlay();
    EXPECT_FALSE(gc->gameState->rooms[1]->unlocked);
    EXPECT_FALSE(gc->gameState->forceRecreateRoomsOnce);
    ASSERT_TRUE(gc->SaveGameState());
    EXPECT_FALSE(ReadSave()->forceRecreateRoomsOnce);
}

// Null entries in the room and slot lists must not reach the game as null pointers. They load as
// empty records, and the room check then fills in the title that belongs to index 4.
TEST_F(StartupTest, DamagedRoomRecordsBecomeEmptyOnes) {
    {
        GameState saved;
        saved.firstTimePlaying = false;
        saved.startTutorialComplete = true;
        // With the flag set all rooms would be replaced, and the damaged entries would never be
        // tested.
        saved.forceRecreateRoomsOnce = false;
        saved.rooms = GameController::CreateHardCodedRooms();
        Json j = saved;
        j["rooms"][4] = nullptr;
        j["rooms"][0]["itemSlots"][2] = nullptr;
        ASSERT_TRUE(GameStateSerializer::SerializeJson(j.dump(), "cluckwerk"));
    }
    GameController* gc = StartPlay();
    ASSERT_NE(gc, nullptr);
    ASSERT_NE(gc->gameState->rooms[4], nullptr);
    EXPECT_EQ(gc->gameState->rooms[4]->title, "Fine Kitchen");
    EXPECT_NE(gc->gameState->rooms[0]->itemSlots[2], nullptr);
}

// Only 30 and 60 are accepted, and every other value in the table becomes 60, including zero and a
// negative one. The repaired value is both applied to the engine and written back to the settings.
TEST_F(StartupTest, FrameRateSettingIsRepaired) {
    struct Case {
        int stored, applied;
    } cases[] = {{45, 60}, {30, 30}, {60, 60}, {0, 60}, {-30, 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        ResetSession();
        AppSettings s;
        s.targetFrameRate = c.stored;
        // Changed from a new record's value to show that the repair rewrites one setting and
        // leaves the others alone.
        s.isMusicOn = false;
        StoreAppSettings(s);
        platform::SettingsStore::ResetDefault();  // read back from the disk
        {
            // A saved game, so the new-game reset of the frame rate does not apply.
            GameState saved;
            saved.firstTimePlaying = false;
            saved.startTutorialComplete = true;
            WriteSave(saved);
        }
        Engine e;
        RegisterGameScenes(e, {"test-1", false, ""});
        e.LoadScene("Play");
        // Checked before the first frame, so the rate is already applied while the scene loads.
        EXPECT_EQ(e.targetFrameRate(), c.applied);
        // Forces another read from the disk, so the next lines see the saved repair and not the
        // copy in memory.
        platform::SettingsStore::ResetDefault();
        AppSettings stored = ConfigManager::LoadAppSettings();
        EXPECT_EQ(stored.targetFrameRate, c.applied);
        EXPECT_FALSE(stored.isMusicOn);
        // The log collects messages from all rounds. The stored number is part of the text, so a
        // message from an earlier case does not match a later one.
        EXPECT_EQ(log.Contains("appSettings has invalid targetFrameRate: " + std::to_string(c.stored)),
                  c.stored != c.applied);
    }
}

// Covers content that cannot be parsed and content that does not exist. Both leave the errors in
// static members, because no controller remains to ask.
TEST_F(StartupTest, BrokenContentStopsTheStart) {
    const auto file = dataDir.path() / "broken.json";
    {
        std::ofstream f(file);
        f << "{\"chickens\": [";
    }
    RegisterGameScenes(engine, {"test-1", false, file.string()});
    engine.LoadScene("Play");
    EXPECT_EQ(GameController::Instance, nullptr);
    EXPECT_TRUE(GameController::startupFailed);
    EXPECT_FALSE(GameController::startupErrors.empty());
    // The quit request is checked after one frame, and no save may have been written for a game
    // that never started.
    Frame();
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_FALSE(std::filesystem::exists(dataDir.path() / "cluckwerk"));

    // Clears the failure flag and the errors of the first attempt, which would otherwise satisfy
    // the checks for the missing file.
    ResetSession();
    RegisterGameScenes(engine, {"test-1", false, (dataDir.path() / "missing.json").string()});
    engine.LoadScene("Play");
    EXPECT_TRUE(GameController::startupFailed);
    ASSERT_FALSE(GameController::startupErrors.empty());
}

// Only the day of the month is stored, so that is all the check can compare. With 3 stored, the
// 4th of February is a first session and leaves 4 behind; a stored -1 matches no day.
TEST_F(StartupTest, FirstSessionOfTheDayComparesTheDayOfTheMonth) {
    GameController* gc = StartPlay();
    struct Case {
        int storedDay;
        int year, month, day;
        bool first;
    } cases[] = {
        {-1, 2026, 1, 3, true},
        {3, 2026, 1, 3, false},
        {3, 2026, 2, 3, false},  // a month later on the same day counts as the same day
        {3, 2026, 2, 4, true},
    };
    for (const auto& c : cases) {
        // Once true the flag stays true, so it has to be cleared before each case.
        GameController::firstPlaySessionToday = false;
        gc->gameState->lastLoginDayOfMonth = c.storedDay;
        clock->SetUtc(platform::DateTime::FromCivil(c.year, c.month, c.day, 12).ticks);
        EXPECT_EQ(gc->CheckIsThisFirstSessionOfTheDay(), c.first) << c.month << "/" << c.day;
        // The current day is stored whether or not the session was the first.
        EXPECT_EQ(gc->gameState->lastLoginDayOfMonth, c.day);
    }
    // Set by an earlier start in this process (a prestige reload): stays true.
    GameController::firstPlaySessionToday = true;
    EXPECT_TRUE(gc->CheckIsThisFirstSessionOfTheDay());
}

TEST_F(StartupTest, OfflineFlagMakesTheGameOffline) {
    GameController* gc = StartPlay({"v", true, ""});
    EXPECT_FALSE(gc->IsOnline());
    EXPECT_TRUE(log.Contains("Game is Offline (developerSettings.OFFLINEMODE)"));
    // Switched off on the running game: IsOnline decides anew at each call, and with no
    // connectivity service present it answers true.
    gc->developerSettings.OFFLINEMODE = false;
    EXPECT_TRUE(gc->IsOnline());
    // Provides itself as the connectivity service when it is created, so from here on the network
    // alone makes the game offline.
    struct NoNetwork : Provided<Connectivity> {
        bool InternetReachable() const override { return false; }
    } noNetwork;
    EXPECT_FALSE(gc->IsOnline());
    EXPECT_TRUE(log.Contains("Game is Offline (NetworkReachability.NotReachable)"));
}

}  // namespace
}  // namespace cw::test
