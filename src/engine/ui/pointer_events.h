#pragma once
// Pointer event data and the handler interfaces components implement to receive them.
// A component receives an event when it implements the interface and is enabled on an
// active object.
#include "engine/handle.h"
#include "engine/math.h"

namespace cw {

class GameObject;

struct PointerEventData {
    int pointerId = 0;  // one per finger; -1 for synthetic events
    Vec2 position;      // screen pixels, bottom-left origin
    Vec2 pressPosition;
    Vec2 delta;                       // since the last event of this pointer
    Handle<GameObject> pointerEnter;  // object under the pointer
    Handle<GameObject> pointerPress;  // object that took the press
    Handle<GameObject> pointerDrag;   // object being dragged
    Handle<GameObject> hitObject;     // what the hit test found
    bool eligibleForClick = false;
    bool dragging = false;
    bool synthetic = false;
    double pressTime = 0;
    int clickCount = 0;
    Vec2 scrollDelta;
    bool used = false;
    void Use() { used = true; }
};

struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
struct IScrollHandler {
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};

}  // namespace cw
