/*
 * Turns JSON sound definitions into float sample buffers and keeps them by name. LoadDefinitions
 * drives the whole path: it parses the text, has ParseDefinitionJson and ParseTrack fill a
 * ClipDefinition with times in seconds, renders that with Synthesize and stores the result through
 * Add, from where Get hands it out. Synthesize works note by note, shaping a waveform value with
 * the envelope level and summing into one buffer. Parse failures travel up as false plus a
 * message, so a definition rejected that way is logged and skipped while loading goes on.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace cw {

// The sample count is duration times rate, cut to a whole number: 0.5 s at 44100 Hz gives 22050
// samples. A negative duration counts as zero and gives an empty clip.
std::shared_ptr<AudioClip> AudioClip::Tone(float frequency, double seconds, float volume, int sampleRate) {
    auto c = std::make_shared<AudioClip>();
    c->name = Str("tone ", frequency);
    c->sampleRate = sampleRate;
    size_t n = static_cast<size_t>(std::max(0.0, seconds) * sampleRate);
    c->samples.resize(n);
    double w = 2 * M_PI * frequency / sampleRate;
    for (size_t i = 0; i < n; ++i)
        c->samples[i] = static_cast<float>(volume * std::sin(w * static_cast<double>(i)));
    return c;
}

// While held, the level climbs 0 to 1 over attack, falls to sustain over decay, then stays there.
// With the default envelope and held = 0.03, the note ends halfway through the decay at 1 - 0.3 *
// 0.5 = 0.85.
float Envelope::Level(float t, float held) const {
    if (t < 0) return 0;
    auto sustained = [&](float tt) {
        if (tt < attack) return attack > 0 ? tt / attack : 1.f;
        tt -= attack;
        if (tt < decay) return 1 - (1 - sustain) * (decay > 0 ? tt / decay : 1.f);
        return sustain;
    };
    if (t < held) return sustained(t);
    // Release fades from the level actually reached, not from sustain, so a note let go during
    // attack or decay doesn't jump. From 0.85, half the release time later, the level is 0.425.
    float atRelease = sustained(held);
    float r = t - held;
    if (release <= 0 || r >= release) return 0;
    return atRelease * (1 - r / release);
}

// Reads a letter, an optional # or b, and an octave that may be negative; any other shape returns
// 0, which ParsePitch treats as failure. Only the letter ignores case, so a 'b' in second place
// means flat.
float NoteFrequency(const std::string& name) {
    static const int offsets[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2) return 0;
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return 0;
    int semis = offsets[letter - 'A'];
    size_t i = 1;
    if (name[i] == '#') {
        ++semis;
        ++i;
    } else if (name[i] == 'b') {
        --semis;
        ++i;
    }
    if (i >= name.size()) return 0;
    int octave = 0;
    bool neg = false;
    if (name[i] == '-') {
        neg = true;
        ++i;
    }
    if (i >= name.size()) return 0;
    for (; i < name.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return 0;
        octave = octave * 10 + (name[i] - '0');
    }
    if (neg) octave = -octave;
    // Octave -1 starts at MIDI 0 and A4 is 69, the 440 Hz reference. "Bb3" gives (3 + 1) * 12 + 10
    // = 58, eleven semitones below, about 233 Hz.
    int midi = (octave + 1) * 12 + semis;
    return 440.f * std::pow(2.f, (midi - 69) / 12.f);
}

namespace {

// Phase counts cycles, not radians, and only its fraction matters. Triangle starts at -1, reaches
// 1 at half a cycle and returns; square is high for the first `duty` part of the cycle.
float WaveAt(Waveform w, double phase, float duty, uint32_t& noise) {
    double p = phase - std::floor(phase);
    switch (w) {
        case Waveform::Sine:
            return static_cast<float>(std::sin(2 * M_PI * p));
        case Waveform::Square:
            return p < duty ? 1.f : -1.f;
        case Waveform::Triangle:
            return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
        case Waveform::Saw:
            return static_cast<float>(2 * p - 1);
        case Waveform::Noise:
            // Xorshift step: a nonzero state stays nonzero, so the sequence can't get stuck. The
            // caller owns the state, and phase plays no part, so a noise note's pitch doesn't
            // change its sound.
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            return static_cast<float>(noise) / 2147483648.f - 1.f;
    }
    return 0;
}

}  // namespace

std::shared_ptr<AudioClip> Synthesize(const ClipDefinition& def, int sampleRate) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = def.name;
    clip->sampleRate = sampleRate;
    float end = def.length;
    // Rests count here although they are not rendered, so a closing rest lengthens the clip with
    // silence.
    if (end <= 0)
        for (auto& t : def.tracks)
            for (auto& n : t.notes) end = std::max(end, n.start + n.length + t.envelope.release);
    size_t total = static_cast<size_t>(std::ceil(end * sampleRate));
    clip->samples.assign(total, 0.f);
    // The fixed seed makes the same definition render the same noise on each run. The state
    // carries on from note to note, so reordering noise notes changes their samples.
    uint32_t noise = 0x12345678u;
    for (auto& t : def.tracks)
        for (auto& n : t.notes) {
            if (n.frequency <= 0) continue;
            size_t first = static_cast<size_t>(n.start * sampleRate);
            // Rendering runs past the held length to leave room for the release tail.
            size_t count = static_cast<size_t>((n.length + t.envelope.release) * sampleRate);
            double phase = 0;
            // The second bound cuts off notes that outlast an explicit clip length, and keeps
            // rounding of start and count from writing past the buffer.
            for (size_t i = 0; i < count && first + i < total; ++i) {
                float time = static_cast<float>(i) / sampleRate;
                float f = n.frequency;
                // The slide is linear in Hz and reaches its target when the held time ends; min()
                // then keeps that pitch through the release.
                if (n.slideTo > 0 && n.length > 0)
                    f = n.frequency + (n.slideTo - n.frequency) * std::min(1.f, time / n.length);
                // Adding up the phase step by step keeps the wave continuous while f changes.
                // Computing it as f * time would bend the pitch wrongly during a slide.
                phase += f / sampleRate;
                float v = WaveAt(t.waveform, phase, t.duty, noise) * t.envelope.Level(time, n.length);
                clip->samples[first + i] += v * n.volume * t.volume * def.volume;
            }
        }
    // Clamping waits until the notes are summed, since overlaps can exceed the range: two samples
    // of 0.8 add to 1.6 and end as 1.
    for (auto& s : clip->samples) s = std::clamp(s, -1.f, 1.f);
    return clip;
}

namespace {

bool ParseWaveform(const std::string& s, Waveform& w) {
    static const std::pair<const char*, Waveform> names[] = {{"sine", Waveform::Sine},
                                                             {"square", Waveform::Square},
                                                             {"triangle", Waveform::Triangle},
                                                             {"saw", Waveform::Saw},
                                                             {"noise", Waveform::Noise}};
    for (auto& [n, v] : names)
        if (s == n) {
            w = v;
            return true;
        }
    return false;
}

// Note pitch: a name, a number of Hz, or "rest".
bool ParsePitch(const nlohmann::json& j, float& hz) {
    if (j.is_number()) {
        hz = j.get<float>();
        return hz >= 0;
    }
    if (!j.is_string()) return false;
    auto s = j.get<std::string>();
    if (s == "rest") {
        hz = 0;
        return true;
    }
    // NoteFrequency returns 0 for a bad name, so a rest has to be recognised before this point.
    hz = NoteFrequency(s);
    return hz > 0;
}

bool ParseTrack(const nlohmann::json& j, float beat, TrackDefinition& t, std::string& error) {
    if (j.contains("waveform") && !ParseWaveform(j.value("waveform", ""), t.waveform)) {
        error = Str("unknown waveform \"", j.value("waveform", ""), "\"");
        return false;
    }
    t.volume = j.value("volume", 1.f);
    t.duty = std::clamp(j.value("duty", 0.5f), 0.05f, 0.95f);
    if (auto e = j.find("envelope"); e != j.end() && e->is_object()) {
        // Keys left out keep the defaults of Envelope. These times stay in seconds even when a
        // tempo is set; only note times and the clip length are scaled by `beat`.
        t.envelope.attack = std::max(0.f, e->value("attack", t.envelope.attack));
        t.envelope.decay = std::max(0.f, e->value("decay", t.envelope.decay));
        t.envelope.sustain = std::clamp(e->value("sustain", t.envelope.sustain), 0.f, 1.f);
        t.envelope.release = std::max(0.f, e->value("release", t.envelope.release));
    }
    auto notes = j.find("notes");
    if (notes == j.end() || !notes->is_array()) {
        error = "a track needs a \"notes\" list";
        return false;
    }
    for (auto& n : *notes) {
        NoteDefinition nd;
        if (!n.is_object() || !n.contains("note") || !ParsePitch(n["note"], nd.frequency)) {
            error = Str("bad note ", n.dump());
            return false;
        }
        // A slideTo of 0 or "rest" is accepted and means no slide.
        if (n.contains("slideTo") && !ParsePitch(n["slideTo"], nd.slideTo)) {
            error = Str("bad slideTo in ", n.dump());
            return false;
        }
        nd.start = n.value("start", 0.f) * beat;
        nd.length = n.value("length", 0.1f) * beat;
        nd.volume = n.value("volume", 1.f);
        // Checked after scaling by beat, so the limit of 600 is in seconds whatever the tempo.
        if (nd.start < 0 || nd.length <= 0 || nd.start > 600) {
            error = Str("note times out of range in ", n.dump());
            return false;
        }
        t.notes.push_back(nd);
    }
    return true;
}

bool ParseDefinitionJson(const nlohmann::json& j, ClipDefinition& out, std::string& error) {
    if (!j.is_object()) {
        error = "a clip definition must be an object";
        return false;
    }
    // Clears what a reused `out` held before. From here on a failure can leave it partly filled,
    // so callers should use it only when the result is true.
    out = {};
    out.name = j.value("name", "");
    if (out.name.empty()) {
        error = "a clip definition needs a \"name\"";
        return false;
    }
    out.volume = j.value("volume", 1.f);
    float tempo = j.value("tempo", 0.f);
    // Seconds per time unit: tempo 120 gives 0.5, so a length of 4 beats becomes 2 s. Without a
    // positive tempo the factor is 1 and times are already seconds.
    float beat = tempo > 0 ? 60.f / tempo : 1.f;
    out.length = j.value("length", 0.f) * beat;
    if (out.length > 600) {
        error = "clip longer than ten minutes";
        return false;
    }
    if (auto tr = j.find("tracks"); tr != j.end()) {
        if (!tr->is_array()) {
            error = "\"tracks\" must be a list";
            return false;
        }
        for (auto& t : *tr) {
            TrackDefinition td;
            if (!ParseTrack(t, beat, td, error)) return false;
            out.tracks.push_back(std::move(td));
        }
    } else {
        TrackDefinition td;
        if (!ParseTrack(j, beat, td, error)) return false;
        out.tracks.push_back(std::move(td));
    }
    return true;
}

}  // namespace

bool ParseClipDefinition(const std::string& text, ClipDefinition& out, std::string& error) {
    // The last argument turns parse exceptions off; bad text yields a discarded value instead.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    return ParseDefinitionJson(j, out, error);
}

AudioClipLibrary& AudioClipLibrary::Global() {
    static AudioClipLibrary lib;
    return lib;
}

int AudioClipLibrary::LoadDefinitions(const std::string& text, const std::string& source) {
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("clips") || !j["clips"].is_array()) {
        Log::Error(Str("Sound definitions ", source, ": expected {\"clips\": [...]}; no sounds loaded"));
        return 0;
    }
    int added = 0;
    for (size_t i = 0; i < j["clips"].size(); ++i) {
        ClipDefinition def;
        std::string error;
        if (!ParseDefinitionJson(j["clips"][i], def, error)) {
            // The index identifies the clip, since the name itself may be what is wrong.
            Log::Error(Str("Sound definitions ", source, ", clip ", i, ": ", error));
            continue;
        }
        Add(Synthesize(def));
        ++added;
    }
    return added;
}

// Null or unnamed clips are ignored. Replacing an entry leaves the old clip alive for whoever
// still holds its shared_ptr. std::move is only a cast here, so the name can still be read as the
// key.
void AudioClipLibrary::Add(std::shared_ptr<AudioClip> clip) {
    if (clip && !clip->name.empty()) clips_[clip->name] = std::move(clip);
}

std::shared_ptr<AudioClip> AudioClipLibrary::Get(const std::string& name) const {
    auto it = clips_.find(name);
    if (it != clips_.end()) return it->second;
    Log::Once(LogLevel::Warning, Str("Sound \"", name, "\" is not defined"));
    return nullptr;
}

// Names come out sorted, following the map's order.
std::vector<std::string> AudioClipLibrary::Names() const {
    std::vector<std::string> out;
    for (auto& [k, v] : clips_) out.push_back(k);
    return out;
}

}  // namespace cw
