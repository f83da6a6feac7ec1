// The game's first sounds through OpenAL's loopback device, frame by frame as the window
// front end drives them.
#include <cmath>

#include "app/game_install.h"
#include "barn_save.h"
#include "engine/audio/audio_clip.h"
#include "platform/audio/openal_output.h"
#include "platform/sdl/window.h"
#include "session/session_fixture.h"

namespace cw::test {
namespace {

using platform::DateTime;
using platform::OpenALOutput;

TEST(StartSound, AFarmStartsSilentlyAndFadesIn) {
    GameController::ResetClassValues();
    auto clock = std::make_shared<FakeClock>();
    Clock::Set(clock);
    Log::SetStderr(false);
    TempDataDir dir;
    InstallGame();
    AudioClipLibrary::Global().Clear();
    ASSERT_GT(platform::LoadSoundLibrary(), 0);
    const SessionOptions options{"1.0", true, ""};
    SaveBarnOfNineTappedChickens(options);  // nine chickens appear at once when it is loaded

    auto out = OpenALOutput::OpenLoopback(44100);
    if (!out) GTEST_SKIP() << "this OpenAL has no loopback device";
    out->FadeInFromSilence(OpenALOutput::kStartFadeSeconds);  // as the default device starts
    AudioOutput::Set(out);
    std::vector<float> heard;
    {
        Engine engine;
        RegisterGameScenes(engine, options);
        engine.LoadScene("Play");
        for (int i = 0; i < 60; ++i) {         // one second
            out->Pump(i == 0 ? 0 : 1.0 / 60);  // the window loop's order: the fade, then the frame
            clock->AdvanceSeconds(1.0 / 60);
            engine.Frame(1.0 / 60);
            std::vector<float> block(735);
            ASSERT_TRUE(out->Render(block.data(), static_cast<int>(block.size())));
            heard.insert(heard.end(), block.begin(), block.end());
        }
        engine.Quit();
    }
    AudioOutput::Set(nullptr);
    auto peak = [&](double from, double to) {
        double p = 0;
        for (size_t i = static_cast<size_t>(from * 44100); i < static_cast<size_t>(to * 44100); ++i)
            p = std::max(p, static_cast<double>(std::abs(heard[i])));
        return p;
    };
    auto rms = [&](double from, double to) {
        double sum = 0;
        const size_t a = static_cast<size_t>(from * 44100), b = static_cast<size_t>(to * 44100);
        for (size_t i = a; i < b; ++i) sum += static_cast<double>(heard[i]) * heard[i];
        return std::sqrt(sum / static_cast<double>(b - a));
    };
    EXPECT_LT(peak(0, 0.01), 0.02);  // the first samples: near silence
    EXPECT_LT(peak(0, 0.1), 0.3);    // the nine chickens' arrival is no full-scale burst
    EXPECT_GT(rms(0.6, 1.0), 0.01);  // and then the farm is heard at its own level
    EXPECT_FLOAT_EQ(out->masterGain(), 1);

    AudioClipLibrary::Global().Clear();
    GameController::ResetClassValues();
    Clock::Set(nullptr);
    Log::SetStderr(true);
}

}  // namespace
}  // namespace cw::test
