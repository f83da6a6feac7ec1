#pragma once
// The farm floor's calls into the parts of the play scene that live beside the nests:
// the play view and its eggs, the tutorials, tasks, analytics, mutations, room specials,
// the room browser, missions, daily quests, effects, sounds and rewards.
//
// Each hook is a std::function that the owning subsystem installs when it sets up its
// part of the play scene. A hook left empty does nothing (noted once in the development
// log); queries then answer the neutral value noted at each one, so the nests run with
// any subset of those subsystems present.
//
// Whether the play view exists or is on top, and whether a mission overlay is open, are
// asked through the session's hooks (session/session_seams.h), which the play view fills.
//
// The hooks are process-wide, like the nests' class-wide flags. Tests install what they
// need and call ResetFarmSeams().
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/math.h"

namespace cw {

class GameObject;
class RewardItem;
struct ChickData;
struct Template;

// What a laying nest asks the play view to drop into its room.
struct LaidEgg {
    const Template* prefab = nullptr;  // the nest's egg template
    Vec3 position;                     // where the egg appears
    int roomIndex = 0;
    int chickIndex = 0;                // the chicken type that laid it
    bool golden = false;               // the golden roll came up
    GameObject* nest = nullptr;
};

// What an exploding chicken leaves behind.
struct RoastRequest {
    const ChickData* chickData = nullptr;
    GameObject* nest = nullptr;
    int roomIndex = 0;
    std::string sortingLayer = "Default";
    bool guaranteedGolden = false;
};

// What a mutation reaching a nest needs to know about it.
enum class MutationEffect { HATCH_SPEED, SLEEPY, TAP_EFFECTIVENESS, RELAXED, ROAST, OTHER };
struct MutationInfo {
    MutationEffect type = MutationEffect::OTHER;
    float effectFactor = 1;
    std::string title;
    bool addEffectFactorToTitleText = false;
    float goldenRoastChance = 0;
};

struct FarmSeams {
    // ---- the play view (and its eggs)
    // Empty: the room's own unlocked flag in the game state.
    std::function<bool(int roomIndex)> isRoomUnlocked;
    std::function<bool()> playViewHidden;       // empty: false
    std::function<bool()> upgradesViewVisible;  // empty: false
    // A finger tap on a chicken: taps-per-minute sample and the lifetime tap count.
    // Empty: the lifetime tap count only.
    std::function<void()> registerItemTap;
    std::function<void(const LaidEgg&)> spawnPhysEgg;
    std::function<void(const RoastRequest&)> spawnRoast;
    // Nest pictures by star level (empty: none).
    std::function<std::vector<std::string>()> nestSprites;
    // Particles of a nest that passes a star (empty: none).
    std::function<const Template*()> nestLevelUpParticlePrefab;
    std::function<void()> setNextEmptySlotTooltip;
    // Every nest of the room on screen refreshes its display. Empty: the nests of the
    // current room found in the scene refresh themselves.
    std::function<void()> updateCurrentRoomItemSlotsUI;

    // A designer template by name (chicken figures); empty or unknown: none.
    std::function<const Template*(const std::string& name)> findTemplate;

    // ---- tutorials
    std::function<bool()> startTutorialRunning;        // empty: false
    std::function<bool()> newEggTutorialRunning;       // empty: false
    std::function<bool()> upgradeNestTutorialRunning;  // empty: false
    std::function<bool()> hyperactiveTutorialRunning;  // empty: false
    // Starts the new-egg tutorial when its moment has come; true when it started.
    std::function<bool()> startNewEggTutorial;  // empty: false
    std::function<void()> checkSpecialEggDelayedQuestStatus;

    // ---- missions
    std::function<bool()> startMissionDialogOpen;   // empty: false
    std::function<bool()> chickHuntRunning;         // empty: false
    std::function<bool()> chickensGoBoomRunning;    // empty: false
    // A chicken of the chickens-go-boom mission went off: its count and the score.
    std::function<void()> chickensGoBoomRoast;

    // ---- daily quests
    std::function<bool()> hatchSpeedRewardActive;  // empty: false

    // ---- tasks, rooms, mutations
    std::function<void(bool)> setChickenProgress;
    std::function<void(int roomIndex)> refreshSleepingParticles;
    std::function<void()> checkLaboratorySpecialBlockedStatus;
    std::function<bool()> mutationManagerExists;  // empty: false
    // A mutation's effect (empty or unknown id: false).
    std::function<bool(int mutationId, MutationInfo& out)> getMutationData;
    std::function<float(int mutationId)> getMutationStress;  // empty: 0

    // ---- analytics
    std::function<void(int slotIndex, float price)> logSlotUpgrade;
    std::function<void(int slotIndex, int starLevel)> logUpgradeMilestone;
    std::function<void(const std::string& chickTitle, const std::string& slotIndex)> logChickenFallAsleep;
    std::function<void(const std::string& chickTitle, const std::string& slotIndex)> logChickenDeath;

    // ---- effects and sounds
    std::function<void(GameObject*)> transformBounce;
    std::function<void(const Template*, Vec3 position)> spawnParticles;
    // Fires a ready particle object at a position (the lay feathers).
    std::function<void(GameObject* particleObject, Vec3 position)> spawnPooledParticleObject;
    std::function<void()> flashScreen;
    std::function<void(bool quiet)> playChickenExplosionSfx;
    // A named sound event (empty names are skipped before the hook is asked).
    std::function<void(const std::string& soundEvent)> playSound;
    std::function<void(const std::string& clip, float volume, float pitch)> playGuiSound;
    // A floating text that grows from small to large over a nest.
    std::function<void(const Template*, GameObject* nest, const std::string& text)> showFloatingText;
    // The on-screen collect effect of a currency at a position.
    std::function<void(const std::string& particleTemplate, Vec3 position)> spawnCurrencyParticle;

    // ---- rewards
    std::function<void(std::shared_ptr<RewardItem>)> collectReward;
};

// The process-wide hooks.
FarmSeams& FarmHooks();
// Empties every hook (tests).
void ResetFarmSeams();

namespace farm_seam_detail {
void NoteMissing(const char* name);
}

// Calls a hook, or notes once in the development log that nobody installed it.
template <class Fn, class... A>
void CallFarm(const Fn& fn, const char* name, A&&... args) {
    if (fn) fn(std::forward<A>(args)...);
    else farm_seam_detail::NoteMissing(name);
}
// Calls a query hook, or answers `fallback`.
template <class R, class Fn, class... A>
R AskFarm(const Fn& fn, const char* name, R fallback, A&&... args) {
    if (fn) return fn(std::forward<A>(args)...);
    farm_seam_detail::NoteMissing(name);
    return fallback;
}

}  // namespace cw
