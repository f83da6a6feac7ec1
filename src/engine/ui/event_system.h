#pragma once
// Routes pointer input to interface widgets and world objects.
//
// Each frame the event system takes the queued pointer input (input.h) and, per finger:
//  - hit-tests the screen position: the topmost graphic in draw order (draw_list.h) that
//    is a raycast target, contains the point, lies inside its masks and has no canvas
//    group above it with blocksRaycasts off; a graphic blocks even when nothing on it
//    handles pointers. With no interface hit, world objects with a WorldPointerTarget
//    are tested (highest sortingOrder first, then the later one in the hierarchy).
//  - sends enter to the hit object and its ancestors and exit to those it left (a finger
//    that goes down enters, one that lifts exits, one that slides crosses objects);
//  - sends down to the first object up the hierarchy that handles it (or that handles
//    click), up to the pressed object on release, and click when the release lands on
//    the same click handler; dragging past dragThreshold pixels starts a drag on the
//    nearest drag handler and cancels the click.
// Synthetic events (ExecuteEvents) go straight to one chosen object.
#include <functional>
#include <map>
#include <vector>

#include "engine/object.h"
#include "engine/ui/input.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_event.h"

namespace cw {

// A world object that receives pointer events through its rectangle (world units,
// centred on the object's position plus offset, scaled by its lossy scale).
class WorldPointerTarget : public Component {
public:
    Vec2 offset{0, 0};
    Vec2 size{1, 1};
    int sortingOrder = 0;
    Rect WorldBounds() const;
    bool ContainsScreenPoint(Vec2 screen) const;
    void Awake() override;
};

struct RaycastHit {
    GameObject* object = nullptr;
    bool isUi = false;
};

class EventSystem : public SingletonComponent<EventSystem> {
public:
    float dragThreshold = 10.f;  // pixels
    // Called each frame the back key went down.
    UiEvent<> onBackKey;

    // The event system of the scene, made when none exists.
    static EventSystem* Ensure();

    // Topmost object under a screen point (null when nothing takes hits there).
    RaycastHit Raycast(Vec2 screen) const;
    // The pointer's current data, or null when that finger is not down.
    const PointerEventData* Pointer(int id) const;
    bool IsPointerOverUi(int id) const;

    // Processes input now (Update does it every frame).
    void Process(const PointerInput& in);
    void Update() override;
    void OnDisable() override;

private:
    struct PointerState {
        PointerEventData data;
        std::vector<Handle<GameObject>> hovered;  // entered objects, outermost first
    };
    void Enter(PointerState& p, GameObject* target);
    void Release(PointerState& p);
    std::map<int, PointerState> pointers_;
};

namespace ExecuteEvents {

// Components on `obj` (enabled, object active) that implement I, in component order.
template <class I>
std::vector<Handle<Component>> HandlersOn(GameObject* obj) {
    std::vector<Handle<Component>> out;
    if (!obj || !obj->activeInHierarchy()) return out;
    for (auto& c : obj->components())
        if (c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) out.emplace_back(c.get());
    return out;
}

// Sends to every handler on the object; true when there was one.
template <class I>
bool Execute(GameObject* obj, PointerEventData& data, void (I::*fn)(PointerEventData&)) {
    auto hs = HandlersOn<I>(obj);
    for (auto& h : hs)
        if (Component* c = h.get(); c && c->isActiveAndEnabled()) (dynamic_cast<I*>(c)->*fn)(data);
    return !hs.empty();
}

// The object itself or its nearest ancestor that handles I.
template <class I>
GameObject* GetEventHandler(GameObject* obj) {
    for (GameObject* o = obj; o; o = o->parent())
        if (!HandlersOn<I>(o).empty()) return o;
    return nullptr;
}

// Sends to the nearest handler up the hierarchy; returns the object that took it.
template <class I>
GameObject* ExecuteHierarchy(GameObject* obj, PointerEventData& data, void (I::*fn)(PointerEventData&)) {
    GameObject* h = GetEventHandler<I>(obj);
    if (h) Execute<I>(h, data, fn);
    return h;
}

// Synthetic pointer events to one object (pointer id -1, at the object's screen centre);
// true when a handler on the object received it.
PointerEventData SyntheticData(GameObject* obj);
bool PointerClick(GameObject* obj);
bool PointerDown(GameObject* obj);
bool PointerUp(GameObject* obj);
bool PointerEnter(GameObject* obj);
bool PointerExit(GameObject* obj);

}  // namespace ExecuteEvents

// Screen centre of an interface object's rectangle, or its world position on screen.
Vec2 ScreenPositionOf(const GameObject& obj);

}  // namespace cw
