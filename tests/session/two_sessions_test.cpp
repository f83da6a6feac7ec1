// Two play sessions in one process on the same data folder: the second continues the
// game the first one saved.
#include "core/game/main_loop.h"
#include "core/game/session_flags.h"
#include "session_fixture.h"

namespace cw::test {
namespace {

// Sets up the clock, log and data folder by hand instead of using the fixture, because each
// session needs an engine of its own while the folder and the clock carry on between them.
TEST(TwoSessions, SecondRunContinuesTheSavedGame) {
    ResetSession();
    auto clock = std::make_shared<FakeClock>();
    Clock::Set(clock);
    Log::SetStderr(false);
    TempDataDir dir;
    const SessionOptions options{"1.2.3", true, ""};
    // No tutorials in this scene: the first session counts its start tutorial as done.

    auto runSession = [&](double seconds, float coinsToAdd) {
        // Lives only for one call, so each session ends with its engine. What the next one knows
        // has to come from the save file.
        Engine engine;
        RegisterGameScenes(engine, options);
        engine.LoadScene("Play");
        engine.Frame(1.0 / 60);
        GameController* gc = GameController::Instance;
        EXPECT_NE(gc, nullptr);
        if (!gc) return;
        gc->AddMoney(MoneyValue(Currency::SOFT, coinsToAdd));
        gc->AddMoney(MoneyValue(Currency::HARD, 1));
        // The end is measured on the engine's own clock, while the loop moves the wall clock by
        // the same step, so play time and saved timestamps advance together.
        const double end = engine.gameClock() + seconds;
        while (engine.gameClock() < end) {
            clock->AdvanceSeconds(1.0 / 60);
            engine.Frame(1.0 / 60);
        }
        // Writes the final save. The second session lasts 5 seconds and never reaches the
        // 15-second timed save, so its result depends on this call.
        engine.Quit();
    };

    runSession(20, 100);
    auto first = GameStateSerializer::DeserializeGameState("cluckwerk");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameVersion, "1.2.3");
    EXPECT_EQ(first->statistics.playSessionCount, 1);
    // The 25 coins of a new farm plus the 100 added.
    EXPECT_FLOAT_EQ(first->softMoneyAmount.amount, 125);
    EXPECT_FLOAT_EQ(first->hardMoneyAmount.amount, 1);
    EXPECT_FALSE(first->firstTimePlaying);
    EXPECT_EQ(first->rooms.size(), 7u);
    // Play time grows in beats of 0.34 seconds, so it can miss the exact length by up to one beat;
    // 59 beats give 20.06.
    EXPECT_NEAR(first->statistics.sessionPlayTime().TotalSeconds(), 20, 0.5);

    // An hour between the sessions. It must not count as play time, which the lifetime total of
    // about 25 seconds confirms below.
    clock->AdvanceSeconds(3600);
    runSession(5, 10);
    auto second = GameStateSerializer::DeserializeGameState("cluckwerk");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->statistics.playSessionCount, 2);
    // Continues from the saved 125 with the 10 added now; a new farm would show 35.
    EXPECT_FLOAT_EQ(second->softMoneyAmount.amount, 135);
    EXPECT_FLOAT_EQ(second->hardMoneyAmount.amount, 2);
    EXPECT_NEAR(second->statistics.sessionPlayTime().TotalSeconds(), 5, 0.5);
    // Both sessions contribute a rounding to whole beats, hence the wider tolerance.
    EXPECT_NEAR(second->statistics.lifetimePlayTime().TotalSeconds(), 25, 0.7);
    EXPECT_GT(second->LastPauseTime().ticks, first->LastPauseTime().ticks);

    // The clock and the log switch are global, so they are put back for the tests that follow.
    ResetSession();
    Clock::Set(nullptr);
    Log::SetStderr(true);
}

// What one session wired up (subscribers, provided services, scheduled checks, switches)
// goes with its Engine: the next Engine starts clean without anything being reset.
TEST(TwoSessions, ASecondEngineSeesNoneOfTheFirstsWiring) {
    ResetSession();
    Clock::Set(std::make_shared<FakeClock>());
    Log::SetStderr(false);
    TempDataDir dir;
    int coinsHeard = 0, beats = 0;
    // Declared outside the block so that the handles outlive the first engine and can be asked
    // afterwards whether they are still active.
    Subscription heard;
    ScheduledTask check;
    {
        Engine engine;
        RegisterGameScenes(engine, {"1", true, ""});
        engine.LoadScene("Play");
        engine.Frame(1.0 / 60);
        // Subscribed after the first frame, so only the coins added below are counted and nothing
        // from the start itself.
        heard = Subscribe<CoinsGained>([&](const CoinsGained&) { ++coinsHeard; });
        check = ScheduleOnMainLoop("count", MainLoop::PROGRESSION_MILESTONES, [&] { ++beats; });
        SessionFlags::Get().NO_STRESS_ABILITY_BOOST_RUNNING = true;
        GameController::Instance->AddMoney(MoneyValue(Currency::SOFT, 5));
        engine.RunFor(1);
        EXPECT_EQ(coinsHeard, 1);
        EXPECT_GT(beats, 0);
        EXPECT_EQ(GameSession::Current(), GameController::Instance);
        engine.Quit();
    }
    // The next engine's loop beats as well; an unchanged count shows that the old check is not
    // carried over to it.
    const int beatsBefore = beats;
    Engine engine;
    EXPECT_FALSE(heard.active());
    EXPECT_FALSE(check.active());
    EXPECT_EQ(GameSession::Current(), nullptr);
    EXPECT_FALSE(SessionFlags::Get().NO_STRESS_ABILITY_BOOST_RUNNING);
    RegisterGameScenes(engine, {"1", true, ""});
    engine.LoadScene("Play");
    engine.Frame(1.0 / 60);
    GameController::Instance->AddMoney(MoneyValue(Currency::SOFT, 5));
    engine.RunFor(1);
    // The second session gained coins too, but the listener belonged to the first engine, so the
    // count stays at 1.
    EXPECT_EQ(coinsHeard, 1);
    EXPECT_EQ(beats, beatsBefore);
    engine.Quit();
    Clock::Set(nullptr);
    Log::SetStderr(true);
}

}  // namespace
}  // namespace cw::test
