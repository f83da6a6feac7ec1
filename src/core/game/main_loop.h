#pragma once
// The play session's main-loop rota. The session beats the engine's Scheduler once per
// main-loop tick (every 0.34 s of game time, from the controller's Start); periodic work
// of the other subsystems registers with one of these slots instead of the session
// knowing it:
//
//   _refill = ScheduleOnMainLoop("SpinWheelRefill", MainLoop::SPIN_WHEEL_REFILL, [this] { Refill(); });
//
// Beats count from 1 for each new session. `order` keeps the rota's order within a beat.
#include <functional>
#include <string>
#include <utility>

#include "engine/engine.h"
#include "engine/scheduler.h"

namespace cw {

struct MainLoopSlot {
    int period = 1;
    int phase = 0;
    int order = 0;
};

namespace MainLoop {
constexpr double kBeatSeconds = 0.34;
// Every second beat (2, 4, 6, ...).
constexpr MainLoopSlot DAILY_QUEST_STATUS{2, 0, 10};
constexpr MainLoopSlot SLEEPING_CHICKENS_TUTORIAL{2, 0, 20};
constexpr MainLoopSlot NOTIFICATION_GIFT_CHECK{2, 0, 30};
constexpr MainLoopSlot ROOM_MANAGER_ACTIVATION{2, 0, 40};
// The nine-beat rota: beat 4, 5, and 8 and 9 of every nine.
constexpr MainLoopSlot AD_BOOST_TIMER{9, 4, 50};
constexpr MainLoopSlot PRESTIGE_AVAILABLE{9, 5, 60};
constexpr MainLoopSlot SPIN_WHEEL_REFILL{9, 8, 70};
constexpr MainLoopSlot SPIN_WHEEL_REFILL_AGAIN{9, 0, 70};
// Every beat, after the others.
constexpr MainLoopSlot PROGRESSION_MILESTONES{1, 0, 90};
constexpr MainLoopSlot PLAY_STATISTICS{1, 0, 100};
}  // namespace MainLoop

inline ScheduledTask ScheduleOnMainLoop(std::string name, MainLoopSlot slot, std::function<void()> fn) {
    return Engine::Current().GetService<Scheduler>().Every(std::move(name), slot.period, slot.phase,
                                                           std::move(fn), slot.order);
}

}  // namespace cw
