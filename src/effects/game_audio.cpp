/*
 * Plays the game's sound events and music through three sources, each routed to its own mixer
 * group. Awake subscribes to SoundRequested and creates the mixer and sources; Start then applies
 * the saved switches and begins the music. A sound request travels from the event to PlayEvent,
 * which looks up its data in the session's content, picks one clip at random and plays it on the
 * interface or game source. Switching sounds off turns a mixer volume down and does not stop the
 * requests.
 */
#include "effects/game_audio.h"

#include "core/content/item_database.h"
#include "core/game/game_events.h"
#include "core/game/play_scene_builders.h"
#include "economy/game_session.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/random.h"

namespace cw {
namespace {
constexpr float kMutedDb = -80;
}

void GameAudio::Install() {
    AddPlaySceneBuilder("GameAudio", [] { CreateObject("GameAudio")->AddComponent<GameAudio>(); });
}

void GameAudio::Awake() {
    soundRequested_ = Subscribe<SoundRequested>([this](const SoundRequested& e) {
        if (!e.soundEvent.empty()) PlayEvent(e.soundEvent, e.interfaceSound);
    });
    mixer_ = AudioMixer::CreateGameMixer();
    auto source = [this](const char* name, const char* group) {
        GameObject* o = CreateObject(name, &gameObject());
        auto* s = o->AddComponent<AudioSource>();
        s->outputAudioMixerGroup = mixer_->FindGroup(group);
        return s;
    };
    sfx_ = source("GameSounds", "GameSFX");
    ui_ = source("InterfaceSounds", "UISFX");
    music_ = source("Music", "Music");
    music_->loop = true;
    music_->volume = 0.55f;
}

void GameAudio::Start() {
    GameSession* gc = GameSession::Current();
    if (gc) ApplySwitches(gc->appSettings.isSoundsOn, gc->appSettings.isMusicOn);
    // The track name doubles as the clip name when the content is absent or lists no such track.
    std::string clip = musicTrack;
    if (gc && gc->itemDatabase)
        for (const auto& t : gc->itemDatabase->musicTracks)
            if (t.name == musicTrack) clip = t.clip;
    if (AudioClipLibrary::Global().Names().empty()) return;  // headless: no sounds loaded
    if (auto c = AudioClipLibrary::Global().Get(clip)) {
        music_->clip = c;
        music_->Play();
    } else {
        Log::Once(LogLevel::Warning, "GameAudio: no music clip named " + clip);
    }
}

void GameAudio::OnDestroy() {
    // The sources are children of this object and go with it; they let go of the mixer's
    // groups before the mixer itself is released.
    for (AudioSource* s : {sfx_, ui_, music_})
        if (s) s->outputAudioMixerGroup = nullptr;
}

void GameAudio::ApplySwitches(bool soundsOn, bool musicOn) {
    if (!mixer_) return;
    // Volumes are in decibels, so 0 leaves the level unchanged and does not mean silence.
    mixer_->SetFloat("sfxVolume", soundsOn ? 0.f : kMutedDb);
    mixer_->SetFloat("musicVolume", musicOn ? 0.f : kMutedDb);
}

const AudioEventData* GameAudio::Find(const std::string& name) const {
    GameSession* gc = GameSession::Current();
    return gc && gc->itemDatabase ? gc->itemDatabase->FindAudioEvent(name) : nullptr;
}

void GameAudio::PlayEvent(const std::string& name, bool interfaceSound) {
    // Headless runs load no sounds at all; there is nothing to play and nothing to report.
    if (AudioClipLibrary::Global().Names().empty()) return;
    const AudioEventData* e = Find(name);
    if (!e || e->clips.empty()) {
        Log::Once(LogLevel::Warning, "GameAudio: no sound event named " + name);
        return;
    }
    auto& rnd = Random::Global();
    // The upper bound must be exclusive: with three clips the valid indexes are 0 to 2. The empty
    // list was ruled out above.
    const std::string& clipName =
        e->clips[static_cast<size_t>(rnd.Range(0, static_cast<int>(e->clips.size())))];
    auto clip = AudioClipLibrary::Global().Get(clipName);
    if (!clip) {
        Log::Once(LogLevel::Warning, "GameAudio: sound event " + name + " names a missing clip " + clipName);
        return;
    }
    AudioSource* src = interfaceSound ? ui_ : sfx_;
    src->pitch = e->pitch + rnd.Range(-e->randomizePitchAmt, e->randomizePitchAmt);
    // Variation only lowers the volume: 0.8 with an amount of 0.2 gives 0.6 to 0.8, whereas pitch
    // varies both ways.
    const float volume = e->volume - rnd.Range(0.f, e->randomizeVolumeAmt);
    src->PlayOneShot(clip, volume);
    // The early returns above leave the previous name in place.
    lastPlayed_ = name;
}

}  // namespace cw
