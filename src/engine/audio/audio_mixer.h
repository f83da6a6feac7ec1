#pragma once
// AudioMixer: named groups (a tree under "Master") whose volumes in decibels scale every
// source routed to them, exposed parameters that scripts set by name, and snapshots (stored
// group volumes) the mixer blends to over time.
//
// A group's volume is, in order: its exposed parameter's value when a script set one
// (scripts win over snapshots), else the snapshot blend in progress or last reached,
// else its own base volume.
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace cw {

class AudioMixer;

class AudioMixerGroup {
public:
    const std::string& name() const { return name_; }
    AudioMixerGroup* parent() const { return parent_; }
    AudioMixer* mixer() const { return mixer_; }
    // Current volume of this group alone, in dB.
    float VolumeDb() const;
    // Linear gain of this group times its parents'.
    float Gain() const;

private:
    friend class AudioMixer;
    std::string name_;
    AudioMixerGroup* parent_ = nullptr;
    AudioMixer* mixer_ = nullptr;
};

class AudioMixerSnapshot {
public:
    const std::string& name() const { return name_; }
    std::map<std::string, float> volumesDb;  // group name -> dB (missing groups: 0 dB)
    AudioMixer* mixer() const { return mixer_; }
    // Blends the mixer to this snapshot alone over `seconds` of real time.
    void TransitionTo(float seconds);

private:
    friend class AudioMixer;
    std::string name_;
    AudioMixer* mixer_ = nullptr;
};

class AudioMixer {
public:
    explicit AudioMixer(std::string name = "Mixer");
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    const std::string& name() const { return name_; }
    AudioMixerGroup* master() const { return groups_.front().get(); }
    // Adds a group under `parent` (the master when empty or unknown) or returns the existing one.
    AudioMixerGroup* AddGroup(const std::string& name, const std::string& parent = "Master");
    AudioMixerGroup* FindGroup(const std::string& name) const;

    // Exposes a group's volume as a named parameter.
    bool ExposeVolume(const std::string& parameter, const std::string& group);
    // Sets an exposed parameter (dB). False for an unknown name.
    bool SetFloat(const std::string& parameter, float db);
    // The parameter's current value (set or blended); false for an unknown name.
    bool GetFloat(const std::string& parameter, float& db) const;
    // Gives the parameter back to the snapshots.
    bool ClearFloat(const std::string& parameter);

    AudioMixerSnapshot* AddSnapshot(const std::string& name, std::map<std::string, float> volumesDb = {});
    AudioMixerSnapshot* FindSnapshot(const std::string& name) const;
    // Blends towards the weighted mix of the snapshots over `seconds` of real time.
    void TransitionToSnapshots(const std::vector<AudioMixerSnapshot*>& snapshots,
                               const std::vector<float>& weights, float seconds);
    // Current blended volume of a group in dB (exposed parameter values not applied).
    float SnapshotVolumeDb(const std::string& group) const;

    // The game's mixer: Master with Music and SFX (SFX holding GameSFX and UISFX),
    // "musicVolume" and "sfxVolume" exposed, snapshots "Default" (everything at 0 dB) and
    // "Slowdown" (world sounds dampened, the rest a little quieter).
    static std::shared_ptr<AudioMixer> CreateGameMixer();

    // Seconds of real time (the engine's when there is one; tests may inject a clock).
    static double Now();

private:
    friend class AudioMixerGroup;
    float GroupVolumeDb(const AudioMixerGroup& g) const;
    std::map<std::string, float> CurrentBlend() const;

    std::string name_;
    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
    std::vector<std::unique_ptr<AudioMixerSnapshot>> snapshots_;
    std::map<std::string, std::string> exposed_;  // parameter -> group
    std::map<std::string, float> overrides_;      // parameter -> dB set by a script
    // Snapshot blend: from `from` at start to `to` at start + duration.
    std::map<std::string, float> from_, to_;
    double blendStart_ = 0, blendDuration_ = 0;
};

}  // namespace cw
