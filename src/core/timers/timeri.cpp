/*
 * Measures time as the distance between now and startTime; no remaining time is stored. Moving
 * startTime is therefore how a timer is resumed, set or sped up, and Process, called by the
 * controller, turns the elapsed time into the done flag.
 */
#include "core/timers/timeri.h"

#include "core/timers/timer_controller.h"
#include "engine/engine.h"

namespace cw {

float Timeri::Now() {
    return Engine::HasCurrent() ? Time::time() : 0.f;
}

Timeri::Timeri() {
    RegisterWithScene();
}

Timeri::Timeri(float sec) : delay(sec) {
    RegisterWithScene();
}

Timeri::~Timeri() {
    if (auto* c = controller_.get()) c->Unregister(this);
}

void Timeri::RegisterWithScene() {
    if (TimerController::Instance) TimerController::Instance->Register(this);
}

bool Timeri::registered() const {
    return controller_.get() != nullptr;
}

void Timeri::Start() {
    startTime = Now();
    running = true;
    done = false;
}

void Timeri::StartAt(float prog) {
    Start();
    // With delay 10 and prog 0.3 at time 50, startTime becomes 47 and 7 seconds are left.
    startTime = Now() - delay * prog;
}

void Timeri::Restart() {
    Start();
}

void Timeri::Stop() {
    running = false;
    done = false;
}

void Timeri::SetDuration(float sec) {
    delay = sec;
}

void Timeri::SetProgress(float val) {
    startTime = Now() - delay * val;
}

void Timeri::SpeedUp(float amt) {
    startTime -= amt;
}

float Timeri::Progress() const {
    return (Now() - startTime) / delay;
}

float Timeri::TimeLeft() const {
    return delay - (Now() - startTime);
}

void Timeri::Process() {
    if (!running || done) return;
    if (delay < Now() - startTime) {
        done = true;
        // Records the exact end, not the step that noticed it: start 2 and delay 1 give 3, even if
        // the step runs at 3.02.
        doneTime = startTime + delay;
    }
}

}  // namespace cw
