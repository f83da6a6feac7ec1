/*
 * Turns pointer events into widget state, values and callbacks. Selectable keeps the interactable,
 * pressed and hovered flags, and ApplyState derives one state from them and writes the matching
 * tint; the other widgets inherit this and add their own action. Toggle and Slider send value
 * changes through a private Set, which updates the visuals before raising onValueChanged. Their
 * OnEnable calls the base version first so that the tint is refreshed too. A ToggleGroup tracks
 * its toggles through handles and switches the others off when one turns on.
 */
#include "engine/ui/selectable.h"

#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace cw {

// ---------------------------------------------------------------- Selectable

void Selectable::Awake() {
    EnsureRect(gameObject());
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::SetInteractable(bool on) {
    interactable_ = on;
    // Drops a held press, so the widget does not look pressed when it is made interactable again.
    if (!on) pressed_ = false;
    ApplyState();
}

bool Selectable::IsInteractable() const {
    return interactable_ && GroupStateOf(gameObject()).interactable;
}

// The order of the tests sets the priority: disabled beats pressed, which beats highlighted.
// Pressed also needs the pointer to be over the widget, so sliding off while holding shows Normal
// and sliding back shows Pressed again.
Selectable::State Selectable::currentState() const {
    if (!IsInteractable()) return State::Disabled;
    if (isPressed()) return State::Pressed;
    if (hovered_) return State::Highlighted;
    return State::Normal;
}

void Selectable::ApplyState() {
    if (transition != Transition::ColorTint || !targetGraphic) return;
    switch (currentState()) {
        case State::Normal:
            targetGraphic->tint = normalColor;
            break;
        case State::Highlighted:
            targetGraphic->tint = highlightedColor;
            break;
        case State::Pressed:
            targetGraphic->tint = pressedColor;
            break;
        case State::Disabled:
            targetGraphic->tint = disabledColor;
            break;
    }
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    ApplyState();
}
void Selectable::OnPointerUp(PointerEventData&) {
    // Cleared without checking IsInteractable, so a press that began before the widget was
    // disabled still ends.
    pressed_ = false;
    ApplyState();
}
void Selectable::OnPointerEnter(PointerEventData&) {
    hovered_ = true;
    ApplyState();
}
void Selectable::OnPointerExit(PointerEventData&) {
    hovered_ = false;
    ApplyState();
}
void Selectable::OnDisable() {
    // Forgets both flags so that the widget does not come back held or highlighted when enabled
    // again.
    pressed_ = hovered_ = false;
    ApplyState();
}

// ---------------------------------------------------------------- Button

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

// ---------------------------------------------------------------- Toggle

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (group) group->Register(this);
    if (graphic) graphic->SetEnabled(isOn_);
}

void Toggle::Set(bool on, bool notify) {
    // Setting the current value raises no event, but still brings the check mark in line with
    // isOn_.
    if (isOn_ == on) {
        if (graphic) graphic->SetEnabled(isOn_);
        return;
    }
    // The rule that one toggle must stay on applies only while both the group and this toggle are
    // active and enabled.
    if (group && group->isActiveAndEnabled() && isActiveAndEnabled()) {
        if (!on && !group->allowSwitchOff) {
            bool other = false;
            for (auto* t : group->ActiveToggles())
                if (t != this) other = true;
            if (!other) return;  // the last one on stays on
        }
    }
    // isOn_ is stored before the group is told, so callbacks already see the new value. If A is on
    // and B is switched on, A's onValueChanged(false) runs first, then B's onValueChanged(true).
    isOn_ = on;
    if (graphic) graphic->SetEnabled(on);
    if (on && group) group->NotifyOn(this, notify);
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    Set(!isOn_, true);
}

void ToggleGroup::Register(Toggle* t) {
    // Toggle registers on every enable, so a toggle already in the list is not added again.
    for (auto& h : toggles_)
        if (h.get() == t) return;
    toggles_.emplace_back(t);
}
void ToggleGroup::Unregister(Toggle* t) {
    // Also sweeps out handles that no longer point to a toggle.
    std::erase_if(toggles_, [t](const Handle<Toggle>& h) { return !h || h.get() == t; });
}
void ToggleGroup::NotifyOn(Toggle* on, bool notify) {
    for (auto& h : toggles_)
        if (Toggle* t = h.get(); t && t != on && t->isOn_) {
            // Written directly instead of through Set, whose last-one-on rule belongs to a user or
            // code switching a toggle off, not to the group making room for another.
            t->isOn_ = false;
            if (t->graphic) t->graphic->SetEnabled(false);
            if (notify) t->onValueChanged.Invoke(false);
        }
}
bool ToggleGroup::AnyTogglesOn() const {
    return !ActiveToggles().empty();
}
std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& h : toggles_)
        if (Toggle* t = h.get(); t && t->isOn_) out.push_back(t);
    return out;
}

// ---------------------------------------------------------------- Slider

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // An empty range has no meaningful position and would divide by zero.
    if (maxValue == minValue) return 0;
    return Mathf::InverseLerp(minValue, maxValue, value_);
}

void Slider::Set(float v, bool notify) {
    // The bounds are sorted first, so minValue may be larger than maxValue.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    // Compared after clamping and rounding: with whole numbers on a 0..10 range, 7.6 becomes 8,
    // and a later 8.3 also becomes 8 and raises no event.
    bool changed = v != value_;
    value_ = v;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(v);
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}
void Slider::SetNormalizedValue(float t) {
    Set(Mathf::LerpUnclamped(minValue, maxValue, Mathf::Clamp01(t)), true);
}

void Slider::UpdateVisuals() {
    // Anchors are fractions of the parent. At t = 0.3, a left-to-right fill spans 0..0.3 on x with
    // the handle at 0.3, while right-to-left gives 0.7..1 and 0.7. The other axis keeps the full
    // 0..1.
    float t = normalizedValue();
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    int axis = vertical ? 1 : 0;
    auto setAxis = [axis](Vec2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
    if (fillRect) {
        Vec2 mn{0, 0}, mx{1, 1};
        if (reverse)
            setAxis(mn, 1 - t);
        else
            setAxis(mx, t);
        fillRect->anchorMin = mn;
        fillRect->anchorMax = mx;
    }
    if (handleRect) {
        Vec2 mn{0, 0}, mx{1, 1};
        float p = reverse ? 1 - t : t;
        setAxis(mn, p);
        setAxis(mx, p);
        handleRect->anchorMin = mn;
        handleRect->anchorMax = mx;
    }
}

void Slider::SetFromPointer(Vec2 screen) {
    // The track is the parent of the fill (or handle), else this object.
    RectTransform* track = nullptr;
    if (fillRect) track = fillRect->ParentRect();
    if (!track && handleRect) track = handleRect->ParentRect();
    if (!track) track = GetComponent<RectTransform>();
    if (!track) return;
    Rect r = track->WorldRect();
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    // On a track starting at x = 100 and 200 wide, a pointer at 150 gives 0.25, or 0.75 when
    // reversed. A track with no extent counts as 0 before any reversal.
    float t = vertical ? (r.height > 0 ? (screen.y - r.y) / r.height : 0)
                       : (r.width > 0 ? (screen.x - r.x) / r.width : 0);
    t = Mathf::Clamp01(t);
    SetNormalizedValue(reverse ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    // A synthetic press shows the pressed state but leaves the value alone.
    if (!IsInteractable() || e.synthetic) return;
    SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (!IsInteractable()) return;
    SetFromPointer(e.position);
}

}  // namespace cw
