#pragma once
// AudioSource: plays a clip with volume, pitch and loop, and one-shots on top.
//
// The source keeps its own play position on game time, so isPlaying() turns false when a
// non-looping clip has run its length (divided by the pitch) whether or not a device is
// there. The output volume is volume x the mixer group's gain (with its parents').
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_output.h"
#include "engine/object.h"

namespace cw {

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1;  // 0..1
    float pitch = 1;   // playback rate; 1.5 plays half as fast again and a fifth higher
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;
    // Mixer group the source plays through (none: straight to the output). The mixer must
    // outlive the source; keep it in a shared_ptr held by the scene's audio controller.
    AudioMixerGroup* outputAudioMixerGroup = nullptr;

    void Play();
    void Stop();
    // Plays `clip` once at volume x volumeScale without cutting what the source plays.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);
    bool isPlaying() const { return playing_; }
    // Seconds into the clip.
    double time() const { return time_; }
    int oneShotsPlaying() const { return static_cast<int>(oneShots_.size()); }

    // Gain sent to the output for a voice of this source.
    float OutputGain(float scale = 1) const;
    // Advances the play position by dt seconds and updates the voices (Update does this).
    void Tick(float dt);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    struct OneShot {
        VoiceId voice = 0;
        std::shared_ptr<AudioClip> clip;
        double time = 0;
        float scale = 1;
    };
    void StopAll();
    VoiceId voice_ = 0;
    bool playing_ = false;
    double time_ = 0;
    float sentGain_ = -1, sentPitch_ = -1;
    std::vector<OneShot> oneShots_;
};

}  // namespace cw
