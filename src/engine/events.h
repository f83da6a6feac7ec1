#pragma once
// The engine's event bus: typed notifications between parts of the game that do not know
// each other. An event is a plain struct; whoever cares subscribes to its type.
//
//   struct EggPileSold { int eggCount = 0; };
//   _sold = Subscribe<EggPileSold>([this](const EggPileSold& e) { progress += e.eggCount; });
//   Publish(EggPileSold{12});
//
// A Subscription unsubscribes when it is destroyed: a component keeps it as a member, so
// the handler goes with the component. Delivery runs over the subscribers present when
// the event was published, in the order they subscribed; a handler may subscribe,
// unsubscribe or destroy objects, and a subscriber removed during a delivery is not
// called afterwards. Publishing an event nobody listens to costs a look-up and nothing
// else. The bus belongs to the Engine (one per Engine, as a service), so a new Engine
// starts with no subscribers.
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace cw {

class Engine;
class EventBus;

namespace event_detail {
// A dense number per event type, for the bus's table.
size_t NextTypeId();
template <class E>
size_t TypeId() {
    static const size_t id = NextTypeId();
    return id;
}

struct Handler {
    std::function<void(const void*)> call;
    EventBus* bus = nullptr;
    size_t type = 0;
    bool live = true;
};
}  // namespace event_detail

// Keeps one handler subscribed; move-only. Destroying or Reset() unsubscribes.
class Subscription {
public:
    Subscription() = default;
    Subscription(Subscription&& other) noexcept : handler_(std::move(other.handler_)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            handler_ = std::move(other.handler_);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset();
    bool active() const;

private:
    friend class EventBus;
    explicit Subscription(std::weak_ptr<event_detail::Handler> h) : handler_(std::move(h)) {}
    std::weak_ptr<event_detail::Handler> handler_;
};

class EventBus {
public:
    explicit EventBus(Engine&) {}
    EventBus() = default;
    EventBus(const EventBus&) = delete;
    EventBus& operator=(const EventBus&) = delete;
    ~EventBus();

    template <class E, class F>
    [[nodiscard]] Subscription Subscribe(F&& handler) {
        auto h = std::make_shared<event_detail::Handler>();
        h->bus = this;
        h->type = event_detail::TypeId<E>();
        h->call = [fn = std::forward<F>(handler)](const void* e) { fn(*static_cast<const E*>(e)); };
        Add(h);
        return Subscription(h);
    }

    template <class E>
    void Publish(const E& event) {
        const size_t type = event_detail::TypeId<E>();
        if (type >= table_.size() || table_[type].empty()) return;
        Deliver(type, &event);
    }

    // Subscribers of an event type right now.
    template <class E>
    size_t SubscriberCount() const {
        const size_t type = event_detail::TypeId<E>();
        return type < table_.size() ? table_[type].size() : 0;
    }

private:
    friend class Subscription;
    void Add(const std::shared_ptr<event_detail::Handler>& h);
    void Remove(event_detail::Handler* h);
    void Deliver(size_t type, const void* event);

    std::vector<std::vector<std::shared_ptr<event_detail::Handler>>> table_;
};

// The current Engine's bus (made on first use).
EventBus& Events();

// Publishes on the current Engine's bus; nothing happens without an Engine or without
// subscribers.
template <class E>
void Publish(const E& event);

template <class E, class F>
[[nodiscard]] Subscription Subscribe(F&& handler) {
    return Events().Subscribe<E>(std::forward<F>(handler));
}

namespace event_detail {
EventBus* CurrentBus();
}

template <class E>
void Publish(const E& event) {
    if (EventBus* bus = event_detail::CurrentBus()) bus->Publish(event);
}

}  // namespace cw
