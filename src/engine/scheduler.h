#pragma once
// Periodic work on a shared beat. Whoever drives the scheduler calls Tick() once per beat
// (the game session does so on its main-loop tick, every 0.34 s of game time); parts of
// the game register what they need done every N beats instead of the driver knowing them.
//
//   _refill = Engine::Current().GetService<Scheduler>().Every("SpinWheelRefill", 9, 8, [this] { Refill(); });
//
// A task with period P and phase Q runs on the beats n (counted from 1 after Restart())
// where n % P == Q % P: period 2 phase 0 runs on beats 2, 4, 6...; period 9 phase 4 on
// beats 4, 13, 22... Within a beat tasks run by `order`, then in the order they were
// registered. A ScheduledTask handle unregisters when it is destroyed; tasks may be
// registered or dropped from inside a task (a dropped task does not run later in that
// beat; a new one first runs on the next beat). A task that throws is logged and the
// others still run. The scheduler belongs to the Engine (one per Engine, as a service).
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace cw {

class Engine;
class Scheduler;

namespace scheduler_detail {
struct Task {
    std::string name;
    int period = 1;
    int phase = 0;
    int order = 0;
    long long serial = 0;
    std::function<void()> fn;
    Scheduler* owner = nullptr;
    bool live = true;
};
}  // namespace scheduler_detail

// Keeps one task registered; move-only.
class ScheduledTask {
public:
    ScheduledTask() = default;
    ScheduledTask(ScheduledTask&& o) noexcept : task_(std::move(o.task_)) {}
    ScheduledTask& operator=(ScheduledTask&& o) noexcept {
        if (this != &o) {
            Reset();
            task_ = std::move(o.task_);
        }
        return *this;
    }
    ScheduledTask(const ScheduledTask&) = delete;
    ScheduledTask& operator=(const ScheduledTask&) = delete;
    ~ScheduledTask() { Reset(); }

    void Reset();
    bool active() const;

private:
    friend class Scheduler;
    explicit ScheduledTask(std::weak_ptr<scheduler_detail::Task> t) : task_(std::move(t)) {}
    std::weak_ptr<scheduler_detail::Task> task_;
};

class Scheduler {
public:
    explicit Scheduler(Engine&) {}
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    // Runs `fn` on every beat n with n % period == phase % period. A period below 1 is
    // taken as 1 (and logged).
    [[nodiscard]] ScheduledTask Every(std::string name, int period, int phase, std::function<void()> fn,
                                      int order = 0);

    // One beat: runs the tasks due on it.
    void Tick();
    // The beat count starts again from 0 (a new session's main loop).
    void Restart() { beat_ = 0; }
    long long beat() const { return beat_; }
    size_t taskCount() const { return tasks_.size(); }

private:
    friend class ScheduledTask;
    void Remove(scheduler_detail::Task* t);

    std::vector<std::shared_ptr<scheduler_detail::Task>> tasks_;  // sorted by (order, serial)
    long long beat_ = 0;
    long long serial_ = 0;
};

}  // namespace cw
