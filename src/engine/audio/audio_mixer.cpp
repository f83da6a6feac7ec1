/*
 * Computes how loud each mixer group is, from script-set parameters, a timed snapshot blend and
 * the group tree. Nothing is advanced per frame: a transition stores start levels, target levels
 * and a start time, and CurrentBlend works out the present levels from the clock whenever a volume
 * is asked for. GroupVolumeDb puts a script's override ahead of that blend, and Gain multiplies
 * the result up through the parents. Groups and snapshots are owned by the mixer, so their
 * pointers are valid only while it lives.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>

#include "engine/audio/audio_output.h"
#include "engine/engine.h"

namespace cw {

float AudioMixerGroup::VolumeDb() const {
    return mixer_ ? mixer_->GroupVolumeDb(*this) : 0.f;
}

float AudioMixerGroup::Gain() const {
    float g = 1;
    // Multiplying gains equals adding decibels: GameSFX at -14 under SFX at 0 and Master at -3
    // gives -17 dB, about 0.14. A parent at -80 dB has gain 0 and so mutes everything below it.
    for (const AudioMixerGroup* p = this; p; p = p->parent_) g *= DecibelsToGain(p->VolumeDb());
    return g;
}

void AudioMixerSnapshot::TransitionTo(float seconds) {
    if (mixer_) mixer_->TransitionToSnapshots({this}, {1.f}, seconds);
}

AudioMixer::AudioMixer(std::string name) : name_(std::move(name)) {
    auto m = std::make_unique<AudioMixerGroup>();
    m->name_ = "Master";
    m->mixer_ = this;
    // Master has to be the first entry, because master() returns groups_.front().
    groups_.push_back(std::move(m));
}

AudioMixer::~AudioMixer() {
    for (auto& g : groups_) g->mixer_ = nullptr;
    for (auto& s : snapshots_) s->mixer_ = nullptr;
}

AudioMixerGroup* AudioMixer::AddGroup(const std::string& name, const std::string& parent) {
    // An existing group keeps its parent, even if a different one is passed.
    if (auto* g = FindGroup(name)) return g;
    auto g = std::make_unique<AudioMixerGroup>();
    g->name_ = name;
    g->mixer_ = this;
    g->parent_ = FindGroup(parent);
    // A parent must be added before its children, or they land under Master. As parents already
    // exist when linked, the tree can't form a loop.
    if (!g->parent_) g->parent_ = master();
    groups_.push_back(std::move(g));
    return groups_.back().get();
}

AudioMixerGroup* AudioMixer::FindGroup(const std::string& name) const {
    for (auto& g : groups_)
        if (g->name_ == name) return g.get();
    return nullptr;
}

bool AudioMixer::ExposeVolume(const std::string& parameter, const std::string& group) {
    if (!FindGroup(group) || parameter.empty()) return false;
    exposed_[parameter] = group;
    return true;
}

bool AudioMixer::SetFloat(const std::string& parameter, float db) {
    if (!exposed_.count(parameter)) return false;
    // The floor of -80 is the level DecibelsToGain turns into full silence. The value holds
    // through snapshot changes until ClearFloat removes it.
    overrides_[parameter] = std::clamp(db, -80.f, 20.f);
    return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& db) const {
    auto it = exposed_.find(parameter);
    if (it == exposed_.end()) return false;
    auto o = overrides_.find(parameter);
    db = o != overrides_.end() ? o->second : SnapshotVolumeDb(it->second);
    return true;
}

bool AudioMixer::ClearFloat(const std::string& parameter) {
    // False means no value was set, even if the parameter is exposed.
    return overrides_.erase(parameter) > 0;
}

AudioMixerSnapshot* AudioMixer::AddSnapshot(const std::string& name, std::map<std::string, float> volumes) {
    auto* s = FindSnapshot(name);
    if (!s) {
        snapshots_.push_back(std::make_unique<AudioMixerSnapshot>());
        s = snapshots_.back().get();
        s->name_ = name;
        s->mixer_ = this;
    }
    // A known name gets new volumes but keeps its object, so earlier pointers stay valid.
    // Transitions copy the levels, so a blend already started doesn't follow the change.
    s->volumesDb = std::move(volumes);
    return s;
}

AudioMixerSnapshot* AudioMixer::FindSnapshot(const std::string& name) const {
    for (auto& s : snapshots_)
        if (s->name_ == name) return s.get();
    return nullptr;
}

double AudioMixer::Now() {
    // Without an engine time stands at 0, so a blend begun there with a positive duration stays at
    // its start levels.
    return Engine::HasCurrent() ? Engine::Current().realTime() : 0.0;
}

std::map<std::string, float> AudioMixer::CurrentBlend() const {
    // A zero duration counts as finished, which makes the targets apply at once.
    double t = blendDuration_ > 0 ? (Now() - blendStart_) / blendDuration_ : 1.0;
    t = std::clamp(t, 0.0, 1.0);
    std::map<std::string, float> out;
    for (auto& g : groups_) {
        auto f = from_.find(g->name_);
        auto e = to_.find(g->name_);
        float a = f != from_.end() ? f->second : 0.f;
        // A group added after the last transition has no target and holds its start level, or 0 dB
        // without one. Interpolation is in decibels: from 0 to -14, halfway is -7.
        float b = e != to_.end() ? e->second : a;
        out[g->name_] = static_cast<float>(a + (b - a) * t);
    }
    return out;
}

float AudioMixer::SnapshotVolumeDb(const std::string& group) const {
    auto blend = CurrentBlend();
    auto it = blend.find(group);
    return it == blend.end() ? 0.f : it->second;
}

void AudioMixer::TransitionToSnapshots(const std::vector<AudioMixerSnapshot*>& snaps,
                                       const std::vector<float>& weights, float seconds) {
    float total = 0;
    for (size_t i = 0; i < snaps.size() && i < weights.size(); ++i)
        if (snaps[i] && weights[i] > 0) total += weights[i];
    // With no usable snapshot the blend in progress is left untouched.
    if (total <= 0) return;
    // Must run before to_, blendStart_ and blendDuration_ change, since it reads them. Starting
    // from the present levels lets a transition interrupt another without a jump.
    from_ = CurrentBlend();
    to_.clear();
    for (auto& g : groups_) {
        float v = 0;
        for (size_t i = 0; i < snaps.size() && i < weights.size(); ++i) {
            if (!snaps[i] || weights[i] <= 0) continue;
            auto it = snaps[i]->volumesDb.find(g->name_);
            // Dividing by the total makes weights relative: 0 dB at weight 1 and -14 dB at weight
            // 3 give -10.5 dB.
            v += (it == snaps[i]->volumesDb.end() ? 0.f : it->second) * weights[i] / total;
        }
        to_[g->name_] = v;
    }
    blendStart_ = Now();
    blendDuration_ = std::max(0.f, seconds);
}

float AudioMixer::GroupVolumeDb(const AudioMixerGroup& g) const {
    // If several parameters expose this group, the first in name order that has a value wins.
    for (auto& [param, group] : exposed_)
        if (group == g.name_) {
            auto o = overrides_.find(param);
            if (o != overrides_.end()) return o->second;
        }
    return SnapshotVolumeDb(g.name_);
}

std::shared_ptr<AudioMixer> AudioMixer::CreateGameMixer() {
    auto m = std::make_shared<AudioMixer>("GameMixer");
    m->AddGroup("Music");
    m->AddGroup("SFX");
    // SFX has to exist by now, or these two would fall under Master and escape "sfxVolume".
    m->AddGroup("GameSFX", "SFX");  // world sounds: chickens, eggs, explosions
    m->AddGroup("UISFX", "SFX");    // buttons and dialogs
    m->ExposeVolume("musicVolume", "Music");
    m->ExposeVolume("sfxVolume", "SFX");
    // The switches own the Music and SFX volumes; snapshots shape the groups below them.
    m->AddSnapshot("Default", {{"Master", 0.f}, {"GameSFX", 0.f}, {"UISFX", 0.f}});
    m->AddSnapshot("Slowdown", {{"Master", -3.f}, {"GameSFX", -14.f}, {"UISFX", 0.f}});
    return m;
}

}  // namespace cw
