#pragma once
// AudioClip: mono sound samples. The game's clips are made by the program from small
// definitions (waveform, envelope, notes) instead of recorded files.
//
// A definition (JSON):
//   { "name": "coin", "volume": 0.6, "tempo": 0 (seconds) or beats per minute,
//     "length": total length (optional; in beats when tempo is set),
//     "tracks": [ { "waveform": "sine|square|triangle|saw|noise", "volume": 1,
//                   "duty": 0.5, "envelope": { "attack": 0.01, "decay": 0.05,
//                   "sustain": 0.6, "release": 0.05 },
//                   "notes": [ { "note": "E5" | 659.3 | "rest", "start": 0, "length": 0.1,
//                                "slideTo": "A5", "volume": 1 } ] } ] }
// A definition without "tracks" is one track (its waveform, envelope and notes at the top).
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace cw {

class AudioClip {
public:
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;  // mono, -1..1

    double length() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0; }

    // A plain sine tone.
    static std::shared_ptr<AudioClip> Tone(float frequency, double seconds, float volume = 0.5f,
                                           int sampleRate = 44100);
};

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

struct Envelope {
    float attack = 0.005f, decay = 0.05f, sustain = 0.7f, release = 0.05f;
    // Level at time t into a note held for `held` seconds.
    float Level(float t, float held) const;
};

struct NoteDefinition {
    float frequency = 0;             // Hz; 0 is a rest
    float slideTo = 0;               // Hz at the end of the note; 0 keeps the pitch
    float start = 0, length = 0.1f;  // seconds
    float volume = 1;
};

struct TrackDefinition {
    Waveform waveform = Waveform::Sine;
    float volume = 1;
    float duty = 0.5f;  // square waves
    Envelope envelope;
    std::vector<NoteDefinition> notes;
};

struct ClipDefinition {
    std::string name;
    float volume = 1;
    float length = 0;  // seconds; 0: until the last note's release ends
    std::vector<TrackDefinition> tracks;
};

// Frequency of a note name such as "A4" (440 Hz), "C#5", "Bb3"; 0 for a bad name.
float NoteFrequency(const std::string& name);
std::shared_ptr<AudioClip> Synthesize(const ClipDefinition& def, int sampleRate = 44100);
// Parses one definition; false with a message in `error` on a bad one.
bool ParseClipDefinition(const std::string& jsonText, ClipDefinition& out, std::string& error);

// The named clips of the game.
class AudioClipLibrary {
public:
    static AudioClipLibrary& Global();

    // Reads {"clips": [definition, ...]}; every good definition is synthesised and added
    // (replacing one of the same name). Returns how many were added; errors are logged.
    int LoadDefinitions(const std::string& jsonText, const std::string& sourceName = "sounds");
    void Add(std::shared_ptr<AudioClip> clip);
    // The clip, or null (reported once per name).
    std::shared_ptr<AudioClip> Get(const std::string& name) const;
    bool Has(const std::string& name) const { return clips_.count(name) != 0; }
    std::vector<std::string> Names() const;
    void Clear() { clips_.clear(); }

private:
    std::map<std::string, std::shared_ptr<AudioClip>> clips_;
};

}  // namespace cw
