/*
 * Plays one main voice and any number of overlapping one-shots, timing them from the frame delta
 * and not from the audio output. Play and PlayOneShot start voices; each Tick then advances the
 * positions, stops what has run its length and sends the current gain and pitch. Disabling or
 * destroying the component silences everything.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/engine.h"

namespace cw {

float AudioSource::OutputGain(float scale) const {
    if (mute) return 0;
    // Volume is capped at 1 while scale is only kept from going negative, so volume 0.5 with scale
    // 3 gives 1.5 before the group's gain.
    float g = std::clamp(volume, 0.f, 1.f) * std::max(scale, 0.f);
    if (outputAudioMixerGroup) g *= outputAudioMixerGroup->Gain();
    return g;
}

void AudioSource::Play() {
    if (voice_) AudioOutput::Get().Stop(voice_);
    voice_ = 0;
    playing_ = false;
    time_ = 0;
    if (!clip || clip->samples.empty()) return;
    if (!gameObject().activeInHierarchy() || !enabled()) return;
    // The floor keeps the position moving forward when pitch is zero or negative.
    float p = std::max(pitch, 0.01f);
    voice_ = AudioOutput::Get().Start(clip, OutputGain(), p, loop, 0);
    sentGain_ = OutputGain();
    sentPitch_ = p;
    playing_ = true;
}

void AudioSource::Stop() {
    if (voice_) AudioOutput::Get().Stop(voice_);
    voice_ = 0;
    playing_ = false;
    time_ = 0;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& c, float scale) {
    if (!c || c->samples.empty()) return;
    if (!gameObject().activeInHierarchy() || !enabled()) return;
    float p = std::max(pitch, 0.01f);
    OneShot s;
    s.clip = c;
    s.scale = scale;
    s.voice = AudioOutput::Get().Start(c, OutputGain(scale), p, false, 0);
    oneShots_.push_back(std::move(s));
}

void AudioSource::Tick(float dt) {
    float p = std::max(pitch, 0.01f);
    auto& out = AudioOutput::Get();
    if (playing_) {
        time_ += dt * p;
        double len = clip ? clip->length() : 0;
        // A long frame can span several loops: length 2 and position 5 leave 1. A clip that went
        // null has length 0 and stops.
        if (loop && len > 0) {
            while (time_ >= len) time_ -= len;
        } else if (time_ >= len) {
            Stop();
        }
    }
    if (playing_ && voice_) {
        float g = OutputGain();
        if (g != sentGain_ || p != sentPitch_) {
            out.Update(voice_, g, p);
            sentGain_ = g;
            sentPitch_ = p;
        }
    }
    for (auto& s : oneShots_) {
        s.time += dt * p;
        if (s.voice) out.Update(s.voice, OutputGain(s.scale), p);
    }
    std::erase_if(oneShots_, [&](const OneShot& s) {
        bool done = s.time >= s.clip->length();
        if (done && s.voice) out.Stop(s.voice);
        return done;
    });
}

void AudioSource::StopAll() {
    Stop();
    for (auto& s : oneShots_)
        if (s.voice) AudioOutput::Get().Stop(s.voice);
    oneShots_.clear();
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    StopAll();
}
void AudioSource::OnDestroy() {
    StopAll();
}

void AudioSource::Update() {
    Tick(Time::deltaTime());
}

}  // namespace cw
