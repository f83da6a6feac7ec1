// The main loop's rota, the timed saves, pause, resume and quit.
#include "core/game/main_loop.h"
#include "session_fixture.h"

namespace cw::test {
namespace {

class LoopTest : public SessionTest {};

// The other subsystems' periodic checks register on the main loop's slots; the session
// beats them on its tick.
TEST_F(LoopTest, RotaRunsEachCheckOnItsTick) {
    // Which checks ran on which tick.
    std::vector<std::string> ran;
    int tick = 0;
    // The returned lambda holds the name by value but the tick by reference, so it records the
    // number current when the check runs, such as "3:adboost", and not the one at registration.
    auto note = [&](const char* name) {
        return [&ran, &tick, name] { ran.push_back(Str(tick, ":", name)); };
    };
    // The handles go into one vector so that they stay alive for the whole run.
    std::vector<ScheduledTask> tasks;
    // Registered before the checks, it still runs after them: its slot comes later in the beat.
    tasks.push_back(ScheduleOnMainLoop("milestones", MainLoop::PROGRESSION_MILESTONES, [&] { ++tick; }));
    tasks.push_back(ScheduleOnMainLoop("daily", MainLoop::DAILY_QUEST_STATUS, note("daily")));
    tasks.push_back(ScheduleOnMainLoop("gift", MainLoop::NOTIFICATION_GIFT_CHECK, note("gift")));
    tasks.push_back(ScheduleOnMainLoop("managers", MainLoop::ROOM_MANAGER_ACTIVATION, note("managers")));
    tasks.push_back(ScheduleOnMainLoop("adboost", MainLoop::AD_BOOST_TIMER, note("adboost")));
    tasks.push_back(ScheduleOnMainLoop("prestige", MainLoop::PRESTIGE_AVAILABLE, note("prestige")));
    tasks.push_back(ScheduleOnMainLoop("wheel", MainLoop::SPIN_WHEEL_REFILL, note("wheel")));
    // Both wheel slots record under the same name, so the check below sees a single "wheel" entry
    // on two neighbouring ticks.
    tasks.push_back(ScheduleOnMainLoop("wheel", MainLoop::SPIN_WHEEL_REFILL_AGAIN, note("wheel")));

    GameController* gc = StartPlay();
    Advance(0.34 * 18 + 0.1);  // 19 ticks, the first at the start
    // The comparison below reads ticks 0 to 17, so fewer than 18 beats would make a missing entry
    // look like a check that did not run.
    ASSERT_GE(tick, 18);
    // Tick numbers as seen by the checks are 0-based (milestones counts after them).
    auto has = [&](const std::string& s) { return std::find(ran.begin(), ran.end(), s) != ran.end(); };
    // Two full turns of the nine-tick rota. Nine is odd, so a check on every other tick falls on
    // different rota places in the second turn: rota 2 is t = 1, where daily runs, and t = 10,
    // where it does not.
    for (int t = 0; t < 18; ++t) {
        // For example t = 3 and t = 12 both give 4, the tick of the ad boost, while t = 7 and t =
        // 8 give 8 and 9, the two wheel slots.
        const int rota = t % 9 + 1;  // the loop's own counter
        SCOPED_TRACE(t);
        const bool even = (t % 2) == 1;  // the four checks run on the 2nd, 4th, ... tick
        EXPECT_EQ(has(Str(t, ":daily")), even);
        EXPECT_EQ(has(Str(t, ":gift")), even);
        EXPECT_EQ(has(Str(t, ":managers")), even);
        EXPECT_EQ(has(Str(t, ":adboost")), rota == 4);
        EXPECT_EQ(has(Str(t, ":prestige")), rota == 5);
        EXPECT_EQ(has(Str(t, ":wheel")), rota == 8 || rota == 9);
    }
    // 0.34 s of play time per tick.
    EXPECT_EQ(gc->gameState->statistics.sessionPlayTime().ticks,
              platform::TimeSpan::FromSeconds(0.34f).ticks * tick);
}

// Counts beats around the start. One beat falls inside StartPlay, and one more second adds those
// at 0.34 and 0.68, since the next is due only at 1.02. A second loop running alongside would
// raise the count.
TEST_F(LoopTest, LoopWaitsForTheStartAndRunsOnce) {
    int ticks = 0;
    ScheduledTask milestones =
        ScheduleOnMainLoop("milestones", MainLoop::PROGRESSION_MILESTONES, [&] { ++ticks; });
    ASSERT_NE(StartPlay(), nullptr);
    const int before = ticks;
    EXPECT_EQ(before, 1);
    Advance(1.0);
    EXPECT_EQ(ticks, 3);  // at 0, 0.34, 0.68 (and not two loops)
}

// Steps just short of and just past the 15-second mark, 14.9 and then 15.1, so the file's absence
// and presence pin down the delay. The next 15 seconds lead to 30.1 and a second save, which shows
// that the timer repeats.
TEST_F(LoopTest, TimedSaveEveryFifteenSeconds) {
    Heard<TimedSaveDone> saves;
    GameController* gc = StartPlay();
    gc->gameState->hardMoneyAmount.amount = 3;
    // The same file name that ReadSave opens in the data folder.
    const auto save = dataDir.path() / "cluckwerk";
    Advance(14.9);
    // Also shows that starting a new game does not write the save by itself.
    EXPECT_FALSE(std::filesystem::exists(save));
    Advance(0.2);
    // Must stop the test on failure, because the lines below dereference what ReadSave returns.
    ASSERT_TRUE(std::filesystem::exists(save));
    EXPECT_TRUE(log.Contains("doing timed save after 15 sec delay"));
    EXPECT_FLOAT_EQ(ReadSave()->hardMoneyAmount.amount, 3);
    EXPECT_EQ(ReadSave()->gameVersion, "test-1");
    EXPECT_EQ(saves.size(), 1u);
    // A new amount tells the second save apart from the first, which already left a file behind.
    gc->gameState->hardMoneyAmount.amount = 4;
    Advance(15);
    EXPECT_FLOAT_EQ(ReadSave()->hardMoneyAmount.amount, 4);
    EXPECT_EQ(saves.size(), 2u);
}

TEST_F(LoopTest, FailedSaveKeepsTheTimerGoing) {
    GameController* gc = StartPlay();
    // Redirects the saves into a missing folder, so the first one, due at 15 seconds, fails. Once
    // the folder is made, the one due at 30 seconds has to succeed without anything restarting the
    // timer.
    gc->gameStateFileName = "not_yet/cluckwerk";  // the folder does not exist
    Advance(15.1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Your progress can't be saved: "));
    std::filesystem::create_directories(dataDir.path() / "not_yet");
    Advance(15);
    EXPECT_TRUE(std::filesystem::exists(dataDir.path() / "not_yet" / "cluckwerk"));
}

TEST_F(LoopTest, PauseSellsThePileAndSaves) {
    FakeFarmFloor floor;
    floor.pile = 30;
    Heard<GamePaused> paused;  // the room managers mark their chickens tapped
    GameController* gc = StartPlay();
    // The pile is sold on pause only once the first tutorial is done; the next test covers the
    // other side.
    gc->gameState->startTutorialComplete = true;
    gc->appSettings.isSoundsOn = false;
    Advance(1);
    engine.SetPaused(true);
    EXPECT_TRUE(gc->isPaused());
    auto saved = ReadSave();
    ASSERT_NE(saved, nullptr);
    // A new farm's 25 coins plus the pile of 30. The sale has to come before the save, or the file
    // would still hold 25.
    EXPECT_FLOAT_EQ(saved->softMoneyAmount.amount, 55);
    // The test clock stands still between the pause and this line, so the times can be compared to
    // the tick.
    EXPECT_EQ(saved->LastPauseTime().ticks, platform::DateTime::UtcNow().ticks);
    EXPECT_EQ(paused.size(), 1u);
    // Drops the settings held in memory, so the next load shows what the pause wrote to disk.
    platform::SettingsStore::ResetDefault();
    EXPECT_FALSE(ConfigManager::LoadAppSettings().isSoundsOn);
    engine.SetPaused(false);
    EXPECT_FALSE(gc->isPaused());
}

// With a tutorial service present the first tutorial is started but not finished. Pausing still
// saves, yet the pile of 30 is not turned into coins, so both the file and the live state stay at
// 25.
TEST_F(LoopTest, PileIsKeptWhileTheFirstTutorialRuns) {
    FakeFarmFloor floor;
    floor.pile = 30;
    FakeTutorials tutorials;  // the first tutorial is still running
    GameController* gc = StartPlay();
    EXPECT_EQ(tutorials.firstStarted, 1);
    engine.SetPaused(true);
    EXPECT_FLOAT_EQ(ReadSave()->softMoneyAmount.amount, 25);
    EXPECT_FLOAT_EQ(gc->gameState->softMoneyAmount.amount, 25);
}

// Each return publishes the two general events, however short the absence. The gift check needs
// more than ten seconds: exactly 10 does not trigger it, 11 does.
TEST_F(LoopTest, ResumeThresholdOfTenSeconds) {
    struct Case {
        double away;
        bool giftCheck;
    } cases[] = {{10, false}, {11, true}, {3600, true}};
    GameController* gc = StartPlay();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.away);
        // Fresh listeners in each round, so the counts start from zero and need no subtraction.
        Heard<NotificationGiftCheckDue> giftChecks;
        Heard<ReturnedToGame> returned;
        Heard<SleepingChickensCheckDue> sleep;
        engine.SetPaused(true);
        // Only the clock moves here and no frame runs, so the time away is what the game reads
        // from the clock on resume.
        clock->AdvanceSeconds(c.away);
        engine.SetPaused(false);
        ASSERT_EQ(returned.size(), 1u);
        EXPECT_TRUE(returned.events[0].wasGamePaused);
        ASSERT_EQ(sleep.size(), 1u);
        EXPECT_TRUE(sleep.events[0].wasGamePaused);
        EXPECT_EQ(giftChecks.size(), c.giftCheck ? 1u : 0u);
    }
    (void)gc;
}

// Quitting and OnExitGame are two separate ways to a save. A different amount before each, 2 and
// then 6, proves that the second call wrote the file again.
TEST_F(LoopTest, QuitAndExitSave) {
    GameController* gc = StartPlay();
    gc->gameState->hardMoneyAmount.amount = 2;
    engine.Quit();
    // Read without a frame in between, so the save has to be finished when Quit returns.
    EXPECT_FLOAT_EQ(ReadSave()->hardMoneyAmount.amount, 2);
    gc->gameState->hardMoneyAmount.amount = 6;
    gc->OnExitGame();
    EXPECT_FLOAT_EQ(ReadSave()->hardMoneyAmount.amount, 6);
    Frame();
    EXPECT_TRUE(engine.quitRequested());
}

// Changes one condition at a time: an awake chicken, a sleeping one under a covered play view, the
// same one with the view on top, and last the tutorial already marked complete. Only the third
// check may start the tutorial.
TEST_F(LoopTest, SleepingChickenStartsItsTutorialWhenThePlayViewIsOnTop) {
    FakeFarmFloor floor;
    FakeTutorials tutorials;
    GameController* gc = StartPlay();
    const int& started = tutorials.sleepingStarted;
    bool& onTop = floor.onTop;
    auto& slot = *gc->gameState->rooms[0]->itemSlots[0];
    slot.SetItem(std::make_shared<ChickItem>(gc->GetChickData(0)));
    gc->CheckSleepingTutorialStatus();
    slot.item()->state.sleeping = true;
    gc->CheckSleepingTutorialStatus();
    EXPECT_EQ(started, 0);
    onTop = true;
    gc->CheckSleepingTutorialStatus();
    EXPECT_EQ(started, 1);
    gc->gameState->sleepingChickensTutorialComplete = true;
    gc->CheckSleepingTutorialStatus();
    EXPECT_EQ(started, 1);
}

}  // namespace
}  // namespace cw::test
