#include "engine/events.h"

#include <algorithm>
#include <atomic>

#include "engine/engine.h"

namespace cw {

namespace event_detail {
size_t NextTypeId() {
    static std::atomic<size_t> next{0};
    return next++;
}

EventBus* CurrentBus() {
    return Engine::HasCurrent() ? Engine::Current().FindService<EventBus>() : nullptr;
}
}  // namespace event_detail

void Subscription::Reset() {
    if (auto h = handler_.lock()) {
        h->live = false;
        if (h->bus) h->bus->Remove(h.get());
    }
    handler_.reset();
}

bool Subscription::active() const {
    auto h = handler_.lock();
    return h && h->live;
}

EventBus::~EventBus() {
    // Subscriptions that outlive the bus find their handler gone; mark it for any
    // delivery still holding it.
    for (auto& list : table_)
        for (auto& h : list) {
            h->live = false;
            h->bus = nullptr;
        }
}

void EventBus::Add(const std::shared_ptr<event_detail::Handler>& h) {
    if (h->type >= table_.size()) table_.resize(h->type + 1);
    table_[h->type].push_back(h);
}

void EventBus::Remove(event_detail::Handler* h) {
    if (h->type >= table_.size()) return;
    auto& list = table_[h->type];
    list.erase(std::remove_if(list.begin(), list.end(), [h](const auto& p) { return p.get() == h; }),
               list.end());
    h->bus = nullptr;
}

void EventBus::Deliver(size_t type, const void* event) {
    // The snapshot keeps every handler alive while it runs, even one that unsubscribes
    // itself; handlers removed meanwhile are skipped.
    std::vector<std::shared_ptr<event_detail::Handler>> snapshot = table_[type];
    for (auto& h : snapshot)
        if (h->live) h->call(event);
}

EventBus& Events() {
    return Engine::Current().GetService<EventBus>();
}

}  // namespace cw
