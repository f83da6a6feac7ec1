#pragma once
// The play scene's sound: one source for game sounds, one for interface sounds and one for
// the music, through the game mixer. Sound events are looked up by name in the content's
// "audioEvents" (clip, volume, pitch and their random spread); the player's sound and
// music switches mute the mixer's two exposed volumes.
#include <memory>
#include <string>

#include "engine/events.h"
#include "engine/object.h"

namespace cw {

class AudioMixer;
class AudioSource;
struct AudioEventData;

class GameAudio : public SingletonComponent<GameAudio> {
public:
    std::string musicTrack = "farm";  // a "musicTracks" record, or a clip name

    // Adds the audio object to every play scene; it plays the SoundRequested events.
    static void Install();

    // Plays a named sound event; interface sounds go to the interface group.
    void PlayEvent(const std::string& name, bool interfaceSound = false);
    void ApplySwitches(bool soundsOn, bool musicOn);
    const std::string& lastPlayed() const { return lastPlayed_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    const AudioEventData* Find(const std::string& name) const;
    std::shared_ptr<AudioMixer> mixer_;
    AudioSource* sfx_ = nullptr;
    AudioSource* ui_ = nullptr;
    AudioSource* music_ = nullptr;
    std::string lastPlayed_;
    Subscription soundRequested_;
};

}  // namespace cw
