// The real window loop (SDL's offscreen driver: no display needed) started on a saved farm.
#include "app/game_install.h"
#include "barn_save.h"
#include "engine/ui/text.h"
#include "farm/offline/offline_earnings_dialog.h"
#include "platform/sdl/window.h"
#include "session/session_fixture.h"

namespace cw::test {
namespace {

using platform::DateTime;

// True when a live, active label reads `text`.
bool Shows(Engine& engine, const std::string& text) {
    for (Text* t : engine.FindObjectsOfType<Text>())
        if (t->text == text) return true;
    return false;
}

// The whole game is installed once per process, as the program does; each test starts
// from a first launch's class values.
class WindowStartTest : public ::testing::Test {
protected:
    WindowStartTest() {
        GameController::ResetClassValues();
        Clock::Set(clock);
        Log::ResetOnce();
        Log::SetStderr(false);
        InstallGame();
    }
    ~WindowStartTest() override {
        GameController::ResetClassValues();
        Clock::Set(nullptr);
        Log::SetStderr(true);
    }

    void SaveFarm() { SaveBarnOfNineTappedChickens(options); }

    // One start of the game in its window, run for half a second of real time.
    struct Run {
        bool welcomeBack = false;
        float earned = 0;
        bool toldTooRecent = false;
    };
    Run WindowSession() {
        Run run;
        LogCapture log;
        Engine engine;
        RegisterGameScenes(engine, options);
        engine.LoadScene("Play");
        platform::WindowOptions w;
        w.audio = false;
        w.maxSeconds = 0.5;
        EXPECT_EQ(platform::RunWindow(engine, w), 0);
        run.welcomeBack = OfflineEarningsDialog::IsOpen() && Shows(engine, "Welcome back!");
        if (GameController* gc = GameController::Instance)
            run.earned = gc->softCurrencyEarnedSinceLastPlay.amount;
        run.toldTooRecent =
            log.Contains(LogLevel::Warning, "No offline earnings due to very recent lastPlayTime");
        return run;
    }

    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    TempDataDir dataDir;
    const SessionOptions options{"1.0", true, ""};
};

TEST_F(WindowStartTest, ARestartAfterAnHourAwayOffersTheOfflineEarnings) {
    SaveFarm();
    // Straight after the last session: nothing is due.
    EXPECT_FALSE(WindowSession().welcomeBack);

    clock->AdvanceSeconds(3600);
    Run second = WindowSession();
    EXPECT_FALSE(second.toldTooRecent);
    EXPECT_TRUE(second.welcomeBack);
    // Each chicken laid for the 5 minutes it stayed awake: 60 eggs of 1 coin.
    EXPECT_FLOAT_EQ(second.earned, 9 * 60);
}

}  // namespace
}  // namespace cw::test
