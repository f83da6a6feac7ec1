/*
 * Keeps plain pointers to timers it does not own, while each listed timer holds a handle back to
 * its controller. Both sides are updated together, so a timer can remove itself when it dies and a
 * dying controller leaves no timer pointing at it.
 */
#include "core/timers/timer_controller.h"

#include <algorithm>

#include "core/timers/timeri.h"

namespace cw {

TimerController::~TimerController() {
    ReleaseAll();
}

void TimerController::Register(Timeri* t) {
    if (!t) return;
    // Leaving the old list first keeps two controllers from stepping the same timer.
    if (auto* other = t->controller_.get(); other && other != this) other->Unregister(t);
    if (std::find(timers_.begin(), timers_.end(), t) == timers_.end()) timers_.push_back(t);
    t->controller_ = Handle<TimerController>(this);
}

void TimerController::Unregister(Timeri* t) {
    auto it = std::find(timers_.begin(), timers_.end(), t);
    if (it == timers_.end()) return;
    timers_.erase(it);
    if (t->controller_.get() == this) t->controller_.reset();
}

void TimerController::FixedUpdate() {
    bool ownerGone = false;
    for (Timeri* t : timers_) {
        if (t->owner_ && !t->owner_->alive) {
            ownerGone = true;
            continue;
        }
        t->Process();
    }
    // Removal waits until the loop is over, because erasing inside it would invalidate its
    // iterators.
    if (ownerGone) {
        std::erase_if(timers_, [](Timeri* t) {
            bool gone = t->owner_ && !t->owner_->alive;
            if (gone) t->controller_.reset();
            return gone;
        });
    }
}

void TimerController::OnDestroy() {
    ReleaseAll();
}

void TimerController::ReleaseAll() {
    for (Timeri* t : timers_)
        if (t->controller_.get() == this) t->controller_.reset();
    timers_.clear();
}

}  // namespace cw
