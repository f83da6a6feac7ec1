#pragma once
// The game controller's calls into the managers that live beside it in the play scene
// (tasks, daily quests, abilities, tutorials, adverts, analytics, the play view, room
// managers, the spin wheel, gifts, milestones, prestige, offline earnings, eggs).
//
// Each hook is a std::function that the owning subsystem installs when it registers its
// part of the play scene (usually a lambda that finds its manager's Instance at call time).
// A hook left empty does nothing and says so in the development log, so the session runs
// with any subset of those subsystems present. Queries answer a neutral value when empty
// (noted at each one).
//
// The hooks are process-wide: they survive the reload of the play scene, like the
// controller's class-wide values. Tests install what they need and call ResetSessionSeams().
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "economy/economy_context.h"

namespace cw {

class GameState;
struct ItemSlot;
struct ChickData;
class ItemDatabase;
class RewardItem;


struct SessionSeams {
    // ---- start-up
    // Abilities: a new game (true) or a loaded one (false) is being set up.
    std::function<void(bool newGame)> abilitiesSetupGame;
    // Tasks: set up for a new game / for a loaded game.
    std::function<void(GameState&, const ItemDatabase&)> tasksSetupNewGame;
    std::function<void(GameState&, const ItemDatabase&)> tasksSetupLoadedGame;
    // Tutorials: start the first quest line.
    std::function<void(bool)> startTheFirstTutorial;
    // Offline earnings: pay for the time away; put chickens that ran out of energy to sleep.
    std::function<void(bool wasGamePaused)> handleOfflineEarnings;
    std::function<void(bool wasGamePaused)> checkChickenSleepingStatuses;
    // Eggs: reset the per-room egg counters for this many rooms.
    std::function<void(int roomCount)> resetRoomEggCounters;
    // Audio: stop damping the game sounds.
    std::function<void()> undampGameSounds;
    // Spin wheel: spins refilled while the game was closed.
    std::function<void()> calculateOfflineWheelSpins;
    // Views: show the play view and close the upgrades view if it is open.
    std::function<void()> showPlayView;
    // Milestones: the delayed notification-gift check, and the in-game notification check.
    std::function<void()> startNotificationGiftCheck;
    std::function<void()> startInGameNotificationCheck;
    // Gifts: the daily-gift cooldown after a start.
    std::function<void()> checkDailyGiftCooldownStatusOnStartup;
    // Daily quests: set up for a loaded (true) or new (false) game. Answers false when
    // there is no daily quest manager (empty: false).
    std::function<bool(bool loadedGame)> dailyQuestsSetup;

    // ---- egg pool (the wait for the pool's first filling)
    // Empty hooks: there is no egg pool in this scene and the wait is skipped.
    std::function<bool()> eggPoolFillingComplete;   // already marked complete
    std::function<bool()> eggPoolExists;            // the pool object is in the scene
    std::function<bool()> eggPoolPreloadReached;    // preload count met by the eggs
    std::function<void()> markEggPoolFillingComplete;

    // ---- main loop
    std::function<void()> processDailyQuestStatus;
    std::function<void()> processNotificationGiftCheck;
    std::function<void()> processRoomManagerActivation;
    std::function<void()> processAdBoostTimer;
    std::function<void()> processPrestigeAvailable;
    std::function<void()> processSpinwheelRefillTimer;
    std::function<void()> processProgressionMilestones;

    // ---- views and the farm floor
    std::function<bool()> playViewExists;   // empty: false
    std::function<bool()> playViewIsOnTop;  // empty: false
    std::function<bool()> missionOverlayOpen;  // empty: false
    // Value of the egg pile on the floor (empty: 0) and its removal without effects.
    std::function<float()> eggPileValue;
    std::function<void()> removeEggPileQuietly;
    // End every running chicken tap (after a return from the background).
    std::function<void()> endAllChickenTaps;
    // Refresh the room purchase buttons after a balance change.
    std::function<void()> refreshRoomPurchaseButtons;
    // Build a fresh nest object for the slot at this index of the current room.
    std::function<void(ItemSlot&, int slotIndex)> createItemSlot;
    // The sleeping-chickens tutorial: answers false when there is no quest manager.
    std::function<bool()> startSleepingChickensTutorial;
    // A tutorial during which chickens are free (the new-egg or the start tutorial).
    std::function<bool()> chickenPurchaseTutorialRunning;  // empty: false

    // Sell the egg pile at once (the end of a timed profit boost).
    std::function<void()> collectEggPileNow;

    // ---- missions and abilities (what the economy's rewards read)
    std::function<float(MissionPile)> missionPileValue;  // empty: 0
    std::function<void(MissionPile)> removeMissionPile;
    std::function<std::string()> currentMissionIcon;     // empty: ""
    std::function<std::shared_ptr<RewardItem>(int howMany)> randomAbilityReward;  // empty: none

    // ---- tasks, room managers, adverts
    std::function<void(int amount)> addGoldTaskProgress;
    std::function<void(int count, int chickDataIndex)> addBuyChickenProgress;
    std::function<void()> refreshDailyGiftTime;
    std::function<void()> resetManagerRoomsLastTapTime;
    // Seconds of advert boost left (empty: none running, so nothing to cancel).
    std::function<double()> adBoostSecondsLeft;

    // ---- device
    // Any internet reachability (empty: reachable).
    std::function<bool()> internetReachable;

    // ---- analytics
    std::function<void(float amount, const std::string& source)> logGainSoftCurrency;
    std::function<void()> logGamePaused;
    std::function<void()> logGameResumed;
    std::function<void(int amount)> logEggPileSold;
    std::function<void(int slotIndex, float price, const std::string& typeTitle)> logBuyItemSlot;
};

// The process-wide hooks.
SessionSeams& Seams();
// Empties every hook (tests).
void ResetSessionSeams();

namespace seam_detail {
void NoteMissing(const char* name);
}

// Calls a hook, or notes in the development log that nobody installed it.
template <class Fn, class... A>
void CallSeam(const Fn& fn, const char* name, A&&... args) {
    if (fn) fn(std::forward<A>(args)...);
    else seam_detail::NoteMissing(name);
}
// Calls a query hook, or answers `fallback`.
template <class R, class Fn, class... A>
R AskSeam(const Fn& fn, const char* name, R fallback, A&&... args) {
    if (fn) return fn(std::forward<A>(args)...);
    seam_detail::NoteMissing(name);
    return fallback;
}

}  // namespace cw
