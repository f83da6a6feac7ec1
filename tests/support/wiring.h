#pragma once
// Test helpers for the engine's wiring: hearing events and providing services.
#include <vector>

#include "engine/engine.h"
#include "engine/events.h"

namespace cw::test {

// Every event of one type published on the current engine while it exists.
template <class E>
struct Heard {
    std::vector<E> events;
    Subscription sub = Subscribe<E>([this](const E& e) { events.push_back(e); });
    Heard() = default;
    Heard(const Heard&) = delete;
    size_t size() const { return events.size(); }
};

// A service provided on the current engine for as long as the object lives.
template <class I>
struct Provided : I {
    Provided() { Engine::Current().ProvideService<I>(*this); }
    ~Provided() override { Engine::Current().WithdrawService<I>(*this); }
    Provided(const Provided&) = delete;
};

}  // namespace cw::test
