// Sound through OpenAL Soft's loopback device: what the sources play is rendered to memory.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "platform/audio/openal_output.h"
#include "platform/sdl/window.h"
#include "support/headless.h"

namespace cw::test {
namespace {

// Power of one frequency in a block of samples (Goertzel filter), normalised.
double Goertzel(const std::vector<float>& x, double freq, int rate) {
    double w = 2 * M_PI * freq / rate, c = 2 * std::cos(w), s1 = 0, s2 = 0;
    for (float v : x) {
        double s = v + c * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    double p = s1 * s1 + s2 * s2 - c * s1 * s2;
    return p / (static_cast<double>(x.size()) * x.size());
}

double Rms(const std::vector<float>& x) {
    double sum = 0;
    for (float v : x) sum += static_cast<double>(v) * v;
    return x.empty() ? 0 : std::sqrt(sum / x.size());
}

class LoopbackTest : public HeadlessTest {
protected:
    void SetUp() override {
        out = platform::OpenALOutput::OpenLoopback(kRate);
        if (!out) GTEST_SKIP() << "this OpenAL has no loopback device";
        AudioOutput::Set(out);
    }
    void TearDown() override { AudioOutput::Set(nullptr); }
    std::vector<float> Render(double seconds) {
        std::vector<float> buf(static_cast<size_t>(seconds * kRate));
        EXPECT_TRUE(out->Render(buf.data(), static_cast<int>(buf.size())));
        return buf;
    }
    static constexpr int kRate = 44100;
    std::shared_ptr<platform::OpenALOutput> out;
};

TEST_F(LoopbackTest, ToneAtPitchOneAndAHalfSoundsAFifthHigher) {
    auto* src = CreateObject("Src")->AddComponent<AudioSource>();
    src->clip = AudioClip::Tone(440, 2.0, 0.5f);
    src->pitch = 1.5f;
    src->Play();
    auto samples = Render(0.5);
    std::vector<float> tail(samples.begin() + 2205, samples.end());  // past the start-up
    double at660 = Goertzel(tail, 660, kRate), at440 = Goertzel(tail, 440, kRate),
           at550 = Goertzel(tail, 550, kRate);
    EXPECT_GT(at660, 50 * at440);
    EXPECT_GT(at660, 50 * at550);
    // The strongest frequency, searched in 5 Hz steps, is the pitched one.
    double best = 0, bestF = 0;
    for (double f = 300; f <= 1000; f += 5)
        if (double p = Goertzel(tail, f, kRate); p > best) best = p, bestF = f;
    EXPECT_NEAR(bestF, 660, 5);
    // Counting zero crossings agrees.
    int crossings = 0;
    for (size_t i = 1; i < tail.size(); ++i) crossings += (tail[i - 1] < 0) != (tail[i] < 0);
    double hz = crossings / 2.0 / (tail.size() / static_cast<double>(kRate));
    EXPECT_NEAR(hz, 660, 10);
}

TEST_F(LoopbackTest, VolumeMixerAndStopReachTheDevice) {
    auto mixer = AudioMixer::CreateGameMixer();
    auto* src = CreateObject("Src")->AddComponent<AudioSource>();
    src->clip = AudioClip::Tone(500, 3.0, 0.8f);
    src->loop = true;
    src->outputAudioMixerGroup = mixer->FindGroup("Music");
    src->Play();
    double loud = Rms(Render(0.2));
    EXPECT_GT(loud, 0.1);
    src->volume = 0.25f;
    Frame();
    Render(0.05);  // the device eases gain changes in
    double quiet = Rms(Render(0.2));
    EXPECT_NEAR(quiet / loud, 0.25, 0.05);
    mixer->SetFloat("musicVolume", -80);  // music switched off
    Frame();
    Render(0.05);
    EXPECT_LT(Rms(Render(0.1)), 1e-3);
    mixer->SetFloat("musicVolume", 0);
    Frame();
    Render(0.05);
    EXPECT_GT(Rms(Render(0.1)), 0.02);
    src->Stop();
    Render(0.05);
    EXPECT_LT(Rms(Render(0.1)), 1e-3);
}

TEST_F(LoopbackTest, GameSoundsAreMadeFromTheirDefinitions) {
    AudioClipLibrary::Global().Clear();
    int n = platform::LoadSoundLibrary();
    EXPECT_GE(n, 7);
    for (const char* name :
         {"tap_cluck", "lay_pop", "coin", "button_click", "dialog_open", "dialog_close", "farm_tune"}) {
        auto clip = AudioClipLibrary::Global().Get(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_GT(Rms(clip->samples), 0.01) << name;
    }
    EXPECT_NEAR(AudioClipLibrary::Global().Get("farm_tune")->length(), 16 * 60.0 / 132, 0.01);
    auto* src = CreateObject("Src")->AddComponent<AudioSource>();
    src->PlayOneShot(AudioClipLibrary::Global().Get("coin"));
    EXPECT_GT(Rms(Render(0.2)), 0.01);
}

TEST_F(LoopbackTest, TheStartFadesInFromSilenceWithoutAJump) {
    out->FadeInFromSilence(platform::OpenALOutput::kStartFadeSeconds);
    Render(0.05);  // an open device before anything plays: silence, and the fade waits
    out->Pump(0.05);
    EXPECT_FLOAT_EQ(out->masterGain(), 0);
    auto* src = CreateObject("Src")->AddComponent<AudioSource>();
    src->clip = AudioClip::Tone(440, 3.0, 1.0f);  // full scale from its first period
    src->loop = true;
    src->Play();
    // The front end's frames: the game, the fade, a frame's worth of sound.
    std::vector<float> heard;
    std::vector<double> framePeaks;
    for (int i = 0; i < 60; ++i) {
        out->Pump(i == 10 ? 2.0 : 1.0 / 60);  // as the window loop does; frame 10 took two seconds
        Frame();
        auto block = Render(1.0 / 60);
        double peak = 0;
        for (float v : block) peak = std::max(peak, static_cast<double>(std::abs(v)));
        framePeaks.push_back(peak);
        heard.insert(heard.end(), block.begin(), block.end());
    }
    double first10ms = 0;
    for (size_t i = 0; i < kRate / 100; ++i) {
        first10ms = std::max(first10ms, static_cast<double>(std::abs(heard[i])));
    }
    EXPECT_LT(first10ms, 0.05);
    // A ramp: every frame a little louder (one frame's step at most, the long frame too),
    // up to the full level once the fade is over. On the square curve a step adds at most
    // twice the linear one.
    const double step = 2 * (1.0 / 30) / platform::OpenALOutput::kStartFadeSeconds;
    for (size_t i = 1; i < framePeaks.size(); ++i) {
        EXPECT_GE(framePeaks[i], framePeaks[i - 1] - 0.01) << "frame " << i;
        EXPECT_LE(framePeaks[i], framePeaks[i - 1] + step + 0.01) << "frame " << i;
    }
    EXPECT_FLOAT_EQ(out->masterGain(), 1);
    EXPECT_GT(framePeaks.back(), 0.95);
}

TEST(NoAudioDevice, GameRunsSilently) {
    // With OpenAL's null backend (or no device at all) the game keeps going without sound.
    setenv("ALSOFT_DRIVERS", "null", 1);
    LogCapture log;
    bool audible = platform::InstallDefaultAudio();
    Engine engine;
    auto* src = engine.CreateObject("Src")->AddComponent<AudioSource>();
    src->clip = AudioClip::Tone(440, 0.1);
    src->Play();
    for (int i = 0; i < 20; ++i) engine.Frame(1.0 / 60);
    EXPECT_FALSE(src->isPlaying());
    if (!audible) EXPECT_TRUE(log.Contains("silently"));
    AudioOutput::Set(nullptr);
    unsetenv("ALSOFT_DRIVERS");
}

}  // namespace
}  // namespace cw::test
