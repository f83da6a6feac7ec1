/*
 * Keeps a list of type and callback pairs and runs the matching ones when a pointer handler method
 * is called. Each override only names its type and passes the event on to Fire, and callbacks run
 * in the order they were added.
 */
#pragma once
// EventTrigger: routes pointer events on its object to callbacks (a nest takes finger
// down as enter and finger up as exit this way).
#include <functional>
#include <vector>

#include "engine/object.h"
#include "engine/ui/pointer_events.h"

namespace cw {

enum class EventTriggerType {
    PointerEnter,
    PointerExit,
    PointerDown,
    PointerUp,
    PointerClick,
    BeginDrag,
    Drag,
    EndDrag
};

// Implementing these interfaces makes the object a handler for all five events even with no
// listeners, so a down or click looked up through the hierarchy stops here and does not reach an
// ancestor.
class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
public:
    using Callback = std::function<void(PointerEventData&)>;
    void AddListener(EventTriggerType type, Callback cb) { entries_.push_back({type, std::move(cb)}); }
    void RemoveAll(EventTriggerType type) {
        std::erase_if(entries_, [type](const Entry& e) { return e.type == type; });
    }
    bool Has(EventTriggerType type) const {
        for (auto& e : entries_)
            if (e.type == type) return true;
        return false;
    }

    void OnPointerEnter(PointerEventData& e) override { Fire(EventTriggerType::PointerEnter, e); }
    void OnPointerExit(PointerEventData& e) override { Fire(EventTriggerType::PointerExit, e); }
    void OnPointerDown(PointerEventData& e) override { Fire(EventTriggerType::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Fire(EventTriggerType::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Fire(EventTriggerType::PointerClick, e); }

private:
    struct Entry {
        EventTriggerType type;
        Callback cb;
    };
    void Fire(EventTriggerType t, PointerEventData& e) {
        // Callbacks may add or remove listeners while running; the copy keeps the loop valid, and
        // such changes count from the next event.
        auto copy = entries_;
        for (auto& en : copy)
            if (en.type == t && en.cb) en.cb(e);
    }
    std::vector<Entry> entries_;
};

}  // namespace cw
