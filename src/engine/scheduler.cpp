/*
 * Runs registered callbacks on a shared beat counter. The scheduler owns tasks through shared
 * pointers, while handles hold weak ones and each task points back to its owner, so handle and
 * scheduler can be destroyed in either order.
 */
#include "engine/scheduler.h"

#include <algorithm>
#include <exception>

#include "engine/log.h"

namespace cw {

void ScheduledTask::Reset() {
    if (auto t = task_.lock()) {
        // Tick may already have picked this task for the current beat; the flag makes it skip the
        // call.
        t->live = false;
        if (t->owner) t->owner->Remove(t.get());
    }
    task_.reset();
}

bool ScheduledTask::active() const {
    auto t = task_.lock();
    return t && t->live;
}

Scheduler::~Scheduler() {
    for (auto& t : tasks_) {
        t->live = false;
        t->owner = nullptr;
    }
}

ScheduledTask Scheduler::Every(std::string name, int period, int phase, std::function<void()> fn, int order) {
    if (period < 1) {
        Log::Warning(Str("Scheduler: task ", name, " has period ", period, "; running it every beat."));
        period = 1;
    }
    auto t = std::make_shared<scheduler_detail::Task>();
    t->name = std::move(name);
    t->period = period;
    // In C++ the remainder takes the dividend's sign, so a negative phase needs the second step:
    // period 5 and phase -2 give (-2 + 5) % 5 = 3.
    t->phase = ((phase % period) + period) % period;
    t->order = order;
    t->serial = serial_++;
    t->fn = std::move(fn);
    t->owner = this;
    auto at = std::upper_bound(tasks_.begin(), tasks_.end(), t, [](const auto& a, const auto& b) {
        return a->order != b->order ? a->order < b->order : a->serial < b->serial;
    });
    tasks_.insert(at, t);
    return ScheduledTask(t);
}

void Scheduler::Remove(scheduler_detail::Task* t) {
    tasks_.erase(std::remove_if(tasks_.begin(), tasks_.end(), [t](const auto& p) { return p.get() == t; }),
                 tasks_.end());
    t->owner = nullptr;
}

void Scheduler::Tick() {
    ++beat_;
    const long long beat = beat_;
    // Callbacks may add or drop tasks, which would upset a loop over tasks_. The copied pointers
    // also keep a task's function alive if it drops itself while running.
    std::vector<std::shared_ptr<scheduler_detail::Task>> due;
    for (auto& t : tasks_)
        if (beat % t->period == t->phase) due.push_back(t);
    for (auto& t : due) {
        if (!t->live) continue;
        try {
            t->fn();
        } catch (const std::exception& e) {
            Log::Error(Str("Scheduler: task ", t->name, " failed. Stacktrace: ", e.what()));
        }
    }
}

}  // namespace cw
