/*
 * Keeps one process-wide input state. Pointer calls update the touch list at once and also queue
 * an event, which waits until TakeQueued hands over the batch.
 */
#include "engine/ui/input.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/ui/screen.h"

namespace cw {
namespace {
struct State {
    std::vector<Touch> touches;
    std::vector<PointerInput> queue;
    bool hasLast = false;
    Vec2 last;
    const Engine* backEngine = nullptr;
    long long backFrame = -1;
};
State& S() {
    static State s;
    return s;
}
constexpr size_t kMaxQueued = 512;

void Queue(PointerInput p) {
    auto& q = S().queue;
    // When full, the oldest event is dropped, so the newest input survives.
    if (q.size() >= kMaxQueued) q.erase(q.begin());
    q.push_back(p);
    S().last = p.position;
    S().hasLast = true;
}
}  // namespace

void Input::PointerDown(int id, Vec2 pos) {
    auto& t = S().touches;
    // A repeated down for the same id replaces its entry and moves it to the end, keeping ids
    // unique.
    std::erase_if(t, [id](const Touch& x) { return x.id == id; });
    t.push_back({id, pos});
    Queue({PointerInput::Down, id, pos, {}});
}

void Input::PointerMove(int id, Vec2 pos) {
    for (auto& x : S().touches)
        if (x.id == id) x.position = pos;
    Queue({PointerInput::Move, id, pos, {}});
}

void Input::PointerUp(int id, Vec2 pos) {
    std::erase_if(S().touches, [id](const Touch& x) { return x.id == id; });
    Queue({PointerInput::Up, id, pos, {}});
}

void Input::Scroll(Vec2 pos, Vec2 delta) {
    Queue({PointerInput::Scroll, -1, pos, delta});
}

void Input::PressBackKey() {
    if (!Engine::HasCurrent()) return;
    const Engine& e = Engine::Current();
    S().backEngine = &e;
    // Between frames the press is booked for the next one: at count 41 it stores 42.
    S().backFrame = e.inFrame() ? e.frameCount() : e.frameCount() + 1;
}

bool Input::GetBackKeyDown() {
    if (!Engine::HasCurrent()) return false;
    const Engine& e = Engine::Current();
    // The engine is compared too, so a press meant for one engine can't match another's equal
    // frame number.
    return S().backEngine == &e && S().backFrame == e.frameCount() && e.inFrame();
}

const std::vector<Touch>& Input::touches() {
    return S().touches;
}

Vec2 Input::lastPointerPosition() {
    return S().hasLast ? S().last : Screen::center();
}

std::vector<PointerInput> Input::TakeQueued() {
    auto out = std::move(S().queue);
    // A moved-from vector has unspecified contents, so it is cleared explicitly.
    S().queue.clear();
    return out;
}

void Input::Reset() {
    S() = State{};
}

}  // namespace cw
