/*
 * Writes the player state to JSON, reads it back, and changes those parts of it that need a check
 * first. Two field lists drive both directions, so a field is written and read under the same
 * name. The setters and Register methods change the live object directly: negative saved indices
 * become 0 and an invalid room is refused, both with a log entry. Nothing here writes to disk.
 */
#include "core/state/game_state.h"

#include "engine/log.h"

namespace cw {

// The keys in their saved order (two lists: the record helpers take at most 64 fields).
#define CW_GAME_STATE_FIELDS_1                                                                               \
    gameVersion, firstTimePlaying, loadedOldSoundSettings, isTutorialEnabled, softMoneyAmount,               \
        hardMoneyAmount, prestigeMoneyAmount, statistics, prestigeTotalStatisticValueSet,                    \
        prestigeDialogVisitedAfter1stNotification, prestigeDialogVisitedAfter2ndNotification,                \
        cheatPrevention, wheelSpinsLeft, _spinwheelRefillStartTime, _spinwheelRefillDuration,                \
        isAdBoostEnabled, adBoostUsesLeft, _adBoostDuration, _adBoostStartTime,                              \
        _freeHardMoneyRefillStartTime, _freeHardMoneyDelay, _lastPlayTime, _lastPauseTime,                   \
        userHasCollectedTwitterReward, userHasCollectedSocialPageReward, userHasRatedApp, userAppRating,     \
        userAppRatingPressedLater, userAppRatingPressedNever, userAppRatingPopupCount,                       \
        _userAppRatingLastPopupTime, reachedAdBoost, reachedTasks, reachedShop, reachedPrestige,             \
        reachedNestUpgrades, reachedRoomBrowser, reachedUpgrades, reachedSpinwheel, reachedUpgradeBuyButton, \
        reachedRoomManager, reachedFirstRoomPurchase, upgradeBuyButtonEggPurchased, questItems,              \
        completedQuest
// The first list holds 45 fields and this one 46; their total of 91 would exceed the limit of 64.
// A new saved field must be added to one of the lists, or it lives in memory only and is back at
// its default after a restart.
#define CW_GAME_STATE_FIELDS_2                                                                               \
    startTutorialComplete, clickAllTutorialComplete, nestUpgradesTutorialComplete, upgradesTutorialComplete, \
        shopTutorialComplete, specialEggTutorialComplete, roomsTutorialComplete, tasksTutorialComplete,      \
        prestigeTutorialComplete, newEggTutorialComplete, kitchenUnlockedTutorial,                           \
        kitchenSpecialReadyTutorial, kitchenSpecialBlockedTutorial, goldenEggTutorialComplete,               \
        chickHuntTutorialComplete, adBoostTutorialComplete, chickenGoBoomTutorialComplete,                   \
        spinwheelTutorialComplete, sleepingChickensTutorialComplete, laboratoryUnlockedTutorialComplete,     \
        abilityTutorialHatchSpeedComplete, abilityTutorialProfitsComplete, abilityTutorialRelaxedComplete,   \
        abilityTutorialMassMutationComplete, improvedBarnTutorialComplete, upgradeBuyButtonTutorialComplete, \
        roomManagerTutorialComplete, notificationGiftD3, notificationGiftD7, notificationGiftD14,            \
        notificationGiftD30, notificationGiftD90, _notificationGiftsSetTime, notificationGiftsAreSet, rooms, \
        upgrades, taskSaveData, abilitySaveData, missionData, dailyQuestData, forceRecreateRoomsOnce,        \
        specialEggLastSpawnedIndex, lastMissionIndex, nestUpgradeMultiplierIndex, hasUsedDevCheat,           \
        lastLoginDayOfMonth

// The helper macros are given only a field's name, so they depend on the parameters here and in
// from_json being called j and r.
void to_json(Json& j, const GameState& r) {
    j = Json::object();
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(CW_JSON_PUT_, CW_GAME_STATE_FIELDS_1))
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(CW_JSON_PUT_, CW_GAME_STATE_FIELDS_2))
}

void from_json(const Json& j, GameState& r) {
    // Anything but an object leaves r exactly as it was, without a log entry or an exception. The
    // result is a default state only if the caller passed a fresh one.
    if (!j.is_object()) return;
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(CW_JSON_TAKE_, CW_GAME_STATE_FIELDS_1))
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(CW_JSON_TAKE_, CW_GAME_STATE_FIELDS_2))
}

void GameState::CheckMissionData() {
    // MissionData() may return null until this has run. A record that exists is kept, so repeated
    // calls lose no progress.
    if (!missionData) missionData = std::make_shared<MissionSaveData>();
}

void GameState::SetSpecialEggLastSpawnedIndex(int value) {
    // The field starts at -1, but this setter cannot bring that value back: passing -1 stores 0.
    if (value < 0) {
        Log::Warning("Tried to set < 0 value for SpecialEggLastSpawnedIndex");
        value = 0;
    }
    specialEggLastSpawnedIndex = value;
}

void GameState::SetLastMissionIndex(int value) {
    if (value < 0) {
        Log::Warning("Tried to set < 0 value for lastMissionIndex");
        value = 0;
    }
    lastMissionIndex = value;
}

void GameState::RegisterItemSlot(int roomIndex, int slotIndex) {
    RegisterItemSlot(std::make_shared<ItemSlot>(), roomIndex, slotIndex);
}

void GameState::RegisterItemSlot(std::shared_ptr<ItemSlot> s, int roomIndex, int slotIndex) {
    if (roomIndex < 0 || roomIndex >= static_cast<int>(rooms.size()) ||
        !rooms[static_cast<size_t>(roomIndex)]) {
        Log::Error("GameState.RegisterItemSlot: invalid roomIndex: " + std::to_string(roomIndex));
        return;
    }
    auto& slots = rooms[static_cast<size_t>(roomIndex)]->itemSlots;
    // Compares pointers, not contents: two separate empty nests are different, but one nest object
    // may not fill two positions of a room, where a change to one would show in both.
    for (const auto& existing : slots)
        if (existing == s) {
            Log::Warning("tried to register a chick that was already in inventory");
            return;
        }
    // With nine nests, slotIndex 4 replaces the fifth. Both 9 and 20 append at position 9, so the
    // nest does not always land at the index asked for.
    if (slotIndex >= 0 && slotIndex < static_cast<int>(slots.size())) {
        Log::Dev("setting slot");
        slots[static_cast<size_t>(slotIndex)] = std::move(s);
    } else {
        Log::Dev("adding slot");
        slots.push_back(std::move(s));
    }
}

void GameState::RegisterUpgradeItem(const UpgradeData* type, int addToSpecificIndex) {
    auto item = std::make_shared<UpgradeItem>(type);
    if (addToSpecificIndex >= 0) {
        // Growing the list fills the gap with null pointers: with 2 upgrades, index 5 resizes to 6
        // and leaves entries 2 to 4 null until they are registered, so readers of the list must
        // expect null.
        if (addToSpecificIndex >= static_cast<int>(upgrades.size()))
            upgrades.resize(static_cast<size_t>(addToSpecificIndex) + 1);
        upgrades[static_cast<size_t>(addToSpecificIndex)] = std::move(item);
    } else {
        upgrades.push_back(std::move(item));
    }
}

}  // namespace cw
