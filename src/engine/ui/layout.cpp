#include "engine/ui/layout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace cw {
namespace {

LayoutGroup* GroupOf(const RectTransform* rt) {
    auto* g = rt->GetComponent<LayoutGroup>();
    return g && g->enabled() ? g : nullptr;
}

LayoutElement* ElementOf(const RectTransform* rt) {
    auto* e = rt->GetComponent<LayoutElement>();
    return e && e->enabled() ? e : nullptr;
}

float Pick(const LayoutElement* e, int axis, float LayoutElement::*w, float LayoutElement::*h) {
    if (!e) return -1;
    return axis == 0 ? e->*w : e->*h;
}

float Get(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
void SetAxis(Vec2& v, int axis, float x) { (axis == 0 ? v.x : v.y) = x; }

}  // namespace

// ---------------------------------------------------------------- utility

float LayoutUtility::GetMinSize(const RectTransform* rt, int axis) {
    float v = Pick(ElementOf(rt), axis, &LayoutElement::minWidth, &LayoutElement::minHeight);
    if (v >= 0) return v;
    if (auto* g = GroupOf(rt)) return g->Calculate(axis).min;
    return 0;
}

float LayoutUtility::GetPreferredSize(const RectTransform* rt, int axis) {
    float minV = GetMinSize(rt, axis);
    float v = Pick(ElementOf(rt), axis, &LayoutElement::preferredWidth, &LayoutElement::preferredHeight);
    if (v < 0) {
        if (auto* g = GroupOf(rt)) v = g->Calculate(axis).preferred;
        else if (auto* t = rt->GetComponent<Text>(); t && t->enabled())
            v = axis == 0 ? t->preferredWidth() : t->preferredHeight();
        else v = 0;
    }
    return std::max(minV, v);
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rt, int axis) {
    float v = Pick(ElementOf(rt), axis, &LayoutElement::flexibleWidth, &LayoutElement::flexibleHeight);
    if (v >= 0) return v;
    if (auto* g = GroupOf(rt)) return g->Calculate(axis).flexible;
    return 0;
}

// ---------------------------------------------------------------- group base

void LayoutGroup::Awake() { EnsureRect(gameObject()); }

std::vector<RectTransform*> LayoutGroup::Children() const {
    std::vector<RectTransform*> out;
    for (auto* c : gameObject().children()) {
        if (!c->activeSelf() || c->isBeingDestroyed()) continue;
        auto* rt = c->GetComponent<RectTransform>();
        if (!rt) continue;
        if (auto* e = ElementOf(rt); e && e->ignoreLayout) continue;
        out.push_back(rt);
    }
    return out;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    int i = static_cast<int>(childAlignment);
    return axis == 0 ? (i % 3) * 0.5f : (i / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
    float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    float available = Get(GetComponent<RectTransform>()->size(), axis);
    float surplus = available - (requiredWithoutPadding + pad);
    return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    Vec2 mn = child->anchorMin, mx = child->anchorMax;
    SetAxis(mn, axis, axis == 0 ? 0.f : 1.f);
    SetAxis(mx, axis, axis == 0 ? 0.f : 1.f);
    child->anchorMin = mn;
    child->anchorMax = mx;
    SetAxis(child->sizeDelta, axis, size);
    float scale = axis == 0 ? child->gameObject().transform.localScale.x : child->gameObject().transform.localScale.y;
    float piv = Get(child->pivot, axis);
    if (axis == 0) child->anchoredPosition.x = pos + size * piv * scale;
    else child->anchoredPosition.y = -pos - size * (1 - piv) * scale;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
    SetChildAlongAxis(child, axis, pos, Get(child->size(), axis));
}

// ---------------------------------------------------------------- horizontal / vertical

LayoutGroup::AxisInput HorizontalOrVerticalLayoutGroup::ChildInput(RectTransform* c, int axis) const {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    AxisInput in;
    if (control) {
        in.min = LayoutUtility::GetMinSize(c, axis);
        in.preferred = LayoutUtility::GetPreferredSize(c, axis);
        in.flexible = LayoutUtility::GetFlexibleSize(c, axis);
    } else {
        float s = Get(c->size(), axis);
        in.min = in.preferred = s;
        in.flexible = 0;
    }
    if (expand) in.flexible = std::max(in.flexible, 1.f);
    return in;
}

LayoutGroup::AxisInput HorizontalOrVerticalLayoutGroup::Calculate(int axis) const {
    float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    bool along = (axis == 1) == isVertical();
    AxisInput t;
    auto kids = Children();
    for (size_t i = 0; i < kids.size(); ++i) {
        AxisInput c = ChildInput(kids[i], axis);
        if (along) {
            t.min += c.min + (i ? spacing : 0);
            t.preferred += c.preferred + (i ? spacing : 0);
            t.flexible += c.flexible;
        } else {
            t.min = std::max(t.min, c.min);
            t.preferred = std::max(t.preferred, c.preferred);
            t.flexible = std::max(t.flexible, c.flexible);
        }
    }
    t.preferred = std::max(t.min, t.preferred);
    t.min += pad;
    t.preferred += pad;
    return t;
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis) {
    auto* rt = GetComponent<RectTransform>();
    float size = Get(rt->size(), axis);
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool along = (axis == 1) == isVertical();
    float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    auto kids = Children();
    if (reverseArrangement) std::reverse(kids.begin(), kids.end());
    if (!along) {
        float inner = size - pad;
        for (auto* c : kids) {
            AxisInput in = ChildInput(c, axis);
            float required = std::clamp(inner, in.min, in.flexible > 0 ? std::max(in.min, size) : std::max(in.min, in.preferred));
            float start = StartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(c, axis, start, required);
            } else {
                float offsetInCell = (required - Get(c->size(), axis)) * AlignmentOnAxis(axis);
                SetChildAlongAxis(c, axis, start + offsetInCell);
            }
        }
        return;
    }
    AxisInput total = Calculate(axis);
    float pos = axis == 0 ? padding.left : padding.top;
    float itemFlexMultiplier = 0;
    float minMaxLerp = 0;
    if (total.flexible == 0 && total.preferred < size) pos = StartOffset(axis, total.preferred - pad);
    if (total.min != total.preferred) minMaxLerp = Mathf::Clamp01((size - total.min) / (total.preferred - total.min));
    if (size > total.preferred && total.flexible > 0) itemFlexMultiplier = (size - total.preferred) / total.flexible;
    for (auto* c : kids) {
        AxisInput in = ChildInput(c, axis);
        float childSize = Mathf::LerpUnclamped(in.min, in.preferred, minMaxLerp) + in.flexible * itemFlexMultiplier;
        if (control) {
            SetChildAlongAxis(c, axis, pos, childSize);
        } else {
            float offsetInCell = (childSize - Get(c->size(), axis)) * AlignmentOnAxis(axis);
            SetChildAlongAxis(c, axis, pos + offsetInCell);
        }
        pos += childSize + spacing;
    }
}

// ---------------------------------------------------------------- grid

void GridLayoutGroup::CellCounts(int& cols, int& rows) const {
    int n = static_cast<int>(Children().size());
    float width = GetComponent<RectTransform>()->size().x;
    float height = GetComponent<RectTransform>()->size().y;
    if (constraint == Constraint::FixedColumnCount) {
        cols = std::max(1, constraintCount);
        rows = n > 0 ? (n + cols - 1) / cols : 0;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = std::max(1, constraintCount);
        cols = n > 0 ? (n + rows - 1) / rows : 0;
    } else if (startAxis == Axis::Horizontal) {
        float inner = width - padding.left - padding.right;
        cols = cellSize.x + spacing.x > 0 ? std::max(1, static_cast<int>(std::floor((inner + spacing.x + 0.001f) / (cellSize.x + spacing.x)))) : 1;
        rows = n > 0 ? (n + cols - 1) / cols : 0;
    } else {
        float inner = height - padding.top - padding.bottom;
        rows = cellSize.y + spacing.y > 0 ? std::max(1, static_cast<int>(std::floor((inner + spacing.y + 0.001f) / (cellSize.y + spacing.y)))) : 1;
        cols = n > 0 ? (n + rows - 1) / rows : 0;
    }
}

LayoutGroup::AxisInput GridLayoutGroup::Calculate(int axis) const {
    int cols = 0, rows = 0;
    int n = static_cast<int>(Children().size());
    AxisInput in;
    if (axis == 0) {
        int minCols = 1, prefCols;
        if (constraint == Constraint::FixedColumnCount) minCols = prefCols = std::max(1, constraintCount);
        else if (constraint == Constraint::FixedRowCount) minCols = prefCols = n > 0 ? (n + std::max(1, constraintCount) - 1) / std::max(1, constraintCount) : 1;
        else prefCols = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
        float pad = padding.left + padding.right;
        in.min = pad + (cellSize.x + spacing.x) * minCols - spacing.x;
        in.preferred = pad + (cellSize.x + spacing.x) * prefCols - spacing.x;
    } else {
        CellCounts(cols, rows);
        float pad = padding.top + padding.bottom;
        in.min = in.preferred = pad + (cellSize.y + spacing.y) * rows - spacing.y;
    }
    return in;
}

void GridLayoutGroup::SetLayout(int axis) {
    auto kids = Children();
    int cols = 0, rows = 0;
    CellCounts(cols, rows);
    if (cols <= 0 || rows <= 0) return;
    int cornerX = static_cast<int>(startCorner) % 2;  // 1: from the right
    int cornerY = static_cast<int>(startCorner) / 2;  // 1: from the bottom
    int actualCols = startAxis == Axis::Horizontal ? std::min(cols, static_cast<int>(kids.size())) : cols;
    int actualRows = startAxis == Axis::Vertical ? std::min(rows, static_cast<int>(kids.size())) : rows;
    if (startAxis == Axis::Horizontal) actualRows = (static_cast<int>(kids.size()) + cols - 1) / cols;
    else actualCols = (static_cast<int>(kids.size()) + rows - 1) / rows;
    Vec2 required{actualCols * cellSize.x + (actualCols - 1) * spacing.x, actualRows * cellSize.y + (actualRows - 1) * spacing.y};
    float start = StartOffset(axis, Get(required, axis));
    for (size_t i = 0; i < kids.size(); ++i) {
        int idx = static_cast<int>(i);
        int x = startAxis == Axis::Horizontal ? idx % cols : idx / rows;
        int y = startAxis == Axis::Horizontal ? idx / cols : idx % rows;
        if (cornerX == 1) x = actualCols - 1 - x;
        if (cornerY == 1) y = actualRows - 1 - y;
        if (axis == 0) SetChildAlongAxis(kids[i], 0, start + (cellSize.x + spacing.x) * x, cellSize.x);
        else SetChildAlongAxis(kids[i], 1, start + (cellSize.y + spacing.y) * y, cellSize.y);
    }
}

// ---------------------------------------------------------------- rebuild

namespace {

void FitAll(GameObject& o) {
    if (!o.activeSelf()) return;
    for (auto* k : o.children()) FitAll(*k);
    auto* rt = o.GetComponent<RectTransform>();
    auto* f = o.GetComponent<ContentSizeFitter>();
    if (!rt || !f || !f->enabled()) return;
    for (int axis = 0; axis < 2; ++axis) {
        auto mode = axis == 0 ? f->horizontalFit : f->verticalFit;
        if (mode == ContentSizeFitter::FitMode::Unconstrained) continue;
        float v = mode == ContentSizeFitter::FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                                              : LayoutUtility::GetPreferredSize(rt, axis);
        rt->SetSizeWithCurrentAnchors(axis, v);
    }
}

void PlaceAll(GameObject& o) {
    if (!o.activeSelf()) return;
    if (auto* rt = o.GetComponent<RectTransform>())
        if (auto* g = GroupOf(rt)) {
            g->SetLayout(0);
            g->SetLayout(1);
        }
    for (auto* k : o.children()) PlaceAll(*k);
}

}  // namespace

void LayoutRebuilder::RebuildTree(GameObject& root) {
    FitAll(root);
    PlaceAll(root);
    // A second fit pass picks up text sizes that depend on widths just set.
    FitAll(root);
    PlaceAll(root);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rt) {
    if (rt) RebuildTree(rt->gameObject());
}

}  // namespace cw
