/*
 * Checks sound in three stages: note names and JSON definitions turned into samples, sources that
 * ask an output for voices, and mixer groups that scale the gain. A recording output takes the
 * place of a device, so a test reads what a source asked for instead of hearing it. The fixture
 * installs it before a source is made. Advancing engine time then ends clips, carries gain changes
 * to running voices and moves snapshot blends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "support/headless.h"

namespace cw::test {
namespace {

TEST(AudioClips, NoteNamesAndTones) {
    EXPECT_FLOAT_EQ(NoteFrequency("A4"), 440.f);
    EXPECT_NEAR(NoteFrequency("C4"), 261.63f, 0.01f);
    EXPECT_NEAR(NoteFrequency("C#5"), NoteFrequency("Db5"), 1e-3f);
    EXPECT_NEAR(NoteFrequency("A5"), 880.f, 1e-3f);
    // A malformed name gives 0 instead of an error.
    for (const char* bad : {"", "H4", "A", "A#", "Ax4", "4A"}) EXPECT_EQ(NoteFrequency(bad), 0.f) << bad;
    auto t = AudioClip::Tone(440, 0.5);
    EXPECT_EQ(t->samples.size(), 22050u);
    EXPECT_DOUBLE_EQ(t->length(), 0.5);
}

TEST(AudioClips, DefinitionsSynthesiseNotesAtTheirPitchAndTempo) {
    ClipDefinition def;
    std::string err;
    // The flat envelope keeps the level constant, so sign changes come from the square wave alone.
    // Top-level notes become a single track.
    ASSERT_TRUE(ParseClipDefinition(R"({"name":"beep","tempo":120,"waveform":"square",
        "envelope":{"attack":0,"decay":0,"sustain":1,"release":0},
        "notes":[{"note":"A4","start":0,"length":1},{"note":"rest","start":1,"length":1}]})",
                                    def, err))
        << err;
    ASSERT_EQ(def.tracks.size(), 1u);
    EXPECT_FLOAT_EQ(def.tracks[0].notes[0].length, 0.5f);  // one beat at 120 bpm
    auto clip = Synthesize(def, 8000);
    EXPECT_NEAR(clip->length(), 1.0, 0.01);  // a closing rest keeps its place (loops stay in time)
    // A square wave at 440 Hz changes sign 880 times a second.
    int flips = 0;
    // Only the first half holds the note; the rest fills the second. 440 Hz for 0.5 s is 220
    // cycles with two changes each, so 440.
    for (size_t i = 1; i < clip->samples.size() / 2; ++i)
        if ((clip->samples[i] >= 0) != (clip->samples[i - 1] >= 0)) ++flips;
    EXPECT_NEAR(flips, 440, 6);

    const char* bad[] = {R"({"notes":[]})",
                         R"({"name":"x","waveform":"kazoo","notes":[]})",
                         R"({"name":"x","notes":[{"note":"Q9"}]})",
                         R"({"name":"x","notes":[{"note":"A4","length":-1}]})",
                         R"({"name":"x"})",
                         "not json"};
    for (const char* b : bad) EXPECT_FALSE(ParseClipDefinition(b, def, err)) << b;
}

TEST(AudioClips, LibraryKeepsGoodClipsAndReportsBadOnes) {
    LogCapture log;
    AudioClipLibrary lib;
    int n = lib.LoadDefinitions(
        R"({"clips":[{"name":"a","notes":[{"note":"C5"}]},{"name":"b","waveform":"nope","notes":[]}]})");
    // The bad second clip does not stop the first from loading. The message counts from 0, so it
    // names clip 1.
    EXPECT_EQ(n, 1);
    EXPECT_TRUE(lib.Has("a"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "clip 1"));
    EXPECT_EQ(lib.LoadDefinitions("[1,2]"), 0);
    EXPECT_EQ(lib.Get("missing"), nullptr);
}

// Records what the sources ask of the output.
class RecordingOutput : public AudioOutput {
public:
    struct Voice {
        float gain, pitch;
        bool loop, stopped = false;
    };
    // Stopped voices stay in the map, so a test can still read their last gain and pitch.
    std::map<VoiceId, Voice> voices;
    VoiceId Start(const std::shared_ptr<const AudioClip>&, float gain, float pitch, bool loop,
                  double) override {
        // Ids count up from 1, which is why tests find the first Play at voices[1] and the
        // one-shot after it at voices[2].
        voices[++next] = {gain, pitch, loop};
        return next;
    }
    void Update(VoiceId v, float gain, float pitch) override {
        voices[v].gain = gain;
        voices[v].pitch = pitch;
    }
    void Stop(VoiceId v) override { voices[v].stopped = true; }
    int Live() const {
        int n = 0;
        for (auto& [k, v] : voices) n += !v.stopped;
        return n;
    }
    VoiceId next = 0;
};

class AudioSourceTest : public HeadlessTest {
protected:
    AudioSourceTest() : out(std::make_shared<RecordingOutput>()) { AudioOutput::Set(out); }
    // The output is shared through a static setter, so it is cleared to keep this recorder from
    // serving the next test.
    ~AudioSourceTest() override { AudioOutput::Set(nullptr); }
    std::shared_ptr<RecordingOutput> out;
};

TEST_F(AudioSourceTest, PlaysForTheClipLengthOverPitchAndOneShotsDoNotCut) {
    auto* src = CreateObject("Src")->AddComponent<AudioSource>();
    src->clip = AudioClip::Tone(440, 1.5);
    src->pitch = 1.5f;
    src->volume = 0.5f;
    src->Play();
    ASSERT_TRUE(src->isPlaying());
    EXPECT_FLOAT_EQ(out->voices[1].pitch, 1.5f);
    EXPECT_FLOAT_EQ(out->voices[1].gain, 0.5f);
    // The one-shot gets its own voice, at its scale times the source volume: 0.5 * 0.5 = 0.25.
    src->PlayOneShot(AudioClip::Tone(880, 0.2), 0.5f);
    EXPECT_EQ(out->Live(), 2);
    EXPECT_FLOAT_EQ(out->voices[2].gain, 0.25f);
    Advance(0.5);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_EQ(src->oneShotsPlaying(), 0);  // 0.2 s at pitch 1.5 is long over
    Advance(0.52);                         // 1.5 s of clip at 1.5x takes 1 s
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(out->Live(), 0);
    // Looping never ends by itself; deactivating stops it.
    src->loop = true;
    src->Play();
    Advance(3);
    EXPECT_TRUE(src->isPlaying());
    src->gameObject().SetActive(false);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(out->Live(), 0);
}

TEST_F(AudioSourceTest, MixerGroupsScaleTheGainAndSnapshotsBlend) {
    auto mixer = AudioMixer::CreateGameMixer();
    auto* src = CreateObject("Src")->AddComponent<AudioSource>();
    // Long and looping, so voice 1 stays alive through the steps below.
    src->clip = AudioClip::Tone(440, 10);
    src->loop = true;
    src->outputAudioMixerGroup = mixer->FindGroup("GameSFX");
    src->Play();
    EXPECT_FLOAT_EQ(out->voices[1].gain, 1.f);
    // The sound switch: -80 dB on the exposed parameter silences everything under SFX.
    ASSERT_TRUE(mixer->SetFloat("sfxVolume", -80));
    // The frame lets the source pass the new gain to its running voice. -80 dB must come out as
    // exactly 0, not the 0.0001 the usual formula gives.
    Frame();
    EXPECT_FLOAT_EQ(out->voices[1].gain, 0.f);
    ASSERT_TRUE(mixer->SetFloat("sfxVolume", 0));
    EXPECT_FALSE(mixer->SetFloat("noSuchParameter", 0));
    // Starts at 1 so that reading 0 proves the call wrote it.
    float db = 1;
    EXPECT_TRUE(mixer->GetFloat("musicVolume", db));
    EXPECT_FLOAT_EQ(db, 0);

    // Dampening: blend to the slowdown snapshot over 0.1 s, half-way after 0.05 s.
    auto* slow = mixer->FindSnapshot("Slowdown");
    auto* normal = mixer->FindSnapshot("Default");
    float target = slow->volumesDb["GameSFX"];
    ASSERT_LT(target, 0);
    // Weights of 0 and 1 move fully to the second snapshot. The blend is linear in decibels, hence
    // half the target at half the time.
    mixer->TransitionToSnapshots({normal, slow}, {0, 1}, 0.1f);
    Advance(0.05);
    EXPECT_NEAR(mixer->FindGroup("GameSFX")->VolumeDb(), target / 2, 0.5f);
    Advance(0.1);
    EXPECT_FLOAT_EQ(mixer->FindGroup("GameSFX")->VolumeDb(), target);
    Frame();
    // Decibels add up along the group chain, so gains multiply. With sfxVolume back at 0, that
    // parameter adds nothing.
    float expected = DecibelsToGain(target) * DecibelsToGain(slow->volumesDb["Master"]);
    EXPECT_NEAR(out->voices[1].gain, expected, 1e-4);
    // Exposed parameters win over snapshots; the way back restores the default.
    mixer->TransitionToSnapshots({slow, normal}, {0, 1}, 0.1f);
    Advance(0.2);
    EXPECT_FLOAT_EQ(mixer->FindGroup("GameSFX")->VolumeDb(), 0);
    EXPECT_NEAR(mixer->FindGroup("GameSFX")->Gain(), 1, 1e-6);
}

}  // namespace
}  // namespace cw::test
