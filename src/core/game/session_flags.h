#pragma once
// The play session's global modes: switches that one subsystem sets and others read
// (ability boosts, the offline-earnings dialog's outcome, nest pauses, prestige). They
// live for the whole run across scene reloads, and go with the Engine, so a new Engine
// starts with every switch off.
//
//   if (SessionFlags::Get().LAY_EGG_ABILITY_BOOST_RUNNING) ...
#include "engine/engine.h"

namespace cw {

class SessionFlags {
public:
    explicit SessionFlags(Engine&) {}
    SessionFlags() = default;

    // The current Engine's flags (made on first use).
    static SessionFlags& Get() { return Engine::Current().GetService<SessionFlags>(); }
    // A switch read where there may be no Engine (the economy's formulas in tools and
    // tests): off without one, or before anything set it.
    static bool Read(bool SessionFlags::*flag) {
        const SessionFlags* f = Find();
        return f && f->*flag;
    }
    // The flags if anything made them yet (null without an Engine).
    static SessionFlags* Find() {
        return Engine::HasCurrent() ? Engine::Current().FindService<SessionFlags>() : nullptr;
    }

    // ---- the session (a prestige reset happened since the game was started)
    bool PRESTIGE_HAPPENED_DURING_THIS_SESSION = false;

    // ---- abilities
    bool ABILITY_PROFIT_BOOST_ENABLED = false;
    bool LAY_EGG_ABILITY_BOOST_RUNNING = false;
    bool NO_STRESS_ABILITY_BOOST_RUNNING = false;

    // ---- daily quests: the hatch-speed reward is running
    bool hatchSpeedRewardActive = false;

    // ---- the farm floor (the play view just came on screen: the pile settles without physics)
    bool justSwitchedToPlayView = false;

    // ---- the nests
    bool FORCE_PAUSE_ALL_PROCESSING = false;
    bool EXPLODE_ON_HOLD_SFX_ON_COOLDOWN = false;

    // ---- the offline-earnings dialog
    bool OFFLINE_EARNINGS_DOUBLE_REWARD = false;
    bool OFFLINE_EARNINGS_REWARD_JUST_GIVEN = false;
    bool OFFLINE_EARNINGS_FORCE_CLOSE = false;
};

}  // namespace cw
