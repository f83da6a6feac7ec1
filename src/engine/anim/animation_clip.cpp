/*
 * Builds animation clips and gives the animator a single float interface to the properties they
 * drive. The builder methods append curves or events and return the clip itself, so calls can be
 * chained. While a clip plays, Animator samples its curves and hands the floats to
 * WriteAnimProperty; ReadAnimProperty supplies the present values that fades and layer blends
 * need.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>

#include "engine/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace cw {

// A positive length field wins, even when keys lie beyond it. Otherwise event times count as well
// as curve ends: keys ending at 1.5 s and an event at 2 s give 2 s. An empty clip gives 0.
float AnimationClip::Length() const {
    if (length > 0) return length;
    float l = 0;
    for (auto& c : curves) l = std::max(l, c.curve.endTime());
    for (auto& e : events) l = std::max(l, e.time);
    return l;
}

// Bindings with the same path and property can coexist; Animator::Sample evaluates them in order,
// so the one added last wins.
AnimationClip& AnimationClip::Add(AnimProperty p, AnimationCurve c, std::string path) {
    curves.push_back({std::move(path), p, {}, std::move(c)});
    return *this;
}
AnimationClip& AnimationClip::AddCustom(const std::string& n, AnimationCurve c, std::string path) {
    curves.push_back({std::move(path), AnimProperty::Custom, n, std::move(c)});
    return *this;
}
AnimationClip& AnimationClip::AddPosition(AnimationCurve x, AnimationCurve y, std::string path) {
    Add(AnimProperty::PositionX, std::move(x), path);
    return Add(AnimProperty::PositionY, std::move(y), path);
}
AnimationClip& AnimationClip::AddUniformScale(const AnimationCurve& s, std::string path) {
    Add(AnimProperty::ScaleX, s, path);
    Add(AnimProperty::ScaleY, s, path);
    return Add(AnimProperty::ScaleZ, s, path);
}
// Makes one straight line per channel. With a.r = 0, b.r = 1 and d = 2, red is 0.25 at 0.5 s. With
// d = 0 both keys share time 0 and the curve gives b at once.
AnimationClip& AnimationClip::AddColor(Color a, Color b, float d, std::string path) {
    Add(AnimProperty::ColorR, AnimationCurve::Linear(0, a.r, d, b.r), path);
    Add(AnimProperty::ColorG, AnimationCurve::Linear(0, a.g, d, b.g), path);
    Add(AnimProperty::ColorB, AnimationCurve::Linear(0, a.b, d, b.b), path);
    return Add(AnimProperty::ColorA, AnimationCurve::Linear(0, a.a, d, b.a), path);
}
AnimationClip& AnimationClip::AddEvent(float time, std::string n) {
    events.push_back({time, std::move(n)});
    // FireEvents walks this list in order, so the sort makes events fire by time; the stable sort
    // keeps events with equal times in the order added.
    std::stable_sort(events.begin(), events.end(), [](auto& x, auto& y) { return x.time < y.time; });
    return *this;
}

namespace {

// A Graphic takes precedence over an AnimatedColorTarget, and the first target found is used.
// Returns false and leaves c alone when the object has neither.
bool ReadColor(GameObject& o, Color& c) {
    if (auto* g = o.GetComponent<Graphic>()) {
        c = g->color;
        return true;
    }
    for (auto& comp : o.components())
        if (auto* t = dynamic_cast<AnimatedColorTarget*>(comp.get())) {
            c = t->GetAnimatedColor();
            return true;
        }
    return false;
}

// Must search in the same order as ReadColor, or a changed channel would be written to a different
// component than the one it was read from.
void WriteColor(GameObject& o, const Color& c) {
    if (auto* g = o.GetComponent<Graphic>()) {
        g->color = c;
        return;
    }
    for (auto& comp : o.components())
        if (auto* t = dynamic_cast<AnimatedColorTarget*>(comp.get())) {
            t->SetAnimatedColor(c);
            return;
        }
}

float& Channel(Color& c, AnimProperty p) {
    switch (p) {
        case AnimProperty::ColorR:
            return c.r;
        case AnimProperty::ColorG:
            return c.g;
        case AnimProperty::ColorB:
            return c.b;
        default:
            return c.a;
    }
}

}  // namespace

// On false, out has not been set, so callers must use their own fallback.
bool ReadAnimProperty(GameObject& o, AnimProperty p, float& out) {
    auto* rt = o.GetComponent<RectTransform>();
    Transform& t = o.transform;
    switch (p) {
        case AnimProperty::PositionX:
            out = rt ? rt->anchoredPosition.x : t.localPosition.x;
            return true;
        case AnimProperty::PositionY:
            out = rt ? rt->anchoredPosition.y : t.localPosition.y;
            return true;
        case AnimProperty::PositionZ:
            out = t.localPosition.z;
            return true;
        case AnimProperty::ScaleX:
            out = t.localScale.x;
            return true;
        case AnimProperty::ScaleY:
            out = t.localScale.y;
            return true;
        case AnimProperty::ScaleZ:
            out = t.localScale.z;
            return true;
        case AnimProperty::Rotation:
            out = t.localRotation;
            return true;
        case AnimProperty::ColorR:
        case AnimProperty::ColorG:
        case AnimProperty::ColorB:
        case AnimProperty::ColorA: {
            Color c;
            if (!ReadColor(o, c)) return false;
            out = Channel(c, p);
            return true;
        }
        case AnimProperty::Alpha: {
            if (auto* g = o.GetComponent<CanvasGroup>()) {
                out = g->alpha;
                return true;
            }
            Color c;
            if (!ReadColor(o, c)) return false;
            out = c.a;
            return true;
        }
        case AnimProperty::Active:
            // The flag becomes a float so that it can travel through the same maps as the other
            // properties.
            out = o.activeSelf() ? 1.f : 0.f;
            return true;
        case AnimProperty::Custom:
            return false;
    }
    return false;
}

void WriteAnimProperty(GameObject& o, AnimProperty p, float v) {
    auto* rt = o.GetComponent<RectTransform>();
    Transform& t = o.transform;
    switch (p) {
        case AnimProperty::PositionX:
            (rt ? rt->anchoredPosition.x : t.localPosition.x) = v;
            break;
        case AnimProperty::PositionY:
            (rt ? rt->anchoredPosition.y : t.localPosition.y) = v;
            break;
        case AnimProperty::PositionZ:
            t.localPosition.z = v;
            break;
        case AnimProperty::ScaleX:
            t.localScale.x = v;
            break;
        case AnimProperty::ScaleY:
            t.localScale.y = v;
            break;
        case AnimProperty::ScaleZ:
            t.localScale.z = v;
            break;
        case AnimProperty::Rotation:
            t.localRotation = v;
            break;
        case AnimProperty::ColorR:
        case AnimProperty::ColorG:
        case AnimProperty::ColorB:
        case AnimProperty::ColorA: {
            // A curve drives a single channel, so the whole colour is read first to keep the other
            // three.
            Color c;
            if (!ReadColor(o, c)) return;
            Channel(c, p) = v;
            WriteColor(o, c);
            break;
        }
        case AnimProperty::Alpha: {
            if (auto* g = o.GetComponent<CanvasGroup>()) {
                g->alpha = v;
                break;
            }
            Color c;
            if (!ReadColor(o, c)) return;
            c.a = v;
            WriteColor(o, c);
            break;
        }
        case AnimProperty::Active:
            // Exactly 0.5 counts as off.
            o.SetActive(v > 0.5f);
            break;
        // Custom values belong to no object property; Animator::Advance passes them to the setters
        // given to BindFloat.
        case AnimProperty::Custom:
            break;
    }
}

}  // namespace cw
