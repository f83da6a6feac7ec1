/*
 * Runs the layered state machines and applies their clips. The controller holds the shared
 * definition, while each Animator keeps its own parameter values and per-layer playback state,
 * which SetController creates from that definition. Update feeds frame time to Advance, which
 * first moves the layers through their states and raises callbacks, then samples and blends the
 * clips into one map, and finally writes that map to the objects. States are referred to by index
 * at run time and by name in transitions, so names must be unique within a layer to be reachable.
 */
#include "engine/anim/animator.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/log.h"

namespace cw {

// ---------------------------------------------------------------- controller

AnimatorParameter& AnimatorController::AddParameter(const std::string& name, AnimatorParameter::Type type) {
    // Adding an existing name changes its type but keeps its defaults. The returned reference
    // points into a vector and holds only until another parameter is added.
    for (auto& p : parameters)
        if (p.name == name) {
            p.type = type;
            return p;
        }
    parameters.push_back({name, type});
    return parameters.back();
}

// Creates every layer up to the index, so asking for layer 2 on an empty controller makes three.
// The first starts with weight 1 and later ones with 0, so an added layer has no effect until its
// weight is raised. Negative indices mean layer 0.
AnimatorLayer& AnimatorController::Layer(int index) {
    if (index < 0) index = 0;
    while (static_cast<int>(layers.size()) <= index) {
        AnimatorLayer l;
        l.name = layers.empty() ? "Base Layer" : Str("Layer ", layers.size());
        l.defaultWeight = layers.empty() ? 1.f : 0.f;
        layers.push_back(std::move(l));
    }
    return layers[index];
}

// The reference is into the layer's state vector, so finish setting up the state before adding the
// next one; growth of the vector invalidates it.
AnimatorState& AnimatorController::AddState(int layer, const std::string& name,
                                            std::shared_ptr<AnimationClip> clip) {
    auto& l = Layer(layer);
    l.states.push_back({name, std::move(clip)});
    return l.states.back();
}

AnimatorTransition& AnimatorController::AddTransition(int layer, const std::string& from,
                                                      const std::string& to) {
    auto& l = Layer(layer);
    AnimatorTransition t;
    t.from = from;
    t.to = to;
    l.transitions.push_back(std::move(t));
    return l.transitions.back();
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(int layer, const std::string& to) {
    // An empty source name is what Advance recognises as an any-state transition.
    return AddTransition(layer, "", to);
}

const AnimatorState* AnimatorController::FindState(int layer, const std::string& name) const {
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return nullptr;
    for (auto& s : layers[layer].states)
        if (s.name == name) return &s;
    return nullptr;
}

// ---------------------------------------------------------------- animator

static int StateIndex(const AnimatorLayer& l, const std::string& name) {
    for (size_t i = 0; i < l.states.size(); ++i)
        if (l.states[i].name == name) return static_cast<int>(i);
    return -1;
}

// Starts afresh: parameters return to their defaults and old states are dropped without
// onStateExit. Parameters and layers are copied or sized here, so ones added to the controller
// later are not picked up until it is set again. A null controller leaves the animator idle.
void Animator::SetController(std::shared_ptr<AnimatorController> c) {
    controller_ = std::move(c);
    params_.clear();
    layers_.clear();
    if (!controller_) return;
    for (auto& p : controller_->parameters)
        params_[p.name] = {p.type, p.defaultFloat, p.defaultInt, p.defaultBool};
    layers_.resize(controller_->layers.size());
    for (size_t l = 0; l < controller_->layers.size(); ++l) {
        auto& def = controller_->layers[l];
        layers_[l].weight = l == 0 ? 1.f : def.defaultWeight;
        // Without a named default the first state is used. A layer with no states, or with an
        // unknown default name, stays at -1 and is skipped by Advance.
        int s = def.defaultState.empty() ? (def.states.empty() ? -1 : 0) : StateIndex(def, def.defaultState);
        if (s >= 0) Enter(static_cast<int>(l), s, 0);
    }
}

// A wrong type is treated like a missing name: the getters then return false or 0 and the setters
// do nothing.
Animator::Param* Animator::FindParam(const std::string& name, AnimatorParameter::Type type) {
    auto it = params_.find(name);
    if (it == params_.end() || it->second.type != type) {
        Log::Once(LogLevel::Warning,
                  Str("Animator on ", gameObject().name, ": parameter '", name, "' does not exist."));
        return nullptr;
    }
    return &it->second;
}

const Animator::Param* Animator::FindParam(const std::string& name, AnimatorParameter::Type type) const {
    return const_cast<Animator*>(this)->FindParam(name, type);
}

bool Animator::HasParameter(const std::string& name) const {
    return params_.count(name) > 0;
}

void Animator::SetBool(const std::string& n, bool v) {
    if (auto* p = FindParam(n, AnimatorParameter::Type::Bool)) p->b = v;
}
bool Animator::GetBool(const std::string& n) const {
    auto* p = FindParam(n, AnimatorParameter::Type::Bool);
    return p && p->b;
}
void Animator::SetInteger(const std::string& n, int v) {
    if (auto* p = FindParam(n, AnimatorParameter::Type::Int)) p->i = v;
}
int Animator::GetInteger(const std::string& n) const {
    auto* p = FindParam(n, AnimatorParameter::Type::Int);
    return p ? p->i : 0;
}
void Animator::SetFloat(const std::string& n, float v) {
    if (auto* p = FindParam(n, AnimatorParameter::Type::Float)) p->f = v;
}
float Animator::GetFloat(const std::string& n) const {
    auto* p = FindParam(n, AnimatorParameter::Type::Float);
    return p ? p->f : 0.f;
}
void Animator::SetTrigger(const std::string& n) {
    // The trigger stays set until a transition that names it is taken or ResetTrigger clears it,
    // so it can wait over several frames.
    if (auto* p = FindParam(n, AnimatorParameter::Type::Trigger)) p->b = true;
}
void Animator::ResetTrigger(const std::string& n) {
    if (auto* p = FindParam(n, AnimatorParameter::Type::Trigger)) p->b = false;
}
bool Animator::GetTrigger(const std::string& n) const {
    auto* p = FindParam(n, AnimatorParameter::Type::Trigger);
    return p && p->b;
}

// A condition on an unknown parameter fails in every mode, IfNot included. For the numeric modes,
// bools and triggers count as 1 or 0.
bool Animator::Holds(const AnimatorCondition& c) const {
    auto it = params_.find(c.parameter);
    if (it == params_.end()) return false;
    const Param& p = it->second;
    float v = p.type == AnimatorParameter::Type::Float ? p.f
              : p.type == AnimatorParameter::Type::Int ? static_cast<float>(p.i)
                                                       : (p.b ? 1.f : 0.f);
    switch (c.mode) {
        case AnimatorCondition::Mode::If:
            return p.b;
        case AnimatorCondition::Mode::IfNot:
            return !p.b;
        case AnimatorCondition::Mode::Greater:
            return v > c.threshold;
        case AnimatorCondition::Mode::Less:
            return v < c.threshold;
        case AnimatorCondition::Mode::Equals:
            return v == c.threshold;
        case AnimatorCondition::Mode::NotEqual:
            return v != c.threshold;
    }
    return false;
}

// The result is always positive, as callers divide by it; a state without a clip, or with one of
// zero length, counts as 1 second long.
float Animator::StateLength(int layer, int state) const {
    if (!controller_ || state < 0) return 1.f;
    auto& s = controller_->layers[layer].states[state];
    float len = s.clip ? s.clip->Length() : 0.f;
    return len > 0 ? len : 1.f;
}

float Animator::StateSpeed(int layer, int state) const {
    if (!controller_ || state < 0) return 1.f;
    auto& s = controller_->layers[layer].states[state];
    float sp = s.speed;
    // The parameter multiplies the state's own speed: 2 with a parameter of 0.5 gives 1. A missing
    // or non-float parameter is ignored.
    if (!s.speedParameter.empty()) {
        auto it = params_.find(s.speedParameter);
        if (it != params_.end() && it->second.type == AnimatorParameter::Type::Float) sp *= it->second.f;
    }
    return sp;
}

// onStateExit runs while the old state is still current, onStateEnter once the new one is set.
// Advance's event window excludes its start, so events at time 0 are raised from here when the
// state starts at 0; starting later skips them.
void Animator::Enter(int layer, int state, float time) {
    auto& run = layers_[layer];
    auto& def = controller_->layers[layer];
    if (run.state >= 0 && onStateExit) onStateExit(layer, def.states[run.state].name);
    run.state = state;
    run.time = time;
    if (onStateEnter) onStateEnter(layer, def.states[state].name);
    // Events keyed at the very start fire on the first advance.
    if (time <= 0) FireEvents(layer, state, -1e-6f, 0.f);
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    if (!controller_) {
        Log::Once(LogLevel::Warning,
                  Str("Animator on ", gameObject().name, " has no controller; cannot play ", state));
        return;
    }
    int L = layer;
    if (L < 0)
        for (size_t i = 0; i < controller_->layers.size() && L < 0; ++i)
            if (StateIndex(controller_->layers[i], state) >= 0) L = static_cast<int>(i);
    if (L < 0 || L >= static_cast<int>(layers_.size())) {
        Log::Once(LogLevel::Warning, Str("Animator on ", gameObject().name, ": no state '", state, "'"));
        return;
    }
    int s = StateIndex(controller_->layers[L], state);
    if (s < 0) {
        Log::Once(LogLevel::Warning,
                  Str("Animator on ", gameObject().name, ": no state '", state, "' in layer ", L));
        return;
    }
    // A jump cancels any running cross-fade, so the new state's values apply in full.
    layers_[L].prevState = -1;
    layers_[L].fade = layers_[L].fadeDuration = 0;
    // Normalised time is scaled by the state's length: 0.5 in a 2 s clip starts at 1 s.
    Enter(L, s, std::max(0.f, normalizedTime) * StateLength(L, s));
}

bool Animator::HasState(int layer, const std::string& state) const {
    return controller_ && controller_->FindState(layer, state) != nullptr;
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (!controller_ || layer < 0 || layer >= static_cast<int>(layers_.size())) return info;
    auto& run = layers_[layer];
    if (run.state < 0) return info;
    auto& s = controller_->layers[layer].states[run.state];
    info.name = s.name;
    info.length = StateLength(layer, run.state);
    // Time is not wrapped, so the whole part counts finished passes. During a cross-fade this
    // describes the state being entered.
    info.normalizedTime = run.time / info.length;
    info.speed = StateSpeed(layer, run.state);
    info.loop = s.clip && s.clip->loop;
    return info;
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < static_cast<int>(layers_.size()) && layers_[layer].prevState >= 0;
}

void Animator::SetLayerWeight(int layer, float w) {
    // Layer 0 is the base for the blend and always has full weight, so requests for it are
    // ignored.
    if (layer > 0 && layer < static_cast<int>(layers_.size())) layers_[layer].weight = Mathf::Clamp01(w);
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return 0;
    return layer == 0 ? 1.f : layers_[layer].weight;
}

void Animator::BindFloat(const std::string& name, std::function<void(float)> setter) {
    custom_[name] = std::move(setter);
}

// Fires events in the half-open range (from, to], so consecutive steps neither repeat nor miss one
// on the boundary. When time stands still or runs backwards nothing fires.
void Animator::FireEvents(int layer, int state, float from, float to) {
    if (!onEvent || !controller_ || state < 0) return;
    auto& s = controller_->layers[layer].states[state];
    if (!s.clip || s.clip->events.empty() || to <= from) return;
    float len = s.clip->Length();
    // Names are collected before any callback runs, because a callback may change the state or
    // controller that the clip is reached through.
    std::vector<std::string> fired;
    if (!s.clip->loop || len <= 0) {
        for (auto& e : s.clip->events)
            if (e.time > from && e.time <= to) fired.push_back(e.name);
    } else {
        // Checks each pass the step touches. With a 1 s loop and an event at 0.25, a step from 0.9
        // to 1.3 covers passes 0 and 1, and the event fires at 1.25.
        long long first = static_cast<long long>(std::floor(std::max(0.f, from) / len));
        long long last = static_cast<long long>(std::floor(to / len));
        for (long long p = first; p <= last; ++p)
            for (auto& e : s.clip->events) {
                float t = e.time + static_cast<float>(p) * len;
                if (t > from && t <= to) fired.push_back(e.name);
            }
    }
    Handle<Component> self(this);
    for (auto& n : fired) {
        // The callback just made may have destroyed this component, so the handle is tested before
        // each further call.
        if (!self) return;
        onEvent(n);
    }
}

GameObject* Animator::Resolve(const std::string& path) const {
    if (path.empty()) return &gameObject();
    return gameObject().FindChild(path);
}

// Fills the map with one value per object and property. Looping time wraps, so 2.5 s in a 1 s clip
// samples 0.5, while other clips hold their end. Curves whose path finds no object are skipped.
void Animator::Sample(int layer, int state, float time, std::map<Key, float>& out) const {
    auto& s = controller_->layers[layer].states[state];
    if (!s.clip) return;
    float len = s.clip->Length();
    float t = time;
    if (len > 0) t = s.clip->loop ? std::fmod(time, len) : std::min(time, len);
    for (auto& c : s.clip->curves) {
        GameObject* o = Resolve(c.path);
        if (!o) continue;
        out[{o, {static_cast<int>(c.property), c.customName}}] = c.curve.Evaluate(t);
    }
}

// Works in two phases, so transitions and callbacks of every layer are finished before any clip is
// sampled. A layer takes at most one transition per call.
void Animator::Advance(float dt) {
    if (!controller_) return;
    Handle<Component> self(this);
    for (size_t li = 0; li < layers_.size(); ++li) {
        int L = static_cast<int>(li);
        auto& run = layers_[L];
        if (run.state < 0) continue;
        float step = dt * speed * StateSpeed(L, run.state);
        float before = run.time;
        run.time += step;
        if (run.prevState >= 0) {
            // The outgoing state keeps playing at its own speed during the fade, but the fade
            // itself counts plain dt, so Animator speed does not shorten it.
            run.prevTime += dt * speed * StateSpeed(L, run.prevState);
            run.fade += dt;
            if (run.fade >= run.fadeDuration) run.prevState = -1;
        }
        FireEvents(L, run.state, before, run.time);
        if (!self) return;
        // Transitions: any-state first, then the current state's.
        auto& def = controller_->layers[L];
        const std::string& cur = def.states[run.state].name;
        float norm = run.time / StateLength(L, run.state);
        const AnimatorTransition* take = nullptr;
        for (int pass = 0; pass < 2 && !take; ++pass)
            for (auto& t : def.transitions) {
                bool any = t.from.empty();
                // Pass 0 looks at any-state transitions and pass 1 at those leaving the current
                // state.
                if ((pass == 0) != any) continue;
                if (!any && t.from != cur) continue;
                // Without this an any-state transition whose condition stays true would restart
                // its own target on every call.
                if (any && t.to == cur && !t.canTransitionToSelf) continue;
                // norm counts whole loops, so an exit time of 1 is met after the first pass and
                // remains met from then on.
                if (t.hasExitTime && norm < t.exitTime) continue;
                // A transition with neither exit time nor conditions is never taken.
                if (!t.hasExitTime && t.conditions.empty()) continue;
                bool ok = true;
                for (auto& c : t.conditions) ok = ok && Holds(c);
                if (!ok) continue;
                if (StateIndex(def, t.to) < 0) continue;
                take = &t;
                break;
            }
        if (take) {
            // Only triggers named by the taken transition are used up; bools keep their value, and
            // other triggers stay pending.
            for (auto& c : take->conditions) {
                auto it = params_.find(c.parameter);
                if (it != params_.end() && it->second.type == AnimatorParameter::Type::Trigger)
                    it->second.b = false;
            }
            int to = StateIndex(def, take->to);
            if (take->duration > 0) {
                // The old state goes on from its present time. If a fade was already running, its
                // older source is dropped, since only one previous state is kept.
                run.prevState = run.state;
                run.prevTime = run.time;
                run.fade = 0;
                run.fadeDuration = take->duration;
            } else {
                run.prevState = -1;
            }
            Enter(L, to, 0);
            if (!self) return;
        }
    }

    // Sample and blend the layers.
    std::map<Key, float> result;
    for (size_t li = 0; li < layers_.size(); ++li) {
        int L = static_cast<int>(li);
        auto& run = layers_[L];
        if (run.state < 0) continue;
        float w = L == 0 ? 1.f : run.weight;
        if (w <= 0) continue;
        std::map<Key, float> mine;
        Sample(L, run.state, run.time, mine);
        if (run.prevState >= 0 && run.fadeDuration > 0) {
            std::map<Key, float> old;
            Sample(L, run.prevState, run.prevTime, old);
            // 0.1 s into a 0.4 s fade gives f = 0.25, so a value going from 0 to 8 is at 2. Active
            // cannot be mixed and switches at the halfway point.
            float f = Mathf::Clamp01(run.fade / run.fadeDuration);
            auto blend = [&](const Key& k, float from, float to) {
                if (k.second.first == static_cast<int>(AnimProperty::Active)) return f >= 0.5f ? to : from;
                return Mathf::LerpUnclamped(from, to, f);
            };
            // Custom properties can be set but not read back, so the fallback, the clip's own
            // value, is used and they do not fade.
            auto current = [](const Key& k, float fallback) {
                float v;
                if (k.second.first == static_cast<int>(AnimProperty::Custom) ||
                    !ReadAnimProperty(*k.first, static_cast<AnimProperty>(k.second.first), v))
                    return fallback;
                return v;
            };
            // Values only the new state animates fade in from where they are now; values
            // only the old one animated fade out to where they are.
            for (auto& [k, v] : mine)
                if (!old.count(k)) v = blend(k, current(k, v), v);
            for (auto& [k, v] : old) {
                auto it = mine.find(k);
                if (it == mine.end())
                    mine[k] = blend(k, v, current(k, v));
                else
                    it->second = blend(k, v, it->second);
            }
        }
        // Layer 0 and layers of full weight replace the value below. Otherwise the base is the
        // result of lower layers, or the object's present value if none drives it: base 2, value
        // 10 and weight 0.25 give 4.
        for (auto& [k, v] : mine) {
            if (L == 0 || w >= 1) {
                result[k] = v;
                continue;
            }
            float base;
            auto it = result.find(k);
            if (it != result.end())
                base = it->second;
            else if (!ReadAnimProperty(*k.first, static_cast<AnimProperty>(k.second.first), base))
                base = v;
            if (k.second.first == static_cast<int>(AnimProperty::Active))
                result[k] = w >= 0.5f ? v : base;
            else
                result[k] = Mathf::LerpUnclamped(base, v, w);
        }
    }
    // Writing waits until all layers are blended, so the reads above see no half-applied values.
    // For one object the map runs in enum order, so Alpha is written after ColorA and wins where
    // both reach the same colour. Custom values without a setter are dropped.
    for (auto& [k, v] : result) {
        auto prop = static_cast<AnimProperty>(k.second.first);
        if (prop == AnimProperty::Custom) {
            auto it = custom_.find(k.second.second);
            if (it != custom_.end() && it->second) it->second(v);
        } else {
            WriteAnimProperty(*k.first, prop, v);
        }
    }
}

void Animator::Update() {
    float dt = Time::deltaTime();
    // Dividing takes the time scale back out: 0.01 s at scale 0.5 becomes 0.02 s. The test avoids
    // a division by zero.
    if (useUnscaledTime && Engine::Current().timeScale > 0) dt /= Engine::Current().timeScale;
    Advance(dt);
}

}  // namespace cw
