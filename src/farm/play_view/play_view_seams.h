#pragma once
// The play view's and the eggs' calls into managers that live beside them in the play
// scene (tasks, tutorials, room specials, the room browser, missions, effects). Each hook
// is installed by the subsystem that owns the manager; an empty hook does nothing (noted
// once in the development log) and queries answer the neutral value noted at each one.
//
// Process-wide like the play view's class-wide values; tests call ResetPlayViewSeams().
#include <functional>
#include <string>
#include <utility>

#include "engine/math.h"

namespace cw {

class GameObject;
struct Template;

struct PlayViewSeams {
    // ---- tasks
    std::function<void(int count)> addEggSalesTaskProgress;
    std::function<void(int count)> addRoastTaskProgress;
    std::function<void(int count)> addSpecialMissionTaskProgress;
    // Chickens in a room as the task manager counts them (empty: the room's occupied nests).
    std::function<int(int roomIndex)> roomChickenCount;

    // ---- tutorials
    std::function<void(bool eggJustLaid)> checkGoldenEggTutorialStatus;
    std::function<void()> checkSpecialEggDelayedQuestStatus;
    std::function<bool()> tutorialRunning;                 // empty: false
    // Asks the quest manager for its next tutorial step: true when one starts now.
    std::function<bool()> checkForNextTutorialStep;
    // A quest manager is in the scene (empty: false).
    std::function<bool()> questManagerExists;
    std::function<bool()> startTutorialRunning;            // empty: false
    std::function<bool()> newEggTutorialRunning;           // empty: false
    std::function<bool()> tasksDialogOnTop;                // empty: false

    // ---- room specials and the room browser
    std::function<void(int roomIndex)> checkForRoomSpecial;
    std::function<void()> checkKitchensSpecialBlockedStatus;
    std::function<void(bool show)> showSpecialButtons;
    std::function<void()> checkKitchenTutorials;
    std::function<void(int roomIndex)> roomOpened;
    std::function<void()> refreshRoomBrowser;
    std::function<bool()> roomBrowserExists;                // empty: false
    std::function<void(int roomIndex)> showRoomBackground;
    // The room purchase rules: refresh the buttons, buy with coins or gems.
    std::function<void()> updateRoomBuyButtons;
    std::function<void()> buyRoomSoft;
    std::function<void()> buyRoomHard;

    // ---- missions
    std::function<bool()> missionOverlayOpen;               // empty: false
    std::function<bool()> spinWheelDialogOpen;              // empty: false
    std::function<bool()> hyperactiveMissionRunning;        // empty: false
    std::function<bool()> missionRunning;                   // empty: false

    // ---- menus (top bar, bottom menu, side content)
    std::function<void(bool show)> showMenus;
    std::function<void(bool enabled)> setUpgradesToggleEnabled;

    // ---- effects
    // A clip played `times` times with the given spacing (seconds), its randomisation,
    // volume and pitch variance.
    std::function<void(const std::string& clip, int times, float interval, float intervalRandom, float volume,
                       float pitchVariance)>
        playSoundLoop;
};

PlayViewSeams& PlayViewHooks();
void ResetPlayViewSeams();

namespace play_view_seam_detail {
void NoteMissing(const char* name);
}

template <class Fn, class... A>
void CallPlayView(const Fn& fn, const char* name, A&&... args) {
    if (fn) fn(std::forward<A>(args)...);
    else play_view_seam_detail::NoteMissing(name);
}
template <class R, class Fn, class... A>
R AskPlayView(const Fn& fn, const char* name, R fallback, A&&... args) {
    if (fn) return fn(std::forward<A>(args)...);
    play_view_seam_detail::NoteMissing(name);
    return fallback;
}

}  // namespace cw
