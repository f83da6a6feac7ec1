#pragma once
// Timed routines as C++20 coroutines.
//
//   Routine Nest::Countdown() {
//       while (true) {
//           Tick();
//           co_await Wait::Seconds(0.05f);
//       }
//   }
//   StartRoutine(Countdown());
//
// A started routine runs at once up to its first wait. Waits: Wait::NextFrame(),
// Wait::EndOfFrame(), Wait::FixedStep(), Wait::Seconds(game s), Wait::RealSeconds(s),
// Wait::Until(condition). A routine may co_await another Routine, which then runs inside
// it. Deactivating or destroying the owner stops its routines.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

namespace cw {

class Component;
struct RoutineState;

enum class WaitKind { None, NextFrame, EndOfFrame, FixedStep, GameSeconds, RealSeconds, Until };

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            h_ = o.h_;
            o.h_ = {};
        }
        return *this;
    }
    ~Routine() { Destroy(); }
    bool valid() const { return static_cast<bool>(h_); }
    Handle handle() const { return h_; }
    Handle Release() {
        auto h = h_;
        h_ = {};
        return h;
    }

    // co_await child: runs the child inside the caller's routine.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    void Destroy() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

struct RoutineState {
    Routine::Handle top;              // owned
    std::coroutine_handle<> current;  // innermost frame to resume
    Component* owner = nullptr;
    std::shared_ptr<struct LifeToken> ownerToken;
    WaitKind wait = WaitKind::None;
    double target = 0;    // game or real clock target
    long long frame = 0;  // frame in which the wait began
    std::function<bool()> condition;
    bool done = false;
    bool stopped = false;
    bool executing = false;
    ~RoutineState();
};

// Refers to a started routine; reads as not running once it ends or is stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : s_(std::move(s)) {}
    bool running() const {
        auto s = s_.lock();
        return s && !s->done && !s->stopped;
    }
    explicit operator bool() const { return running(); }
    std::shared_ptr<RoutineState> state() const { return s_.lock(); }
    void reset() { s_.reset(); }

private:
    std::weak_ptr<RoutineState> s_;
};

namespace Wait {
struct Awaiter {
    WaitKind kind;
    double amount = 0;
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
inline Awaiter NextFrame() {
    return {WaitKind::NextFrame};
}
inline Awaiter EndOfFrame() {
    return {WaitKind::EndOfFrame};
}
inline Awaiter FixedStep() {
    return {WaitKind::FixedStep};
}
inline Awaiter Seconds(double gameSeconds) {
    return {WaitKind::GameSeconds, gameSeconds};
}
inline Awaiter RealSeconds(double seconds) {
    return {WaitKind::RealSeconds, seconds};
}
inline Awaiter Until(std::function<bool()> condition) {
    return {WaitKind::Until, 0, std::move(condition)};
}
inline Awaiter While(std::function<bool()> condition) {
    return {WaitKind::Until, 0, [c = std::move(condition)] { return !c(); }};
}
}  // namespace Wait

}  // namespace cw
