// --away SECONDS: the save is read as if it had been written that long ago; the clock and
// the next saves stay true.
#include "app/game_install.h"
#include "core/state/progress_records.h"
#include "session/saved_dates.h"
#include "session_fixture.h"

namespace cw::test {
namespace {

using platform::DateTime;
using platform::DateTimeKind;

TEST(AgeSavedDates, EveryStoredDateMovesBackAndUnsetOnesStay) {
    // A zone two hours east of UTC: local dates are stored as their UTC ticks.
    auto clock = std::make_shared<FakeClock>(FakeClock().UtcNowTicks(), 2 * kTicksPerHour, "EET");
    Clock::Set(clock);
    GameState s;
    s.SetLastPlayTime(DateTime::Now());
    s.SetLastPauseTime(DateTime::UtcNow());
    s.SetAdBoostStartTime(DateTime::UtcNow().AddMinutes(-5));
    s.SetAdBoostDuration(platform::TimeSpan::FromHours(3));
    s.SetUserAppRatingLastPopupTime(DateTime::Now());
    s.rooms.push_back(std::make_shared<Room>("Barn", 0, 1));
    s.rooms[0]->itemSlots[0]->SetItem(std::make_shared<ChickItem>());
    s.rooms[0]->itemSlots[0]->item()->state.SetLastTapTime(DateTime::Now().AddSeconds(-30));
    s.taskSaveData = std::make_shared<TaskSaveData>();
    s.taskSaveData->SetNextDailyGiftDateTime(DateTime::UtcNow().AddHours(20));
    s.dailyQuestData = std::make_shared<DailyQuestSaveData>();
    s.dailyQuestData->dailyQuests.resize(1);
    s.dailyQuestData->dailyQuests[0].dailyQuestStartTime = DateTime::UtcNow().AddHours(-1).ToBinary();

    const int64_t lastPlay = s.lastPlayTime().ticks, pause = s.LastPauseTime().ticks;
    const int64_t boost = s.adBoostStartTime().ticks, rating = s._userAppRatingLastPopupTime;
    const int64_t tap = s.rooms[0]->itemSlots[0]->item()->state._lastTapTime;
    const int64_t gift = s.taskSaveData->NextDailyGiftDateTime().ticks;
    const int64_t quest = DateTime::FromBinary(s.dailyQuestData->dailyQuests[0].dailyQuestStartTime).ticks;

    AgeSavedDates(s, 3600);
    const int64_t hour = 3600 * kTicksPerSecond;
    EXPECT_EQ(s.lastPlayTime().ticks, lastPlay - hour);
    EXPECT_EQ(s.lastPlayTime().kind, DateTimeKind::Local);
    EXPECT_EQ(s.LastPauseTime().ticks, pause - hour);
    EXPECT_EQ(s.LastPauseTime().kind, DateTimeKind::Utc);
    EXPECT_EQ(s.adBoostStartTime().ticks, boost - hour);
    EXPECT_EQ(s.adBoostDuration().TotalHours(), 3);  // durations stay
    EXPECT_EQ(s._userAppRatingLastPopupTime, rating - hour);
    EXPECT_EQ(s.rooms[0]->itemSlots[0]->item()->state._lastTapTime, tap - hour);
    EXPECT_EQ(s.taskSaveData->NextDailyGiftDateTime().ticks, gift - hour);
    EXPECT_EQ(DateTime::FromBinary(s.dailyQuestData->dailyQuests[0].dailyQuestStartTime).ticks, quest - hour);
    EXPECT_EQ(s._spinwheelRefillStartTime, 0);  // never set: stays unset
    EXPECT_EQ(s.dailyQuestData->dailyQuests[0].rewardStartTime, 0);
    Clock::Set(nullptr);
}

TEST(AwayStart, PaysForTheTimeAwayAndLaterStartsSeeTrueTimes) {
    ResetSession();
    auto clock = std::make_shared<FakeClock>();
    Clock::Set(clock);
    Log::ResetOnce();
    Log::SetStderr(false);
    TempDataDir dir;
    InstallGame();
    const SessionOptions options{"1.0", true, ""};

    // Runs one session of a few seconds; `setup` acts on the controller after its start.
    auto session = [&](const std::function<void(GameController&)>& setup) {
        Engine engine;
        RegisterGameScenes(engine, options);
        engine.LoadScene("Play");
        engine.Frame(1.0 / 60);
        GameController* gc = GameController::Instance;
        EXPECT_NE(gc, nullptr);
        if (!gc) return 0.f;
        if (setup) setup(*gc);
        const float earned = gc->softCurrencyEarnedSinceLastPlay.amount;
        for (int i = 0; i < 120; ++i) {
            clock->AdvanceSeconds(1.0 / 60);
            engine.Frame(1.0 / 60);
        }
        engine.Quit();
        return earned;
    };

    // A white chicken (1 coin every 5 s, awake 5 minutes after a tap), tapped as the player left.
    session([](GameController& gc) {
        auto& slot = gc.GetRoom(0)->itemSlots[0];
        slot->SetItem(std::make_shared<ChickItem>(gc.GetChickData(0)));
        slot->item()->state.eggState = false;
        slot->item()->state.SetLastTapTime(DateTime::Now());
    });
    clock->AdvanceSeconds(10);  // the offline cooldown of that start is over

    LogCapture log;
    GameController::ageNextLoadedSaveSeconds = 3600;
    const int64_t startedAt = clock->UtcNowTicks();
    EXPECT_NEAR(session(nullptr), 60, 1);  // the 5 awake minutes of the hour: 60 eggs
    EXPECT_EQ(GameController::ageNextLoadedSaveSeconds, 0);
    auto saved = GameStateSerializer::DeserializeGameState("cluckwerk");
    ASSERT_NE(saved, nullptr);
    // The save written afterwards holds the true time, not one an hour ahead.
    EXPECT_GE(saved->LastPauseTime().ticks, startedAt);
    EXPECT_LE(saved->LastPauseTime().ticks, clock->UtcNowTicks());

    clock->AdvanceSeconds(10);
    session(nullptr);
    EXPECT_FALSE(log.Contains("TotalSeconds < 0"));
    EXPECT_FALSE(log.Contains("timePassedSinceLastPlay < 0"));
    EXPECT_FALSE(log.Contains("Restarting cooldown counter"));

    ResetSession();
    Clock::Set(nullptr);
    Log::SetStderr(true);
}

}  // namespace
}  // namespace cw::test
