/*
 * Turns queued pointer input into handler calls. Update drains the queue into Process, which keeps
 * one PointerState per finger in pointers_, from its down to its up. Raycast finds what lies under
 * the point, Enter brings the hovered chain in line with it, and Release ends the press, the drag
 * and the hover. Events go through ExecuteEvents to component interfaces, so handlers run in the
 * middle of these steps and may change objects. The synthetic calls at the end bypass the queue
 * and pointers_.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <functional>

#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"

namespace cw {

// ---------------------------------------------------------------- world targets

void WorldPointerTarget::Awake() {
    // One such target in a scene is enough to bring the event system into being, with no interface
    // needed.
    EventSystem::Ensure();
}

// Size uses absolute scale so a mirrored object still has a positive rectangle, while the offset
// keeps the sign and flips with it. With position x 3, scale x -2, offset 0.5 and size 1, the
// centre is 2, the width 2, and the rectangle spans 1 to 3.
Rect WorldPointerTarget::WorldBounds() const {
    Vec3 p = gameObject().position();
    Vec3 s = gameObject().lossyScale();
    float w = std::abs(size.x * s.x), h = std::abs(size.y * s.y);
    float cx = p.x + offset.x * s.x, cy = p.y + offset.y * s.y;
    return {cx - w / 2, cy - h / 2, w, h};
}

bool WorldPointerTarget::ContainsScreenPoint(Vec2 screen) const {
    Vec3 w = WorldView::Get().ScreenToWorld(screen);
    return WorldBounds().Contains(w.xy());
}

// ---------------------------------------------------------------- event system

EventSystem* EventSystem::Ensure() {
    if (Instance) return Instance;
    if (!Engine::HasCurrent()) return nullptr;
    auto* es = Engine::Current().CreateObject("EventSystem")->AddComponent<EventSystem>();
    Instance = es;
    return es;
}

RaycastHit EventSystem::Raycast(Vec2 pos) const {
    auto list = BuildDrawList();
    // The list is in draw order, so walking it backwards meets the topmost graphic first and the
    // first match wins.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        const DrawItem& d = *it;
        if (!d.graphic->raycastTarget || !d.blocksRaycasts) continue;
        if (!d.worldRect.Contains(pos)) continue;
        if (d.clipped && !d.clipRect.Contains(pos)) continue;
        return {&d.graphic->gameObject(), true};
    }
    // World objects: highest sorting order, then the later one in hierarchy order.
    GameObject* best = nullptr;
    int bestOrder = 0;
    std::function<void(GameObject*)> walk = [&](GameObject* o) {
        // Checking only the object's own flag is enough: the walk starts at the roots and stops at
        // an inactive parent, so its whole subtree is skipped.
        if (!o->activeSelf() || o->isBeingDestroyed()) return;
        // Using >= lets a later object win a tie: two targets at order 0 give the second one
        // visited.
        for (auto* t : o->GetComponents<WorldPointerTarget>())
            if (t->enabled() && t->ContainsScreenPoint(pos) && (!best || t->sortingOrder >= bestOrder)) {
                best = o;
                bestOrder = t->sortingOrder;
            }
        auto kids = o->children();
        for (auto* k : kids) walk(k);
    };
    for (auto* r : Engine::Current().Roots()) walk(r);
    return {best, false};
}

const PointerEventData* EventSystem::Pointer(int id) const {
    auto it = pointers_.find(id);
    return it == pointers_.end() ? nullptr : &it->second.data;
}

// Reads the hit stored by the last processed event, without a new hit test. A RectTransform on
// that object is what counts as interface.
bool EventSystem::IsPointerOverUi(int id) const {
    auto* p = Pointer(id);
    return p && p->hitObject && p->hitObject->GetComponent<RectTransform>();
}

// Moves the hover from the old chain to the target's. With hovered [Root, Panel, A] and a target B
// under Panel, keep is 2: A exits, Panel becomes common, and only B enters. A null target has an
// empty chain, so everything exits.
void EventSystem::Enter(PointerState& p, GameObject* target) {
    if (target && p.data.pointerEnter.get() == target) return;
    // The deepest hovered object that is target or one of its ancestors stays hovered.
    std::vector<GameObject*> chain;
    for (GameObject* o = target; o; o = o->parent()) chain.push_back(o);
    size_t keep = 0;
    // Only an unbroken run from the outermost entry is kept; a dead handle or an object outside
    // the new chain ends it, and all deeper entries exit.
    for (size_t i = 0; i < p.hovered.size(); ++i) {
        GameObject* h = p.hovered[i].get();
        if (h && std::find(chain.begin(), chain.end(), h) != chain.end())
            keep = i + 1;
        else
            break;
    }
    // Exit from the deepest.
    while (p.hovered.size() > keep) {
        // Taken off the list before the handler runs, so the object no longer counts as hovered
        // during its own exit.
        Handle<GameObject> h = p.hovered.back();
        p.hovered.pop_back();
        if (h)
            ExecuteEvents::Execute<IPointerExitHandler>(h.get(), p.data, &IPointerExitHandler::OnPointerExit);
    }
    p.data.pointerEnter = target;
    if (!target) return;
    GameObject* common = keep > 0 ? p.hovered[keep - 1].get() : nullptr;
    std::vector<GameObject*> toEnter;
    for (GameObject* o : chain) {
        if (o == common) break;
        toEnter.push_back(o);
    }
    // The chain runs deepest first but hovered is outermost first, hence the reversal here and in
    // the sends below.
    for (auto it = toEnter.rbegin(); it != toEnter.rend(); ++it) p.hovered.emplace_back(*it);
    for (auto it = toEnter.rbegin(); it != toEnter.rend(); ++it) {
        Handle<GameObject> h(*it);
        if (h)
            ExecuteEvents::Execute<IPointerEnterHandler>(h.get(), p.data,
                                                         &IPointerEnterHandler::OnPointerEnter);
    }
}

void EventSystem::Release(PointerState& p) {
    PointerEventData& d = p.data;
    // Tested afresh, since what lies under the finger may have changed since its last event.
    RaycastHit hit = Raycast(d.position);
    d.hitObject = hit.object;
    if (GameObject* press = d.pointerPress.get()) {
        ExecuteEvents::Execute<IPointerUpHandler>(press, d, &IPointerUpHandler::OnPointerUp);
        GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit.object);
        // Both sides can be null when the up handler destroyed the pressed object, so equality
        // alone would not do. A press taken by a child with only a down handler gives no click on
        // a clickable parent, because the two objects differ.
        if (d.eligibleForClick && d.pointerPress.get() == clickHandler && clickHandler) {
            d.clickCount = 1;
            ExecuteEvents::Execute<IPointerClickHandler>(clickHandler, d,
                                                         &IPointerClickHandler::OnPointerClick);
        }
    }
    if (d.dragging)
        if (GameObject* drag = d.pointerDrag.get())
            ExecuteEvents::Execute<IEndDragHandler>(drag, d, &IEndDragHandler::OnEndDrag);
    d.dragging = false;
    d.pointerPress.reset();
    d.pointerDrag.reset();
    d.eligibleForClick = false;
    // A lifted finger leaves everything it was over.
    Enter(p, nullptr);
}

void EventSystem::Process(const PointerInput& in) {
    if (in.kind == PointerInput::Scroll) {
        // A scroll uses throwaway data and leaves pointers_ alone, so it works with no finger
        // down.
        PointerEventData d;
        d.pointerId = in.id;
        d.position = in.position;
        d.scrollDelta = in.scrollDelta;
        RaycastHit hit = Raycast(in.position);
        d.hitObject = hit.object;
        ExecuteEvents::ExecuteHierarchy<IScrollHandler>(hit.object, d, &IScrollHandler::OnScroll);
        return;
    }
    if (in.kind == PointerInput::Down) {
        if (auto it = pointers_.find(in.id); it != pointers_.end()) {
            // A finger that went down again without lifting: lift it first.
            it->second.data.delta = in.position - it->second.data.position;
            it->second.data.position = in.position;
            Release(it->second);
            pointers_.erase(in.id);
        }
        PointerState& p = pointers_[in.id];
        PointerEventData& d = p.data;
        d.pointerId = in.id;
        d.position = d.pressPosition = in.position;
        d.pressTime = Engine::Current().sceneTime();
        RaycastHit hit = Raycast(in.position);
        d.hitObject = hit.object;
        Enter(p, hit.object);
        d.eligibleForClick = true;
        Handle<GameObject> target(hit.object);
        GameObject* press = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
            target.get(), d, &IPointerDownHandler::OnPointerDown);
        // With no down handler, the click handler becomes the pressed object, which is what
        // Release compares against.
        if (!press) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(target.get());
        d.pointerPress = press;
        // Only remembered for now; the drag starts on a later move. The lookup is by IDragHandler,
        // so an object with just IBeginDragHandler is not chosen.
        d.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(target.get());
        return;
    }
    auto it = pointers_.find(in.id);
    if (it == pointers_.end()) return;  // a move or lift of a finger we never saw go down
    PointerState& p = it->second;
    PointerEventData& d = p.data;
    // The delta must be taken before the old position is overwritten.
    d.delta = in.position - d.position;
    d.position = in.position;
    if (in.kind == PointerInput::Move) {
        RaycastHit hit = Raycast(in.position);
        d.hitObject = hit.object;
        Enter(p, hit.object);
        if (GameObject* drag = d.pointerDrag.get()) {
            // The distance is measured from the press point, not the previous move, so slow drags
            // add up. At the default threshold of 10, a press at (100, 100) moved to (106, 108) is
            // exactly 10 away and starts.
            if (!d.dragging && (d.position - d.pressPosition).Length() >= dragThreshold) {
                ExecuteEvents::Execute<IBeginDragHandler>(drag, d, &IBeginDragHandler::OnBeginDrag);
                d.dragging = true;
                // A separate pressed object gets its up now and is forgotten, so Release won't
                // send a second one. When the same object is pressed and dragged, it keeps the
                // press until the finger lifts.
                if (d.pointerPress.get() != drag) {
                    if (GameObject* press = d.pointerPress.get())
                        ExecuteEvents::Execute<IPointerUpHandler>(press, d, &IPointerUpHandler::OnPointerUp);
                    d.pointerPress.reset();
                }
                // Not restored if the finger slides back, so a drag can't end as a click.
                d.eligibleForClick = false;
            }
            // The move that starts a drag also sends its first OnDrag. The handle is read again
            // because OnBeginDrag may have destroyed the object.
            if (d.dragging)
                if (GameObject* dr = d.pointerDrag.get())
                    ExecuteEvents::Execute<IDragHandler>(dr, d, &IDragHandler::OnDrag);
        }
        return;
    }
    Release(p);
    pointers_.erase(in.id);
}

void EventSystem::Update() {
    // Pointer input is routed before the back key, so back listeners see its results.
    for (auto& in : Input::TakeQueued()) Process(in);
    if (Input::GetBackKeyDown()) onBackKey.Invoke();
}

void EventSystem::OnDisable() {
    // Fingers down when the system stops are lifted so nothing stays pressed.
    auto ids = std::vector<int>();
    for (auto& [id, p] : pointers_) ids.push_back(id);
    for (int id : ids) {
        auto it = pointers_.find(id);
        if (it == pointers_.end()) continue;
        Release(it->second);
        pointers_.erase(id);
    }
}

// ---------------------------------------------------------------- synthetic events

Vec2 ScreenPositionOf(const GameObject& obj) {
    if (auto* rt = obj.GetComponent<RectTransform>()) return rt->WorldCenter();
    return WorldView::Get().WorldToScreen(obj.position());
}

namespace ExecuteEvents {

// Fills the data as a finished single click on the object. A null object leaves the position at
// its default, and Execute then finds no handlers and returns false.
PointerEventData SyntheticData(GameObject* obj) {
    PointerEventData d;
    d.pointerId = -1;
    d.synthetic = true;
    if (obj) d.position = d.pressPosition = ScreenPositionOf(*obj);
    d.pointerPress = obj;
    d.pointerEnter = obj;
    d.hitObject = obj;
    d.eligibleForClick = true;
    d.clickCount = 1;
    return d;
}

bool PointerClick(GameObject* obj) {
    auto d = SyntheticData(obj);
    return Execute<IPointerClickHandler>(obj, d, &IPointerClickHandler::OnPointerClick);
}
bool PointerDown(GameObject* obj) {
    auto d = SyntheticData(obj);
    return Execute<IPointerDownHandler>(obj, d, &IPointerDownHandler::OnPointerDown);
}
bool PointerUp(GameObject* obj) {
    auto d = SyntheticData(obj);
    return Execute<IPointerUpHandler>(obj, d, &IPointerUpHandler::OnPointerUp);
}
bool PointerEnter(GameObject* obj) {
    auto d = SyntheticData(obj);
    return Execute<IPointerEnterHandler>(obj, d, &IPointerEnterHandler::OnPointerEnter);
}
bool PointerExit(GameObject* obj) {
    auto d = SyntheticData(obj);
    return Execute<IPointerExitHandler>(obj, d, &IPointerExitHandler::OnPointerExit);
}

}  // namespace ExecuteEvents
}  // namespace cw
