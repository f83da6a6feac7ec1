/*
 * Registers canvases, lays out root canvases whose tree has changed, and flattens the UI into one
 * ordered draw list. BuildDrawList starts a walk at each root canvas with the groups and masks
 * found above it, and the walk hands group state, clip and batch down to the children. The batches
 * are then sorted by sortingOrder and joined, so the order of an item is its index in the result.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/engine.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"

namespace cw {

void Canvas::Awake() {
    EnsureRect(gameObject());
    EventSystem::Ensure();
}

void Canvas::EngineEnabled() {
    if (!Engine::HasCurrent()) return;
    auto& list = Engine::Current().GetService<CanvasRegistry>().canvases;
    // A canvas listed twice would be walked twice, and its graphics would appear twice in the draw
    // list.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Canvas::EngineDisabled() {
    if (!Engine::HasCurrent()) return;
    if (auto* r = Engine::Current().FindService<CanvasRegistry>()) std::erase(r->canvases, this);
}

// A disabled Canvas further up still counts, as only the component's presence is tested.
bool Canvas::isRootCanvas() const {
    for (GameObject* o = gameObject().parent(); o; o = o->parent())
        if (o->GetComponent<Canvas>()) return false;
    return true;
}

// Climbs to the very top instead of stopping at the first hit, so the outermost canvas wins;
// without one above, the canvas itself is returned.
Canvas* Canvas::rootCanvas() const {
    Canvas* found = const_cast<Canvas*>(this);
    for (GameObject* o = gameObject().parent(); o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>()) found = c;
    return found;
}

float Canvas::scaleFactor() const {
    if (!isRootCanvas()) return rootCanvas()->scaleFactor();
    if (scaleMode == ScaleMode::ConstantPixelSize) return constantScaleFactor > 0 ? constantScaleFactor : 1.f;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.f;
    // Blending logarithms gives a geometric mix, in which doubling and halving cancel out. Ratios
    // of 2 in width and 0.5 in height become 1 and -1; a match of 0.5 gives 0, hence a factor of
    // 1, where a plain average would give 1.25.
    float lw = std::log2(Screen::width() / referenceResolution.x);
    float lh = std::log2(Screen::height() / referenceResolution.y);
    float m = Mathf::Clamp01(matchWidthOrHeight);
    return std::exp2(lw + (lh - lw) * m);
}

void Canvas::LateUpdate() {
    if (!isRootCanvas()) return;
    uint64_t now = LayoutRebuilder::Fingerprint(gameObject());
    // laidOut_ forces the first rebuild, whatever value the fingerprint happens to have.
    if (laidOut_ && now == layoutFingerprint_) return;
    LayoutRebuilder::RebuildTree(gameObject());
    // What the rebuild itself set is the state to compare against next time.
    layoutFingerprint_ = LayoutRebuilder::Fingerprint(gameObject());
    laidOut_ = true;
}

// Rebuilds without comparing or storing fingerprints, so the next LateUpdate still judges against
// the state it recorded itself.
void Canvas::ForceUpdateCanvases() {
    for (auto* c : Engine::Current().FindObjectsOfType<Canvas>())
        if (c->isRootCanvas() && c->isActiveAndEnabled()) LayoutRebuilder::RebuildTree(c->gameObject());
}

// Climbs from the object to its ancestors, multiplying alphas and combining the flags with "and".
// A group of 0.5 below another of 0.5 gives 0.25, or 0.5 if the inner one ignores its parents.
GroupState GroupStateOf(const GameObject& obj) {
    GroupState s;
    for (const GameObject* o = &obj; o; o = o->parent()) {
        bool stop = false;
        for (auto* g : o->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            s.alpha *= g->alpha;
            s.interactable = s.interactable && g->interactable;
            s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
            stop = stop || g->ignoreParentGroups;
        }
        // Tested after the inner loop, so the object's other groups still apply.
        if (stop) break;
    }
    return s;
}

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Rects that do not overlap get size zero, never a negative one: 0..2 against 5..6 gives x0 =
    // 5 and width max(0, 2 - 5) = 0.
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

static bool ClipsChildren(const GameObject& o) {
    auto* m = o.GetComponent<Mask>();
    auto* r = o.GetComponent<RectMask2D>();
    return (m && m->enabled()) || (r && r->enabled());
}

// Begins at the parent because a mask clips its children, not its own object. When it returns
// false, out has not been written.
bool MaskRectOf(const GameObject& obj, Rect& out) {
    bool any = false;
    for (const GameObject* o = obj.parent(); o; o = o->parent()) {
        if (!ClipsChildren(*o)) continue;
        auto* rt = o->GetComponent<RectTransform>();
        if (!rt) continue;
        Rect r = rt->WorldRect();
        out = any ? Intersect(out, r) : r;
        any = true;
    }
    return any;
}

namespace {

struct Batch {
    Canvas* canvas;
    int sortingOrder;
    int seq;
    std::vector<DrawItem> items;
};

struct Walker {
    std::vector<Batch> batches;

    // batch is an index, since adding to batches can move its elements; -1 means no canvas has
    // been met yet. Group state and clip are passed by value, so changes made here reach this
    // object's subtree but not its siblings.
    void Walk(GameObject* o, int batch, GroupState groups, bool clipped, Rect clip) {
        if (!o->activeSelf() || o->isBeingDestroyed()) return;
        if (auto* c = o->GetComponent<Canvas>(); c && c->enabled()) {
            // A nested canvas without overrideSorting opens no batch; its graphics join the
            // enclosing one and sort with it.
            if (batch < 0 || c->overrideSorting || c->isRootCanvas()) {
                batches.push_back({c, c->sortingOrder, static_cast<int>(batches.size()), {}});
                batch = static_cast<int>(batches.size()) - 1;
            }
        }
        bool stop = false;
        GroupState mine = groups;
        for (auto* g : o->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            // Drops the inherited state once only, so a second such group on the object does not
            // wipe out the first one's values.
            if (g->ignoreParentGroups && !stop) {
                mine = {};
                stop = true;
            }
            mine.alpha *= g->alpha;
            mine.interactable = mine.interactable && g->interactable;
            mine.blocksRaycasts = mine.blocksRaycasts && g->blocksRaycasts;
        }
        if (batch >= 0) {
            for (auto* g : o->GetComponents<Graphic>()) {
                if (!g->enabled()) continue;
                auto* rt = g->rectTransform();
                if (!rt) continue;
                DrawItem d;
                d.graphic = g;
                d.canvas = batches[batch].canvas;
                d.worldRect = rt->WorldRect();
                Color c = g->color;
                d.color = {c.r * g->tint.r, c.g * g->tint.g, c.b * g->tint.b, c.a * g->tint.a * mine.alpha};
                auto* m = o->GetComponent<Mask>();
                // A mask with its graphic hidden still gets an item, marked as not visible.
                d.visible = !(m && m->enabled() && !m->showMaskGraphic);
                d.clipped = clipped;
                d.clipRect = clip;
                d.blocksRaycasts = mine.blocksRaycasts;
                batches[batch].items.push_back(d);
            }
        }
        // Comes after the object's own graphics were recorded, so its rect narrows the clip for
        // the children alone.
        if (ClipsChildren(*o)) {
            if (auto* rt = o->GetComponent<RectTransform>()) {
                Rect r = rt->WorldRect();
                clip = clipped ? Intersect(clip, r) : r;
                clipped = true;
            }
        }
        auto kids = o->children();
        for (auto* k : kids) Walk(k, batch, mine, clipped, clip);
    }
};

}  // namespace

std::vector<DrawItem> BuildDrawList() {
    Walker w;
    // From each root canvas (in hierarchy order), with what the objects above it set:
    // their canvas groups and masks.
    std::vector<Canvas*> roots;
    if (auto* reg = Engine::Current().FindService<CanvasRegistry>())
        for (Canvas* c : reg->canvases) {
            if (!c->isRootCanvas()) continue;
            bool dying = false;
            // Walk tests only the canvas object and what lies below it, so ancestors being
            // destroyed have to be found here.
            for (const GameObject* o = &c->gameObject(); o && !dying; o = o->parent())
                dying = o->isBeingDestroyed();
            if (!dying) roots.push_back(c);
        }
    std::sort(roots.begin(), roots.end(),
              [](Canvas* a, Canvas* b) { return HierarchyBefore(&a->gameObject(), &b->gameObject()); });
    for (Canvas* c : roots) {
        GameObject& o = c->gameObject();
        GroupState groups = o.parent() ? GroupStateOf(*o.parent()) : GroupState{};
        Rect clip;
        bool clipped = MaskRectOf(o, clip);
        w.Walk(&o, -1, groups, clipped, clip);
    }
    // Stability keeps batches of equal sortingOrder in walk order: orders 0, 5, 0 come out as
    // first, third, second.
    std::stable_sort(w.batches.begin(), w.batches.end(),
                     [](const Batch& a, const Batch& b) { return a.sortingOrder < b.sortingOrder; });
    std::vector<DrawItem> out;
    for (auto& b : w.batches)
        for (auto& d : b.items) {
            d.order = static_cast<int>(out.size());
            out.push_back(d);
        }
    return out;
}

}  // namespace cw
