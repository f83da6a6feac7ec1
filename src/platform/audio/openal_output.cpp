/*
 * Plays clips through OpenAL, either on the default device or into a loopback device whose mix is
 * fetched with Render. Start turns a clip into a cached buffer, puts it on a pooled source and
 * returns an id, which Update, Stop and IsPlaying map back to that source. Sources are reused, so
 * an id stops matching once its source plays something else. A fade on the listener's gain covers
 * the whole mix, is armed by FadeInFromSilence and moves only when Pump is called.
 */
#include "platform/audio/openal_output.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/log.h"

namespace cw::platform {

std::shared_ptr<OpenALOutput> OpenALOutput::OpenDefault() {
    ALCdevice* dev = alcOpenDevice(nullptr);
    if (!dev) {
        Log::Once(LogLevel::Warning, "No sound device found; the game plays silently");
        return nullptr;
    }
    std::shared_ptr<OpenALOutput> out(new OpenALOutput());
    // If Init fails, the object already owns the device, and its destructor closes it.
    if (!out->Init(dev, false, 44100)) {
        Log::Once(LogLevel::Warning, "The sound device could not be started; the game plays silently");
        return nullptr;
    }
    return out;
}

std::shared_ptr<OpenALOutput> OpenALOutput::OpenLoopback(int rate) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        Log::Once(LogLevel::Warning, "OpenAL loopback rendering is not available");
        return nullptr;
    }
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    if (!open) return nullptr;
    ALCdevice* dev = open(nullptr);
    if (!dev) return nullptr;
    std::shared_ptr<OpenALOutput> out(new OpenALOutput());
    if (!out->Init(dev, true, rate)) return nullptr;
    return out;
}

bool OpenALOutput::Init(void* device, bool loopback, int rate) {
    auto* dev = static_cast<ALCdevice*>(device);
    // Stored before anything can fail, so that the destructor releases the device on each early
    // return.
    device_ = dev;
    loopback_ = loopback;
    sampleRate_ = rate;
    std::vector<ALCint> attrs;
    if (loopback) {
        auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
            alcGetProcAddress(dev, "alcIsRenderFormatSupportedSOFT"));
        render_ =
            reinterpret_cast<void (*)(void*, void*, int)>(alcGetProcAddress(dev, "alcRenderSamplesSOFT"));
        // The format is checked before the context is created with it: Render hands out mono float
        // samples.
        if (!supported || !render_ || !supported(dev, rate, ALC_MONO_SOFT, ALC_FLOAT_SOFT)) return false;
        attrs = {ALC_FORMAT_CHANNELS_SOFT, ALC_MONO_SOFT, ALC_FORMAT_TYPE_SOFT,
                 ALC_FLOAT_SOFT,           ALC_FREQUENCY, rate};
    }
    // OpenAL reads the attribute list up to a terminating 0.
    attrs.push_back(0);
    ALCcontext* ctx = alcCreateContext(dev, attrs.data());
    if (!ctx) return false;
    context_ = ctx;
    alcMakeContextCurrent(ctx);
    // With no distance model and sources placed at the listener, a voice's loudness depends on
    // gain alone.
    alDistanceModel(AL_NONE);
    return true;
}

OpenALOutput::~OpenALOutput() {
    // The order matters: a buffer cannot be deleted while a source holds it, and a device cannot
    // be closed while it still has a context.
    if (context_) {
        alcMakeContextCurrent(static_cast<ALCcontext*>(context_));
        for (auto& v : voices_) {
            alSourceStop(v.source);
            alDeleteSources(1, &v.source);
        }
        for (auto& [k, b] : buffers_) alDeleteBuffers(1, &b.id);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(static_cast<ALCcontext*>(context_));
    }
    if (device_) alcCloseDevice(static_cast<ALCdevice*>(device_));
}

unsigned OpenALOutput::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    // Drop buffers of clips that are gone (their address may be reused).
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (it->second.clip.expired()) {
            bool inUse = false;
            // A source keeps its buffer attached even after it has stopped, and OpenAL refuses to
            // delete an attached buffer. Such an entry stays for now and is tried again on the
            // next call.
            for (auto& v : voices_) {
                ALint b = 0;
                alGetSourcei(v.source, AL_BUFFER, &b);
                if (static_cast<unsigned>(b) == it->second.id) inUse = true;
            }
            if (!inUse) {
                alDeleteBuffers(1, &it->second.id);
                it = buffers_.erase(it);
                continue;
            }
        }
        ++it;
    }
    auto it = buffers_.find(clip.get());
    // The expired check matters because the key is an address: a new clip may sit where an old one
    // was and must not play the old sound.
    if (it != buffers_.end() && !it->second.clip.expired()) return it->second.id;
    // Samples are clamped before scaling, since values beyond 1 would not fit in 16 bits: 0.5
    // becomes 16384 and 2.0 becomes 32767.
    std::vector<int16_t> pcm(clip->samples.size());
    for (size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = static_cast<int16_t>(std::lround(std::clamp(clip->samples[i], -1.f, 1.f) * 32767));
    ALuint id = 0;
    alGenBuffers(1, &id);
    alBufferData(id, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
                 clip->sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &id);
        return 0;
    }
    buffers_[clip.get()] = {clip, id};
    return id;
}

int OpenALOutput::SourceOf(VoiceId v) const {
    // Stop sets a voice's id to 0, so looking up 0 would otherwise match an idle voice.
    if (!v) return -1;
    for (size_t i = 0; i < voices_.size(); ++i)
        if (voices_[i].id == v) return static_cast<int>(i);
    return -1;
}

VoiceId OpenALOutput::Start(const std::shared_ptr<const AudioClip>& clip, float gain, float pitch, bool loop,
                            double offset) {
    if (!clip || clip->samples.empty()) return 0;
    alcMakeContextCurrent(static_cast<ALCcontext*>(context_));
    unsigned buffer = BufferFor(clip);
    if (!buffer) return 0;
    // A free source, a new one, or the oldest one.
    int pick = -1;
    for (size_t i = 0; i < voices_.size(); ++i) {
        ALint state = 0;
        alGetSourcei(voices_[i].source, AL_SOURCE_STATE, &state);
        // A paused source counts as taken, because SetPaused will want to resume it.
        if (state != AL_PLAYING && state != AL_PAUSED) {
            pick = static_cast<int>(i);
            break;
        }
    }
    if (pick < 0 && voices_.size() < kMaxVoices) {
        Voice v;
        alGenSources(1, &v.source);
        // If the device has no more sources to give, pick stays negative and the oldest voice is
        // taken over below.
        if (alGetError() == AL_NO_ERROR) {
            alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(v.source, AL_POSITION, 0, 0, 0);
            voices_.push_back(v);
            pick = static_cast<int>(voices_.size()) - 1;
        }
    }
    if (pick < 0) {
        pick = 0;
        for (size_t i = 1; i < voices_.size(); ++i)
            if (voices_[i].started < voices_[pick].started) pick = static_cast<int>(i);
    }
    if (pick < 0 || voices_.empty()) return 0;
    Voice& v = voices_[pick];
    // OpenAL does not allow the buffer of a playing or paused source to be changed, so the source
    // is stopped first.
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(v.source, AL_GAIN, std::max(0.f, gain));
    // OpenAL rejects a pitch of 0 or less and a negative gain, hence the limits here and in
    // Update.
    alSourcef(v.source, AL_PITCH, std::clamp(pitch, 0.01f, 8.f));
    alSourcei(v.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    if (offset > 0) alSourcef(v.source, AL_SEC_OFFSET, static_cast<float>(offset));
    alSourcePlay(v.source);
    // A fresh number for each start cuts off the previous owner of a reused source: its id is no
    // longer found and its calls do nothing.
    v.id = ++nextId_;
    v.started = ++startCount_;
    return v.id;
}

void OpenALOutput::Update(VoiceId id, float gain, float pitch) {
    int i = SourceOf(id);
    if (i < 0) return;
    alcMakeContextCurrent(static_cast<ALCcontext*>(context_));
    alSourcef(voices_[i].source, AL_GAIN, std::max(0.f, gain));
    alSourcef(voices_[i].source, AL_PITCH, std::clamp(pitch, 0.01f, 8.f));
}

void OpenALOutput::Stop(VoiceId id) {
    int i = SourceOf(id);
    if (i < 0) return;
    alcMakeContextCurrent(static_cast<ALCcontext*>(context_));
    alSourceStop(voices_[i].source);
    voices_[i].id = 0;
}

bool OpenALOutput::IsPlaying(VoiceId id) const {
    int i = SourceOf(id);
    if (i < 0) return false;
    ALint state = 0;
    alGetSourcei(voices_[i].source, AL_SOURCE_STATE, &state);
    // Paused counts as playing, so a pause does not make a sound look finished to the caller.
    return state == AL_PLAYING || state == AL_PAUSED;
}

void OpenALOutput::SetPaused(bool paused) {
    alcMakeContextCurrent(static_cast<ALCcontext*>(context_));
    if (paused) {
        for (auto& v : voices_) {
            ALint state = 0;
            alGetSourcei(v.source, AL_SOURCE_STATE, &state);
            // Only sources playing at this moment are remembered, which keeps finished ones out of
            // the resume list. A repeated pause finds them paused and does not add them again.
            if (state == AL_PLAYING) {
                alSourcePause(v.source);
                pausedSources_.push_back(v.source);
            }
        }
    } else {
        for (auto s : pausedSources_) alSourcePlay(s);
        pausedSources_.clear();
    }
}

void OpenALOutput::FadeInFromSilence(double seconds) {
    alcMakeContextCurrent(static_cast<ALCcontext*>(context_));
    // The minimum avoids a division by zero in Pump, where a fadeSeconds_ of 0 also means that no
    // fade was asked for.
    fadeSeconds_ = std::max(seconds, 1e-3);
    fadeProgress_ = 0;
    fadeGain_ = 0;
    alListenerf(AL_GAIN, 0);
}

void OpenALOutput::Pump(double realSeconds) {
    if (fadeSeconds_ <= 0 || fadeProgress_ >= 1) return;
    if (nextId_ == 0) return;  // nothing has sounded yet: the fade has not begun
    // A long frame, such as one spent loading, moves the fade by at most kMaxFadeStepSeconds
    // instead of jumping to full volume. Halfway through, progress 0.5 gives a gain of 0.25.
    fadeProgress_ =
        std::min(1.0, fadeProgress_ + std::clamp(realSeconds, 0.0, kMaxFadeStepSeconds) / fadeSeconds_);
    // Quiet for longest at the start, where the ear hears the most.
    fadeGain_ = static_cast<float>(fadeProgress_ * fadeProgress_);
    alcMakeContextCurrent(static_cast<ALCcontext*>(context_));
    alListenerf(AL_GAIN, fadeGain_);
}

bool OpenALOutput::Render(float* out, int frames) {
    if (!loopback_ || !render_ || frames <= 0) return false;
    alcMakeContextCurrent(static_cast<ALCcontext*>(context_));
    // The mix is mono, so out must have room for as many floats as there are frames.
    render_(device_, out, frames);
    return true;
}

bool InstallDefaultAudio() {
    auto out = OpenALOutput::OpenDefault();
    if (!out) {
        AudioOutput::Set(nullptr);
        return false;
    }
    // The gain goes to 0 before the output is installed, so no sound can start at full volume.
    out->FadeInFromSilence(OpenALOutput::kStartFadeSeconds);
    AudioOutput::Set(out);
    return true;
}

}  // namespace cw::platform
