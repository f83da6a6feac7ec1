#pragma once
// Animator: a state machine per layer, driven by named parameters, that plays clips on
// its object and children.
//
//   auto ctl = std::make_shared<AnimatorController>();
//   ctl->AddParameter("Tap", AnimatorParameter::Type::Trigger);
//   auto& idle = ctl->AddState(0, "chick-idle", idleClip);
//   auto& tap = ctl->AddState(0, "chick-tap", tapClip);
//   ctl->AddTransition(0, "chick-idle", "chick-tap").When("Tap");
//   ctl->AddTransition(0, "chick-tap", "chick-idle").ExitTime(1.f);
//   animator->SetController(ctl);
//
// Each frame (Update, game time x speed): every layer advances its state, takes the first
// transition whose conditions hold (any-state transitions first, then the state's own, in
// the order added; a trigger is used up by the transition that takes it), fires clip events
// passed, and samples its clip. Layer 0 sets the values; a higher layer blends its values
// over the lower ones by its weight (active switches at weight 0.5). A transition with a
// duration cross-fades from the old state's values to the new one's.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/object.h"

namespace cw {

struct AnimatorParameter {
    enum class Type { Float, Int, Bool, Trigger };
    std::string name;
    Type type = Type::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    Mode mode = Mode::If;
    std::string parameter;
    float threshold = 0;
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.f;              // normalised time of the source state
    float duration = 0.f;              // seconds of cross-fade
    bool canTransitionToSelf = false;  // any-state transitions only

    // Builder helpers.
    AnimatorTransition& When(const std::string& boolOrTrigger) {
        conditions.push_back({AnimatorCondition::Mode::If, boolOrTrigger, 0});
        return *this;
    }
    AnimatorTransition& WhenNot(const std::string& b) {
        conditions.push_back({AnimatorCondition::Mode::IfNot, b, 0});
        return *this;
    }
    AnimatorTransition& WhenGreater(const std::string& p, float v) {
        conditions.push_back({AnimatorCondition::Mode::Greater, p, v});
        return *this;
    }
    AnimatorTransition& WhenLess(const std::string& p, float v) {
        conditions.push_back({AnimatorCondition::Mode::Less, p, v});
        return *this;
    }
    AnimatorTransition& WhenEquals(const std::string& p, int v) {
        conditions.push_back({AnimatorCondition::Mode::Equals, p, static_cast<float>(v)});
        return *this;
    }
    AnimatorTransition& WhenNotEqual(const std::string& p, int v) {
        conditions.push_back({AnimatorCondition::Mode::NotEqual, p, static_cast<float>(v)});
        return *this;
    }
    AnimatorTransition& ExitTime(float t) {
        hasExitTime = true;
        exitTime = t;
        return *this;
    }
    AnimatorTransition& Duration(float seconds) {
        duration = seconds;
        return *this;
    }
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;  // may be empty (a state that animates nothing)
    float speed = 1.f;
    std::string speedParameter;  // a float parameter multiplying speed, optional
};

struct AnimatorLayer {
    std::string name;
    float defaultWeight = 1.f;
    std::vector<AnimatorState> states;
    std::string defaultState;  // empty: the first state
    std::vector<AnimatorTransition> transitions;
};

class AnimatorController {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    AnimatorParameter& AddParameter(const std::string& name, AnimatorParameter::Type type);
    AnimatorLayer& Layer(int index);  // made when missing
    AnimatorState& AddState(int layer, const std::string& name,
                            std::shared_ptr<AnimationClip> clip = nullptr);
    AnimatorTransition& AddTransition(int layer, const std::string& from, const std::string& to);
    AnimatorTransition& AddAnyStateTransition(int layer, const std::string& to);
    const AnimatorState* FindState(int layer, const std::string& name) const;
};

struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0;  // whole loops counted: 2.5 = halfway through the third pass
    float length = 0;          // seconds of the clip (1 for a state without a clip)
    float speed = 1;
    bool loop = false;
    bool IsName(const std::string& n) const { return name == n; }
};

class Animator : public Component {
public:
    float speed = 1.f;
    bool useUnscaledTime = false;

    void SetController(std::shared_ptr<AnimatorController> c);
    const std::shared_ptr<AnimatorController>& runtimeAnimatorController() const { return controller_; }
    bool hasController() const { return controller_ != nullptr; }

    void SetBool(const std::string& name, bool v);
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int v);
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float v);
    float GetFloat(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool GetTrigger(const std::string& name) const;
    bool HasParameter(const std::string& name) const;

    // Jumps to a state now. layer -1: the first layer that has the state.
    // normalizedTime < 0 keeps 0 (the state's start).
    void Play(const std::string& state, int layer = -1, float normalizedTime = -1.f);
    bool HasState(int layer, const std::string& state) const;
    AnimatorStateInfo GetCurrentStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    int layerCount() const { return static_cast<int>(layers_.size()); }
    void SetLayerWeight(int layer, float w);
    float GetLayerWeight(int layer) const;

    // A custom float property driven by clips (AnimProperty::Custom, by name).
    void BindFloat(const std::string& name, std::function<void(float)> setter);

    // Called on state changes and clip events.
    std::function<void(int layer, const std::string& state)> onStateEnter;
    std::function<void(int layer, const std::string& state)> onStateExit;
    std::function<void(const std::string& event)> onEvent;

    // Advances by dt seconds (before speed) and applies the clips; Update calls it.
    void Advance(float dt);
    void Update() override;

private:
    struct Param {
        AnimatorParameter::Type type;
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct LayerRun {
        int state = -1;
        float time = 0;      // seconds into the state (before clip wrapping)
        int prevState = -1;  // cross-fading from
        float prevTime = 0;
        float fade = 0, fadeDuration = 0;
        float weight = 1;
    };
    Param* FindParam(const std::string& name, AnimatorParameter::Type type);
    const Param* FindParam(const std::string& name, AnimatorParameter::Type type) const;
    bool Holds(const AnimatorCondition& c) const;
    void Enter(int layer, int state, float time);
    float StateLength(int layer, int state) const;
    float StateSpeed(int layer, int state) const;
    void FireEvents(int layer, int state, float from, float to);
    using Key = std::pair<GameObject*, std::pair<int, std::string>>;
    void Sample(int layer, int state, float time, std::map<Key, float>& out) const;
    GameObject* Resolve(const std::string& path) const;

    std::shared_ptr<AnimatorController> controller_;
    std::map<std::string, Param> params_;
    std::vector<LayerRun> layers_;
    std::map<std::string, std::function<void(float)>> custom_;
};

}  // namespace cw
