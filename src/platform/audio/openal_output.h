#pragma once
// Sound through OpenAL Soft: clips become buffers, voices are pooled sources with gain,
// pitch and loop. A loopback device renders into memory instead of a sound card (tests,
// offline rendering).
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/audio_output.h"

namespace cw::platform {

class OpenALOutput : public AudioOutput {
public:
    // The system's default device; null (logged once) when there is none.
    static std::shared_ptr<OpenALOutput> OpenDefault();
    // A device that renders mono float samples on request; null when unsupported.
    static std::shared_ptr<OpenALOutput> OpenLoopback(int sampleRate = 44100);
    ~OpenALOutput() override;

    VoiceId Start(const std::shared_ptr<const AudioClip>& clip, float gain, float pitch, bool loop,
                  double offsetSeconds) override;
    void Update(VoiceId voice, float gain, float pitch) override;
    void Stop(VoiceId voice) override;
    void SetPaused(bool paused) override;
    bool audible() const override { return true; }

    // Starting without a click: the whole output stays silent until the first voice starts
    // and then rises to full volume over `seconds` (on a square curve), driven by Pump. The default device
    // starts this way (kStartFadeSeconds).
    void FadeInFromSilence(double seconds);
    // Moves the fade on by `realSeconds` (the front end calls it every frame). A long
    // frame moves it by one frame's step at most, so it never jumps.
    void Pump(double realSeconds);
    float masterGain() const { return fadeGain_; }
    static constexpr double kStartFadeSeconds = 0.5;
    static constexpr double kMaxFadeStepSeconds = 1.0 / 30;

    bool IsPlaying(VoiceId voice) const;
    int sampleRate() const { return sampleRate_; }
    // Loopback only: renders the next `frames` mono samples.
    bool Render(float* out, int frames);
    bool isLoopback() const { return loopback_; }

    static constexpr int kMaxVoices = 32;

private:
    OpenALOutput() = default;
    bool Init(void* device, bool loopback, int sampleRate);
    unsigned BufferFor(const std::shared_ptr<const AudioClip>& clip);
    int SourceOf(VoiceId v) const;

    void* device_ = nullptr;
    void* context_ = nullptr;
    bool loopback_ = false;
    int sampleRate_ = 44100;
    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        unsigned id = 0;
    };
    std::map<const AudioClip*, Buffer> buffers_;
    struct Voice {
        unsigned source = 0;
        VoiceId id = 0;
        uint64_t started = 0;
    };
    std::vector<Voice> voices_;
    std::vector<unsigned> pausedSources_;
    VoiceId nextId_ = 0;
    uint64_t startCount_ = 0;
    void (*render_)(void*, void*, int) = nullptr;
    double fadeSeconds_ = 0;
    double fadeProgress_ = 1;
    float fadeGain_ = 1;
};

// Opens the default device and installs it as the game's output; keeps the silent output
// (and says so once) when there is no device. Returns whether sound is audible.
bool InstallDefaultAudio();

}  // namespace cw::platform
