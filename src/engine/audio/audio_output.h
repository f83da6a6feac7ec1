#pragma once
// Where sound goes. The engine's sources start, adjust and stop voices on the installed
// output; the default output is silent (headless runs, no sound device). The front end
// installs the OpenAL output when a device is there.
#include <cstdint>
#include <memory>

namespace cw {

class AudioClip;
using VoiceId = uint32_t;  // 0: no voice

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Starts the clip `offsetSeconds` into it. Returns 0 when nothing could be started.
    virtual VoiceId Start(const std::shared_ptr<const AudioClip>& clip, float gain, float pitch, bool loop,
                          double offsetSeconds) = 0;
    virtual void Update(VoiceId voice, float gain, float pitch) = 0;
    virtual void Stop(VoiceId voice) = 0;
    // Holds every voice (the app went to the background) or lets them go on.
    virtual void SetPaused(bool paused) {}
    // True when the sound reaches a device.
    virtual bool audible() const { return false; }

    static AudioOutput& Get();
    // Null installs the silent output.
    static void Set(std::shared_ptr<AudioOutput> output);
};

// Accepts everything and plays nothing.
class SilentAudioOutput : public AudioOutput {
public:
    VoiceId Start(const std::shared_ptr<const AudioClip>&, float, float, bool, double) override {
        return ++next_;
    }
    void Update(VoiceId, float, float) override {}
    void Stop(VoiceId) override {}

private:
    VoiceId next_ = 0;
};

// Decibels to a linear gain; -80 dB and below is silence.
float DecibelsToGain(float db);
float GainToDecibels(float gain);

}  // namespace cw
