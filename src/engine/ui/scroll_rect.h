#pragma once
// ScrollView: a viewport (clipping, usually with a RectMask2D or Mask) over a content
// panel that the finger drags. Clamped movement keeps the content inside the viewport;
// released content glides on and slows down (inertia).
#include "engine/object.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_event.h"

namespace cw {

class RectTransform;

class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Clamped };
    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;  // null: this object's rectangle
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept per second
    float scrollSensitivity = 20.f;   // content units per wheel step
    UiEvent<Vec2> onValueChanged;     // normalised position

    Vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {0, 0}; }
    bool dragging() const { return dragging_; }

    // 0 = left / bottom, 1 = right / top.
    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 p);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float v);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float v);

    // Lays out the content now (after adding or removing rows).
    void ForceLayoutRebuild();

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    void Awake() override;
    void LateUpdate() override;

private:
    RectTransform* View() const;
    // Content and viewport in the viewport's units.
    void Bounds(Rect& view, Rect& contentRect) const;
    Vec2 ClampOffset(Vec2 delta) const;
    void MoveContent(Vec2 delta);
    bool dragging_ = false;
    Vec2 velocity_{0, 0};
    Vec2 lastPosition_{0, 0};
};

}  // namespace cw
