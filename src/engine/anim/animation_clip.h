#pragma once
// Animation clips: keyed curves bound to properties of an object or of a child found by
// path ("Body/Eye"; empty = the animated object itself), and named events at key times.
//
// Properties: position (a RectTransform's anchoredPosition, else transform.localPosition;
// z always the transform's), scale, rotation (degrees), colour channels (a Graphic's
// colour, else a component implementing AnimatedColorTarget), alpha (a CanvasGroup's
// alpha, else the colour's alpha), active (on above 0.5) and custom floats bound by name
// on the Animator.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/math.h"

namespace cw {

class GameObject;

enum class AnimProperty {
    PositionX,
    PositionY,
    PositionZ,
    ScaleX,
    ScaleY,
    ScaleZ,
    Rotation,
    ColorR,
    ColorG,
    ColorB,
    ColorA,
    Alpha,
    Active,
    Custom,
};

// Components that own a colour the animator may drive (sprite renderers, for instance).
class AnimatedColorTarget {
public:
    virtual ~AnimatedColorTarget() = default;
    virtual Color GetAnimatedColor() const = 0;
    virtual void SetAnimatedColor(Color c) = 0;
};

struct CurveBinding {
    std::string path;
    AnimProperty property = AnimProperty::PositionX;
    std::string customName;  // AnimProperty::Custom
    AnimationCurve curve;
};

struct AnimationEvent {
    float time = 0;
    std::string name;
};

struct AnimationClip {
    std::string name;
    float length = 0;  // seconds; 0: the last key time of any curve
    bool loop = false;
    std::vector<CurveBinding> curves;
    std::vector<AnimationEvent> events;

    float Length() const;
    AnimationClip& Add(AnimProperty p, AnimationCurve c, std::string path = {});
    AnimationClip& AddCustom(const std::string& name, AnimationCurve c, std::string path = {});
    // Position / scale / colour on all of their axes at once.
    AnimationClip& AddPosition(AnimationCurve x, AnimationCurve y, std::string path = {});
    AnimationClip& AddUniformScale(const AnimationCurve& s, std::string path = {});
    AnimationClip& AddColor(Color from, Color to, float duration, std::string path = {});
    AnimationClip& AddEvent(float time, std::string name);
};

// Reading and writing one animated property of an object.
bool ReadAnimProperty(GameObject& obj, AnimProperty p, float& out);
void WriteAnimProperty(GameObject& obj, AnimProperty p, float v);

}  // namespace cw
