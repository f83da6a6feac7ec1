/*
 * Moves a content panel under a viewport in response to drags, the wheel, code and leftover glide.
 * Each of these routes ends in MoveContent, which takes a shift in screen pixels, limits it
 * through ClampOffset, writes the content's anchoredPosition and raises onValueChanged. Positions
 * are measured afresh from the world rectangles on each call, so no scroll offset is stored. A
 * drag leaves its speed in velocity_, which LateUpdate spends once the finger is up.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"

namespace cw {

void ScrollRect::Awake() {
    EnsureRect(gameObject());
}

RectTransform* ScrollRect::View() const {
    return viewport ? viewport : GetComponent<RectTransform>();
}

void ScrollRect::Bounds(Rect& view, Rect& c) const {
    // Measured in screen pixels, converted to the content parent's units on the way out.
    RectTransform* v = View();
    view = v ? v->WorldRect() : Rect{};
    c = content ? content->WorldRect() : Rect{};
}

Vec2 ScrollRect::ClampOffset(Vec2 delta) const {
    // delta in screen pixels; returns the allowed part.
    if (!content || movementType == MovementType::Unrestricted) return delta;
    Rect view, c;
    Bounds(view, c);
    Vec2 out = delta;
    // With the view at 0..100 and content at -80..120, a shift of 100 is cut to 80, where the
    // content's low edge meets 0, and -50 is cut to -20, where its high edge meets 100. As the
    // content is larger than the view here, at most one of the two corrections applies.
    auto clampAxis = [](float d, float cMin, float cSize, float vMin, float vSize) {
        float cMax = cMin + cSize, vMax = vMin + vSize;
        if (cSize <= vSize) {
            // Content smaller than the view: its top/left edge stays put.
            return 0.f;
        }
        float newMin = cMin + d, newMax = cMax + d;
        if (newMin > vMin) d -= newMin - vMin;
        if (newMax < vMax) d += vMax - newMax;
        return d;
    };
    out.x = clampAxis(delta.x, c.x, c.width, view.x, view.width);
    out.y = clampAxis(delta.y, c.y, c.height, view.y, view.height);
    return out;
}

void ScrollRect::MoveContent(Vec2 screenDelta) {
    if (!content) return;
    if (!horizontal) screenDelta.x = 0;
    if (!vertical) screenDelta.y = 0;
    Vec2 d = ClampOffset(screenDelta);
    // A shift that is fully clamped away changes nothing and raises no event. LateUpdate relies on
    // this to notice that an edge was reached.
    if (d.x == 0 && d.y == 0) return;
    Vec2 ps{1, 1};
    // anchoredPosition is in the parent's units, so pixels are divided by the parent's scale: 30
    // pixels at scale 1.5 move the content by 20 units. An axis with zero scale is left alone to
    // avoid dividing by zero.
    if (auto* p = content->ParentRect()) ps = p->WorldScale();
    if (ps.x != 0) content->anchoredPosition.x += d.x / ps.x;
    if (ps.y != 0) content->anchoredPosition.y += d.y / ps.y;
    onValueChanged.Invoke(normalizedPosition());
}

Vec2 ScrollRect::normalizedPosition() const {
    Rect view, c;
    Bounds(view, c);
    // An axis on which the content fits has no range to divide by, so it reports a fixed value: 0
    // for x and 1 (top) for y.
    Vec2 out{0, 0};
    if (c.width > view.width) out.x = Mathf::Clamp01((view.x - c.x) / (c.width - view.width));
    if (c.height > view.height)
        out.y = Mathf::Clamp01((view.y - c.y) / (c.height - view.height));
    else
        out.y = 1;
    return out;
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
    SetHorizontalNormalizedPosition(p.x);
    SetVerticalNormalizedPosition(p.y);
}

void ScrollRect::SetVerticalNormalizedPosition(float v) {
    if (!content) return;
    Rect view, c;
    Bounds(view, c);
    if (c.height <= view.height) return;
    // Inverse of normalizedPosition: with the view at 0 and 100 pixels of excess, v = 0.25 wants
    // the content's bottom at -25, so content now at -80 moves up by 55.
    float targetY = view.y - Mathf::Clamp01(v) * (c.height - view.height);
    // MoveContent drops movement on a switched-off axis, so the flag is forced on for this call to
    // let code scroll where the user can't, then put back.
    bool was = vertical;
    vertical = true;
    MoveContent({0, targetY - c.y});
    vertical = was;
}

void ScrollRect::SetHorizontalNormalizedPosition(float v) {
    if (!content) return;
    Rect view, c;
    Bounds(view, c);
    if (c.width <= view.width) return;
    float targetX = view.x - Mathf::Clamp01(v) * (c.width - view.width);
    bool was = horizontal;
    horizontal = true;
    MoveContent({targetX - c.x, 0});
    horizontal = was;
}

void ScrollRect::ForceLayoutRebuild() {
    if (content) LayoutRebuilder::ForceRebuildLayoutImmediate(content);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    dragging_ = true;
    // Touching the content stops a glide in progress.
    velocity_ = {0, 0};
    lastPosition_ = e.position;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_) return;
    Vec2 d = e.position - lastPosition_;
    lastPosition_ = e.position;
    MoveContent(d);
    float dt = Engine::Current().deltaTime();
    if (dt > 0) {
        // Averages the new finger speed with the old one to smooth jitter: from rest, two moves at
        // 600 pixels per second give 300, then 450. A frame with no elapsed time is skipped to
        // avoid dividing by zero.
        Vec2 v = d / dt;
        velocity_ =
            Vec2{Mathf::LerpUnclamped(velocity_.x, v.x, 0.5f), Mathf::LerpUnclamped(velocity_.y, v.y, 0.5f)};
    }
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
    if (!inertia) velocity_ = {0, 0};
}

void ScrollRect::OnScroll(PointerEventData& e) {
    // The wheel step is in content units, so it is scaled to pixels here because MoveContent
    // divides by the same scale again.
    Vec2 ps{1, 1};
    if (content)
        if (auto* p = content->ParentRect()) ps = p->WorldScale();
    // Wheel up shows what is above: the content moves down.
    MoveContent({e.scrollDelta.x * scrollSensitivity * ps.x, -e.scrollDelta.y * scrollSensitivity * ps.y});
}

void ScrollRect::LateUpdate() {
    if (dragging_ || !inertia) return;
    // Below one pixel per second on both axes the glide ends, since exponential decay alone would
    // not reach zero.
    if (std::abs(velocity_.x) < 1 && std::abs(velocity_.y) < 1) {
        velocity_ = {0, 0};
        return;
    }
    float dt = Engine::Current().deltaTime();
    if (dt <= 0) return;
    Vec2 before = content ? content->anchoredPosition : Vec2{};
    MoveContent(velocity_ * dt);
    // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, a speed of
    // 1000 falls to about 367 after half a second, however many frames that took.
    float keep = std::pow(decelerationRate, dt);
    velocity_ = velocity_ * keep;
    // Stopped by an edge: no more gliding on that axis.
    if (content) {
        if (content->anchoredPosition.x == before.x) velocity_.x = 0;
        if (content->anchoredPosition.y == before.y) velocity_.y = 0;
    }
}

}  // namespace cw
