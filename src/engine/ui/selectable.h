#pragma once
// Interactive widgets: Selectable (interactable flag, pressed and hovered state, colour
// tint on its target graphic), Button, Toggle (with ToggleGroup) and Slider.
//
// A selectable is interactable when its own flag is on and every enabled CanvasGroup
// above it is interactable (up to one that ignores parent groups). Non-interactable
// widgets ignore real and synthetic pointer events alike.
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_event.h"

namespace cw {

class Graphic;
class RectTransform;

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint };
    enum class State { Normal, Highlighted, Pressed, Disabled };

    Transition transition = Transition::ColorTint;
    Graphic* targetGraphic = nullptr;  // defaults to a graphic on the same object
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Own flag and the canvas groups above.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_ && hovered_; }
    bool isPointerDown() const { return pressed_; }
    State currentState() const;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

    void Awake() override;
    void OnEnable() override { ApplyState(); }
    void OnDisable() override;
    void LateUpdate() override { ApplyState(); }  // follows canvas-group changes
    void ApplyState();

protected:
    bool interactable_ = true;
    bool pressed_ = false;
    bool hovered_ = false;
};

class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;
    void OnPointerClick(PointerEventData& e) override;
    // Clicks from code (the same checks as a tap).
    void Press();
};

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    UiEvent<bool> onValueChanged;
    Graphic* graphic = nullptr;  // the check mark: enabled exactly while on
    ToggleGroup* group = nullptr;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    // Sets the value without calling onValueChanged.
    void SetIsOnWithoutNotify(bool on);
    void OnPointerClick(PointerEventData& e) override;
    void OnEnable() override;

private:
    void Set(bool on, bool notify);
    bool isOn_ = true;
    friend class ToggleGroup;
};

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    void NotifyOn(Toggle* t, bool notify);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;

private:
    std::vector<Handle<Toggle>> toggles_;
};

class Slider : public Selectable, public IDragHandler, public IBeginDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    Direction direction = Direction::LeftToRight;
    RectTransform* fillRect = nullptr;    // stretched from the start to the value
    RectTransform* handleRect = nullptr;  // its anchors sit at the value
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t);
    void UpdateVisuals();

    void OnPointerDown(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override {}
    void OnDrag(PointerEventData& e) override;
    void OnEnable() override;

private:
    void Set(float v, bool notify);
    void SetFromPointer(Vec2 screen);
    float value_ = 0;
};

}  // namespace cw
