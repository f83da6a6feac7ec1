/*
 * Sizes and positions interface rectangles from what their children, texts and layout elements ask
 * for. A rebuild walks the tree in two directions: fitters resize objects from the leaves up, then
 * groups place children from the root down. The size queries and the groups' Calculate call each
 * other recursively, so a nested group reports its needs the same way a text does. Beside this, a
 * registry of enabled groups and fitters lets the layout's inputs be hashed without searching the
 * tree. An input the layout reads but the hash leaves out would change unnoticed.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"

namespace cw {

// The enabled layout groups and fitters on active objects, in the order they were enabled.
class LayoutRegistry {
public:
    explicit LayoutRegistry(Engine&) {}
    struct Item {
        Component* c;
        LayoutGroup* group;  // null: a fitter
    };
    // The order matters to Fingerprint, which hashes the items in sequence. The pointers are not
    // owned, so a component has to leave before it is destroyed.
    std::vector<Item> items;
    // A component that is already listed is ignored, so enabling it twice does not hash it twice.
    void Join(Component* c, LayoutGroup* g) {
        for (auto& i : items)
            if (i.c == c) return;
        items.push_back({c, g});
    }
    void Leave(Component* c) {
        std::erase_if(items, [c](const Item& i) { return i.c == c; });
    }
};

namespace {

// Shared by the whole process. One count stands for one RebuildTree call, which fits and places
// twice.
long long g_layoutPasses = 0;

// Without a current engine nothing is registered. A rebuild still finds the component because it
// walks the objects, but the fingerprint does not cover it.
void JoinRegistry(Component* c, LayoutGroup* g) {
    if (Engine::HasCurrent()) Engine::Current().GetService<LayoutRegistry>().Join(c, g);
}
void LeaveRegistry(Component* c) {
    if (!Engine::HasCurrent()) return;
    if (auto* r = Engine::Current().FindService<LayoutRegistry>()) r->Leave(c);
}

// A disabled group counts as no group, so its object falls back to its other size sources and its
// children are not placed.
LayoutGroup* GroupOf(const RectTransform* rt) {
    auto* g = rt->GetComponent<LayoutGroup>();
    return g && g->enabled() ? g : nullptr;
}

LayoutElement* ElementOf(const RectTransform* rt) {
    auto* e = rt->GetComponent<LayoutElement>();
    return e && e->enabled() ? e : nullptr;
}

// Returns -1 both for a missing element and for an unset field, so callers need just one test for
// a negative value before trying the next source.
float Pick(const LayoutElement* e, int axis, float LayoutElement::*w, float LayoutElement::*h) {
    if (!e) return -1;
    return axis == 0 ? e->*w : e->*h;
}

float Get(Vec2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
void SetAxis(Vec2& v, int axis, float x) {
    (axis == 0 ? v.x : v.y) = x;
}

}  // namespace

// ---------------------------------------------------------------- utility

float LayoutUtility::GetMinSize(const RectTransform* rt, int axis) {
    // An element's value of zero or more wins outright, even when the group would need more. A
    // text adds no minimum, so it yields 0 here.
    float v = Pick(ElementOf(rt), axis, &LayoutElement::minWidth, &LayoutElement::minHeight);
    if (v >= 0) return v;
    if (auto* g = GroupOf(rt)) return g->Calculate(axis).min;
    return 0;
}

// Tries the element, then an enabled group, then an enabled text, and takes the first that
// answers. The result never drops below the minimum: an element with minimum 80 and preferred 50
// yields 80.
float LayoutUtility::GetPreferredSize(const RectTransform* rt, int axis) {
    float minV = GetMinSize(rt, axis);
    float v = Pick(ElementOf(rt), axis, &LayoutElement::preferredWidth, &LayoutElement::preferredHeight);
    if (v < 0) {
        if (auto* g = GroupOf(rt))
            v = g->Calculate(axis).preferred;
        else if (auto* t = rt->GetComponent<Text>(); t && t->enabled())
            v = axis == 0 ? t->preferredWidth() : t->preferredHeight();
        else
            v = 0;
    }
    return std::max(minV, v);
}

// Flexible size is a weight for sharing spare space, not a length. 0 means the object takes no
// share.
float LayoutUtility::GetFlexibleSize(const RectTransform* rt, int axis) {
    float v = Pick(ElementOf(rt), axis, &LayoutElement::flexibleWidth, &LayoutElement::flexibleHeight);
    if (v >= 0) return v;
    if (auto* g = GroupOf(rt)) return g->Calculate(axis).flexible;
    return 0;
}

// ---------------------------------------------------------------- group base

void LayoutGroup::Awake() {
    // The placement code uses the group's RectTransform without a null check, so one has to exist
    // before the first layout.
    EnsureRect(gameObject());
}
void LayoutGroup::EngineEnabled() {
    JoinRegistry(this, this);
}
void LayoutGroup::EngineDisabled() {
    LeaveRegistry(this);
}
// The null group marks this entry as a fitter; Fingerprint relies on that when it casts the
// component back.
void ContentSizeFitter::EngineEnabled() {
    JoinRegistry(this, nullptr);
}
void ContentSizeFitter::EngineDisabled() {
    LeaveRegistry(this);
}

// Overrides call this first and then add their own fields. A setting that Calculate or SetLayout
// reads has to be added in the matching override, or changing it gives the same fingerprint.
void LayoutGroup::HashSettings(LayoutHash& h) const {
    h.Add(padding.left);
    h.Add(padding.right);
    h.Add(padding.top);
    h.Add(padding.bottom);
    h.Add(childAlignment);
}

void HorizontalOrVerticalLayoutGroup::HashSettings(LayoutHash& h) const {
    LayoutGroup::HashSettings(h);
    h.Add(spacing);
    h.Add(childForceExpandWidth);
    h.Add(childForceExpandHeight);
    h.Add(childControlWidth);
    h.Add(childControlHeight);
    h.Add(reverseArrangement);
    h.Add(isVertical());
}

void GridLayoutGroup::HashSettings(LayoutHash& h) const {
    LayoutGroup::HashSettings(h);
    h.Add(cellSize);
    h.Add(spacing);
    h.Add(startCorner);
    h.Add(startAxis);
    h.Add(constraint);
    h.Add(constraintCount);
}

// Keeps the order of the object's children, which is the order of placement. Objects being
// destroyed are dropped so that they don't hold a slot open. A disabled LayoutElement cannot
// exclude its object, since ElementOf returns null for it.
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

// Shares the surplus out by alignment. With width 200, paddings of 10 and content of 100, the
// surplus is 80 and centring starts at 10 + 40 = 50. Content that is too large makes the surplus
// negative, so centred content overflows on both sides.
float LayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
    float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    float available = Get(GetComponent<RectTransform>()->size(), axis);
    float surplus = available - (requiredWithoutPadding + pad);
    return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    Vec2 mn = child->anchorMin, mx = child->anchorMax;
    // Rectangles have y pointing up, so the top edge is anchor 1. With both anchors on one point
    // the span is zero and sizeDelta is the size itself.
    SetAxis(mn, axis, axis == 0 ? 0.f : 1.f);
    SetAxis(mx, axis, axis == 0 ? 0.f : 1.f);
    child->anchorMin = mn;
    child->anchorMax = mx;
    SetAxis(child->sizeDelta, axis, size);
    // The rectangle scales about its pivot, so the distance from edge to pivot is scaled too. On
    // the vertical axis, pos 10, size 40, pivot 0.5 and scale 1 give y = -10 - 20 = -30, which
    // puts the top edge 10 below the parent's.
    float scale =
        axis == 0 ? child->gameObject().transform.localScale.x : child->gameObject().transform.localScale.y;
    float piv = Get(child->pivot, axis);
    if (axis == 0)
        child->anchoredPosition.x = pos + size * piv * scale;
    else
        child->anchoredPosition.y = -pos - size * (1 - piv) * scale;
}

// The size is read before the anchors move, so a child stretched by its anchors keeps its current
// size once they collapse to a point.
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
        // An uncontrolled child cannot be resized, so its current size serves as both minimum and
        // preferred and its slot never shrinks below it.
        float s = Get(c->size(), axis);
        in.min = in.preferred = s;
        in.flexible = 0;
    }
    // Forced expansion gives a weight of at least 1. For an uncontrolled child this widens the
    // slot, not the child.
    if (expand) in.flexible = std::max(in.flexible, 1.f);
    return in;
}

// Along the group's direction the children's sizes add up with spacing between them; across it the
// largest child decides. Three children of 50 with spacing 10 and paddings of 5 come to 150 + 20 +
// 10 = 180 along. Padding is added last and does not affect the flexible weight.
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
    // Keeps preferred at or above min, so the span SetLayout divides by is not negative.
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
    // Reversing affects only the placement order; the totals from Calculate don't depend on it.
    if (reverseArrangement) std::reverse(kids.begin(), kids.end());
    if (!along) {
        float inner = size - pad;
        for (auto* c : kids) {
            AxisInput in = ChildInput(c, axis);
            // Each child is sized on its own against the inner space. With 180 inside, minimum 50
            // and preferred 100, a child gets 100, or 180 if it is flexible. A minimum above the
            // inner space wins and the child overflows. The inner max calls keep the upper bound
            // at or above the lower one, which std::clamp requires.
            float required = std::clamp(
                inner, in.min, in.flexible > 0 ? std::max(in.min, size) : std::max(in.min, in.preferred));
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
    // With no flexible child to absorb the spare space, the whole run of children is aligned
    // instead. StartOffset adds the padding itself, so it is taken out here.
    if (total.flexible == 0 && total.preferred < size) pos = StartOffset(axis, total.preferred - pad);
    // Between the two totals all children grow by the same fraction: minimum 100, preferred 300
    // and size 200 give 0.5, halfway for each child. Below the minimum the fraction is held at 0
    // and the children overflow. Equal totals are skipped to avoid dividing by zero.
    if (total.min != total.preferred)
        minMaxLerp = Mathf::Clamp01((size - total.min) / (total.preferred - total.min));
    // Space beyond the preferred total is split by weight. Size 400, preferred 300 and a total
    // weight of 4 give 25 per unit, so a child of weight 3 gains 75.
    if (size > total.preferred && total.flexible > 0)
        itemFlexMultiplier = (size - total.preferred) / total.flexible;
    for (auto* c : kids) {
        AxisInput in = ChildInput(c, axis);
        float childSize =
            Mathf::LerpUnclamped(in.min, in.preferred, minMaxLerp) + in.flexible * itemFlexMultiplier;
        if (control) {
            SetChildAlongAxis(c, axis, pos, childSize);
        } else {
            // The child keeps its own size and is aligned inside its slot.
            float offsetInCell = (childSize - Get(c->size(), axis)) * AlignmentOnAxis(axis);
            SetChildAlongAxis(c, axis, pos + offsetInCell);
        }
        // Advances by the slot, not by the child's own size, so expanded slots stay evenly spaced
        // around uncontrolled children.
        pos += childSize + spacing;
    }
}

// ---------------------------------------------------------------- grid

void GridLayoutGroup::CellCounts(int& cols, int& rows) const {
    // The second count is the first divided into the children, rounded up: 7 children in 3 columns
    // need (7 + 2) / 3 = 3 rows. An empty grid gets 0 there, which SetLayout uses to stop early.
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
        // A row of n cells has n - 1 gaps, so one spacing is added before dividing: 320 inside
        // with cells of 100 and spacing 10 gives 330 / 110 = 3. The small addition keeps rounding
        // error from losing an exact fit. A cell plus spacing that is not positive falls back to
        // one column.
        cols = cellSize.x + spacing.x > 0
                   ? std::max(1, static_cast<int>(
                                     std::floor((inner + spacing.x + 0.001f) / (cellSize.x + spacing.x))))
                   : 1;
        rows = n > 0 ? (n + cols - 1) / cols : 0;
    } else {
        float inner = height - padding.top - padding.bottom;
        rows = cellSize.y + spacing.y > 0
                   ? std::max(1, static_cast<int>(
                                     std::floor((inner + spacing.y + 0.001f) / (cellSize.y + spacing.y))))
                   : 1;
        cols = n > 0 ? (n + rows - 1) / rows : 0;
    }
}

// Width comes from the child count and constraint alone, while height in the flexible case reads
// the current width through CellCounts. The horizontal size must therefore be settled before the
// vertical one is asked for. Flexible weight stays 0.
LayoutGroup::AxisInput GridLayoutGroup::Calculate(int axis) const {
    int cols = 0, rows = 0;
    int n = static_cast<int>(Children().size());
    AxisInput in;
    // Without a constraint the minimum is one column and the preferred shape is near square: 10
    // children give ceil(3.16) = 4 columns.
    if (axis == 0) {
        int minCols = 1, prefCols;
        if (constraint == Constraint::FixedColumnCount)
            minCols = prefCols = std::max(1, constraintCount);
        else if (constraint == Constraint::FixedRowCount)
            minCols = prefCols =
                n > 0 ? (n + std::max(1, constraintCount) - 1) / std::max(1, constraintCount) : 1;
        else
            prefCols = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
        float pad = padding.left + padding.right;
        // Each column is counted with a gap after it, so the last gap is taken off: 3 columns of
        // 100 with spacing 10 need 330 - 10 = 320.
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
    // Alignment uses the cells actually filled, not those that would fit. Two children in a row
    // with room for four are centred as a block of two.
    int actualCols = startAxis == Axis::Horizontal ? std::min(cols, static_cast<int>(kids.size())) : cols;
    int actualRows = startAxis == Axis::Vertical ? std::min(rows, static_cast<int>(kids.size())) : rows;
    if (startAxis == Axis::Horizontal)
        actualRows = (static_cast<int>(kids.size()) + cols - 1) / cols;
    else
        actualCols = (static_cast<int>(kids.size()) + rows - 1) / rows;
    Vec2 required{actualCols * cellSize.x + (actualCols - 1) * spacing.x,
                  actualRows * cellSize.y + (actualRows - 1) * spacing.y};
    float start = StartOffset(axis, Get(required, axis));
    for (size_t i = 0; i < kids.size(); ++i) {
        int idx = static_cast<int>(i);
        int x = startAxis == Axis::Horizontal ? idx % cols : idx / rows;
        int y = startAxis == Axis::Horizontal ? idx / cols : idx % rows;
        // Mirrors within the filled columns, so with three of them the first child lands in column
        // 2. Rows are mirrored the same way for a lower corner.
        if (cornerX == 1) x = actualCols - 1 - x;
        if (cornerY == 1) y = actualRows - 1 - y;
        if (axis == 0)
            SetChildAlongAxis(kids[i], 0, start + (cellSize.x + spacing.x) * x, cellSize.x);
        else
            SetChildAlongAxis(kids[i], 1, start + (cellSize.y + spacing.y) * y, cellSize.y);
    }
}

// ---------------------------------------------------------------- rebuild

namespace {

// Children are fitted before their parent, because the parent's preferred size is built from
// theirs. An inactive object cuts off its whole branch.
void FitAll(GameObject& o) {
    if (!o.activeSelf()) return;
    for (auto* k : o.children()) FitAll(*k);
    auto* rt = o.GetComponent<RectTransform>();
    auto* f = o.GetComponent<ContentSizeFitter>();
    if (!rt || !f || !f->enabled()) return;
    // Width goes first, since a grid's row count or a text's height can depend on it.
    for (int axis = 0; axis < 2; ++axis) {
        auto mode = axis == 0 ? f->horizontalFit : f->verticalFit;
        if (mode == ContentSizeFitter::FitMode::Unconstrained) continue;
        float v = mode == ContentSizeFitter::FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                                              : LayoutUtility::GetPreferredSize(rt, axis);
        rt->SetSizeWithCurrentAnchors(axis, v);
    }
}

// A group sets its children's rectangles before the walk goes down, so nested groups divide the
// sizes they were just given. Width again precedes height.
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

// The root's own fitter and group take part, but its ancestors are neither refitted nor placed
// again.
void LayoutRebuilder::RebuildTree(GameObject& root) {
    ++g_layoutPasses;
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

namespace cw {

long long LayoutRebuilder::passCount() {
    return g_layoutPasses;
}

// Works on raw memory, so values passed to Add should have no padding bytes, and a pointer counts
// by address, not by content. Zero and negative zero hash differently although they compare equal,
// which at worst costs an extra rebuild.
void LayoutHash::Bytes(const void* p, size_t n) {
    auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) {
        h_ ^= b[i];
        h_ *= 1099511628211ull;
    }
}

namespace {

void HashRect(LayoutHash& h, const GameObject& o) {
    h.Add(o.transform.localScale);
    auto* rt = o.GetComponent<RectTransform>();
    // The presence flag goes in before the early return, so gaining or losing a RectTransform
    // alters the hash.
    h.Add(rt != nullptr);
    if (!rt) return;
    h.Add(rt->anchorMin);
    h.Add(rt->anchorMax);
    h.Add(rt->pivot);
    h.Add(rt->anchoredPosition);
    h.Add(rt->sizeDelta);
    h.Add(rt->size());  // follows the parents' sizes
}

// What LayoutUtility reads of an object: its element, group and text.
void HashSizeSources(LayoutHash& h, const GameObject& o) {
    // A disabled element is hashed like a missing one, so editing its fields while it is off
    // causes no rebuild.
    auto* e = o.GetComponent<LayoutElement>();
    bool on = e && e->enabled();
    h.Add(on);
    if (on) {
        h.Add(e->ignoreLayout);
        h.Add(e->minWidth);
        h.Add(e->minHeight);
        h.Add(e->preferredWidth);
        h.Add(e->preferredHeight);
        h.Add(e->flexibleWidth);
        h.Add(e->flexibleHeight);
    }
    auto* g = o.GetComponent<LayoutGroup>();
    // The flag is enough here; an enabled group's settings are hashed through its own registry
    // entry.
    h.Add(g && g->enabled());
    auto* t = o.GetComponent<Text>();
    bool text = t && t->enabled();
    h.Add(text);
    if (text) {
        h.Add(t->text);
        h.Add(t->font);
        h.Add(t->fontSize);
        h.Add(t->enableAutoSizing);
        h.Add(t->fontSizeMin);
        h.Add(t->fontSizeMax);
        h.Add(t->richText);
        h.Add(t->wordWrap);
        h.Add(t->lineSpacing);
    }
}

// The root counts as being under itself, so a group on the root object is included.
bool Under(const GameObject* o, const GameObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

}  // namespace

// The hash covers the rectangles that a rebuild writes. A value to compare against later therefore
// has to be taken after the rebuild, or the layout's own moves would look like a change.
uint64_t LayoutRebuilder::Fingerprint(GameObject& root) {
    LayoutHash h;
    h.Add(Screen::width());
    h.Add(Screen::height());
    auto* reg = Engine::HasCurrent() ? Engine::Current().FindService<LayoutRegistry>() : nullptr;
    if (!reg) return h.value();
    for (auto& item : reg->items) {
        const GameObject& o = item.c->gameObject();
        if (!Under(&o, &root)) continue;
        h.Add(item.c);
        HashRect(h, o);
        HashSizeSources(h, o);
        if (!item.group) {
            // The cast holds because only ContentSizeFitter joins the registry with a null group.
            auto* f = static_cast<const ContentSizeFitter*>(item.c);
            h.Add(f->horizontalFit);
            h.Add(f->verticalFit);
            continue;
        }
        item.group->HashSettings(h);
        // Inactive children are hashed too, along with their active flag, so switching one on
        // changes the result. Since they are hashed in sequence, reordering does as well.
        for (const GameObject* k : o.children()) {
            h.Add(k);
            h.Add(k->activeSelf());
            h.Add(k->isBeingDestroyed());
            HashRect(h, *k);
            HashSizeSources(h, *k);
        }
    }
    return h.value();
}

}  // namespace cw
