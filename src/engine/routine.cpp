/*
 * Passes control between nested routines and reports those that throw. An awaited child shares its
 * parent's RoutineState and becomes the current frame; when it ends, control goes straight back to
 * the parent. Only a routine without a continuation marks the state done.
 */
#include "engine/routine.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <string>

#include "engine/engine.h"
#include "engine/log.h"

namespace cw {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    if (p.continuation) {
        if (p.state) p.state->current = p.continuation;
        return p.continuation;
    }
    if (p.state) p.state->done = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    std::string what = "unknown";
    try {
        // Rethrows the exception in flight, so that its type can be matched and its message read.
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    void* frames[32];
    int n = backtrace(frames, 32);
    std::string trace;
    char** syms = backtrace_symbols(frames, n);
    for (int i = 0; syms && i < n; ++i) trace += std::string("\n  ") + syms[i];
    free(syms);
    Log::Error("A routine failed: " + what + " Stacktrace: " + trace);
    if (state) state->stopped = true;
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    auto& child = h_.promise();
    child.state = parent.promise().state;
    child.continuation = parent;
    if (child.state) child.state->current = h_;
    return h_;
}

RoutineState::~RoutineState() {
    // Destroying the outermost frame also destroys the Routine objects it holds, and through them
    // the nested frames.
    if (top) top.destroy();
}

void Wait::Awaiter::await_suspend(Routine::Handle h) {
    RoutineState* s = h.promise().state;
    if (!s) {
        Log::Error("A routine waited without being started by a component");
        return;
    }
    // The waiting frame may be a nested child, so the resume point is this one and not top.
    s->current = h;
    Engine::Current().NoteWait(s, kind, amount, std::move(condition));
}

}  // namespace cw
