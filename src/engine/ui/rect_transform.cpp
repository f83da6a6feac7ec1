/*
 * Resolves anchors, pivot, size and scale into sizes and screen positions. Nothing is cached:
 * queries climb the parent chain and combine it afresh, so an edit to a parent shows at once, at a
 * cost that grows with depth. ComputeMapping and size() each apply the same size formula and must
 * stay in step.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/screen.h"

namespace cw {

RectTransform* EnsureRect(GameObject& obj) {
    if (auto* r = obj.GetComponent<RectTransform>()) return r;
    return obj.AddComponent<RectTransform>();
}

// Ancestors without a RectTransform are passed over, so their scale has no effect on the mapping.
RectTransform* RectTransform::ParentRect() const {
    for (GameObject* o = gameObject().parent(); o; o = o->parent())
        if (auto* r = o->GetComponent<RectTransform>()) return r;
    return nullptr;
}

// Keeps climbing after a match, so with nested canvases the outermost one is returned.
Canvas* RectTransform::RootCanvas() const {
    Canvas* found = nullptr;
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>()) found = c;
    return found;
}

RectTransform::Mapping RectTransform::ComputeMapping() const {
    RectTransform* parent = ParentRect();
    if (!parent) {
        // The root of an interface tree: a canvas fills the screen; anything else sits at
        // its anchored position in unscaled pixels.
        if (auto* c = GetComponent<Canvas>()) {
            // At scale factor 2, a 1920 by 1080 screen makes a canvas of 960 by 540 units; its own
            // anchors and sizeDelta are not read.
            float s = c->scaleFactor();
            return {{0, 0}, {s, s}, Screen::size() / s};
        }
        Vec2 sz = sizeDelta;
        Vec2 sc{gameObject().transform.localScale.x, gameObject().transform.localScale.y};
        Vec2 origin = anchoredPosition - Vec2{sz.x * pivot.x * sc.x, sz.y * pivot.y * sc.y};
        return {origin, sc, sz};
    }
    Mapping p = parent->ComputeMapping();
    Vec2 aMin{anchorMin.x * p.size.x, anchorMin.y * p.size.y};
    Vec2 aMax{anchorMax.x * p.size.x, anchorMax.y * p.size.y};
    Vec2 sz = (aMax - aMin) + sizeDelta;
    Vec2 pivotPos{aMin.x + (aMax.x - aMin.x) * pivot.x + anchoredPosition.x,
                  aMin.y + (aMax.y - aMin.y) * pivot.y + anchoredPosition.y};
    Vec2 sc{gameObject().transform.localScale.x, gameObject().transform.localScale.y};
    // Scaling keeps the pivot in place. With the pivot at 100, width 100 and pivot 0.5, the left
    // edge is at 50, or at 0 when scaled by 2.
    Vec2 localOrigin{pivotPos.x - sc.x * sz.x * pivot.x, pivotPos.y - sc.y * sz.y * pivot.y};
    Mapping m;
    m.offset = {p.offset.x + p.scale.x * localOrigin.x, p.offset.y + p.scale.y * localOrigin.y};
    m.scale = {p.scale.x * sc.x, p.scale.y * sc.y};
    m.size = sz;
    return m;
}

Vec2 RectTransform::size() const {
    RectTransform* parent = ParentRect();
    if (!parent) return ComputeMapping().size;
    Vec2 ps = parent->size();
    return {(anchorMax.x - anchorMin.x) * ps.x + sizeDelta.x,
            (anchorMax.y - anchorMin.y) * ps.y + sizeDelta.y};
}

Rect RectTransform::rect() const {
    Vec2 s = size();
    return {-s.x * pivot.x, -s.y * pivot.y, s.x, s.y};
}

Rect RectTransform::WorldRect() const {
    Mapping m = ComputeMapping();
    // A negative scale puts the second edge before the first, so the edges are sorted below.
    float x0 = m.offset.x, x1 = m.offset.x + m.scale.x * m.size.x;
    float y0 = m.offset.y, y1 = m.offset.y + m.scale.y * m.size.y;
    return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
}

Vec2 RectTransform::WorldPivot() const {
    Mapping m = ComputeMapping();
    return {m.offset.x + m.scale.x * m.size.x * pivot.x, m.offset.y + m.scale.y * m.size.y * pivot.y};
}

Vec2 RectTransform::WorldScale() const {
    return ComputeMapping().scale;
}

// The screen distance is divided by the parent's scale: 30 pixels under a scale of 2 is 15 units.
// An axis with zero scale is left unchanged.
void RectTransform::SetWorldPivot(Vec2 screen) {
    Vec2 now = WorldPivot();
    Vec2 ps{1, 1};
    if (auto* p = ParentRect()) ps = p->WorldScale();
    if (ps.x != 0) anchoredPosition.x += (screen.x - now.x) / ps.x;
    if (ps.y != 0) anchoredPosition.y += (screen.y - now.y) / ps.y;
}

Vec2 RectTransform::ScreenToLocal(Vec2 screen) const {
    Mapping m = ComputeMapping();
    return {m.scale.x != 0 ? (screen.x - m.offset.x) / m.scale.x : 0.f,
            m.scale.y != 0 ? (screen.y - m.offset.y) / m.scale.y : 0.f};
}

// With stretched anchors, offsets of 10 and -10 give sizeDelta -20, an inset of 10 on both sides.
void RectTransform::SetOffsets(Vec2 offMin, Vec2 offMax) {
    sizeDelta = offMax - offMin;
    anchoredPosition = {offMin.x + sizeDelta.x * pivot.x, offMin.y + sizeDelta.y * pivot.y};
}

// Subtracts what the anchors already span: a stretched child of a 200 wide parent needs sizeDelta
// -50 to measure 150.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float value) {
    RectTransform* parent = ParentRect();
    Vec2 ps = parent ? parent->size() : Vec2{0, 0};
    if (axis == 0)
        sizeDelta.x = value - (anchorMax.x - anchorMin.x) * ps.x;
    else
        sizeDelta.y = value - (anchorMax.y - anchorMin.y) * ps.y;
}

}  // namespace cw
