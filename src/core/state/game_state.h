#pragma once
// The whole saved player state: balances, statistics, progress and tutorial flags,
// timers, the rooms with their nests and chickens, the upgrade levels and the saved
// progress of tasks, abilities, missions and daily quests. One instance is live at a
// time, owned by the game controller and changed in place.
//
// Its JSON is one object whose keys are the field names below, in this order. Dates are
// stored as 64-bit binary dates, durations as 64-bit tick counts; the properties convert.
// Fields missing from a loaded document keep their defaults.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/money/money_value.h"
#include "core/state/farm_records.h"
#include "core/state/game_statistics.h"
#include "core/state/json_refs.h"
#include "core/state/progress_records.h"
#include "core/state/upgrade_item.h"
#include "platform/date_time.h"

namespace cw {

struct QuestData;  // a tutorial step (its record comes with the tutorial)

class GameState {
public:
    using DateTime = platform::DateTime;
    using TimeSpan = platform::TimeSpan;

    std::string gameVersion = "fresh";
    bool firstTimePlaying = true;
    bool loadedOldSoundSettings = false;
    bool isTutorialEnabled = false;
    MoneyValue softMoneyAmount{Currency::SOFT, 0};
    MoneyValue hardMoneyAmount{Currency::HARD, 0};
    MoneyValue prestigeMoneyAmount{Currency::PRESTIGE, 0};
    GameStatistics statistics;
    bool prestigeTotalStatisticValueSet = false;
    bool prestigeDialogVisitedAfter1stNotification = false;
    bool prestigeDialogVisitedAfter2ndNotification = false;
    CheatPreventionData cheatPrevention;
    int wheelSpinsLeft = 2;
    int64_t _spinwheelRefillStartTime = 0;
    int64_t _spinwheelRefillDuration = 0;
    bool isAdBoostEnabled = false;
    int adBoostUsesLeft = 0;
    int64_t _adBoostDuration = 0;
    int64_t _adBoostStartTime = 0;
    int64_t _freeHardMoneyRefillStartTime = 0;
    int64_t _freeHardMoneyDelay = 0;
    int64_t _lastPlayTime = 0;   // binary date, local
    int64_t _lastPauseTime = 0;  // binary date, UTC
    bool userHasCollectedTwitterReward = false;
    bool userHasCollectedSocialPageReward = false;
    bool userHasRatedApp = false;
    int userAppRating = 0;
    bool userAppRatingPressedLater = false;
    bool userAppRatingPressedNever = false;
    int userAppRatingPopupCount = 0;
    int64_t _userAppRatingLastPopupTime = 0;  // plain ticks
    // Progression milestones.
    bool reachedAdBoost = false;
    bool reachedTasks = false;
    bool reachedShop = false;
    bool reachedPrestige = false;
    bool reachedNestUpgrades = false;
    bool reachedRoomBrowser = false;
    bool reachedUpgrades = false;
    bool reachedSpinwheel = false;
    bool reachedUpgradeBuyButton = false;
    bool reachedRoomManager = false;
    bool reachedFirstRoomPurchase = false;
    bool upgradeBuyButtonEggPurchased = false;
    std::vector<AssetRef<QuestData>> questItems;  // the running tutorial quest line
    int completedQuest = 0;
    // Tutorial progress.
    bool startTutorialComplete = false;
    bool clickAllTutorialComplete = false;
    bool nestUpgradesTutorialComplete = false;
    bool upgradesTutorialComplete = false;
    bool shopTutorialComplete = false;
    bool specialEggTutorialComplete = false;
    bool roomsTutorialComplete = false;
    bool tasksTutorialComplete = false;
    bool prestigeTutorialComplete = false;
    bool newEggTutorialComplete = false;
    bool kitchenUnlockedTutorial = false;
    bool kitchenSpecialReadyTutorial = false;
    bool kitchenSpecialBlockedTutorial = false;
    bool goldenEggTutorialComplete = false;
    bool chickHuntTutorialComplete = false;
    bool adBoostTutorialComplete = false;
    bool chickenGoBoomTutorialComplete = false;
    bool spinwheelTutorialComplete = false;
    bool sleepingChickensTutorialComplete = false;
    bool laboratoryUnlockedTutorialComplete = false;
    bool abilityTutorialHatchSpeedComplete = false;
    bool abilityTutorialProfitsComplete = false;
    bool abilityTutorialRelaxedComplete = false;
    bool abilityTutorialMassMutationComplete = false;
    bool improvedBarnTutorialComplete = false;
    bool upgradeBuyButtonTutorialComplete = false;
    bool roomManagerTutorialComplete = false;
    // Notification gifts.
    bool notificationGiftD3 = false;
    bool notificationGiftD7 = false;
    bool notificationGiftD14 = false;
    bool notificationGiftD30 = false;
    bool notificationGiftD90 = false;
    int64_t _notificationGiftsSetTime = 0;
    bool notificationGiftsAreSet = false;
    // The farm and the saved progress of the subsystems ("none until set up": null).
    std::vector<std::shared_ptr<Room>> rooms;  // empty until created
    std::vector<std::shared_ptr<UpgradeItem>> upgrades;
    std::shared_ptr<TaskSaveData> taskSaveData;
    std::shared_ptr<AbilitySaveData> abilitySaveData;
    std::shared_ptr<MissionSaveData> missionData;
    std::shared_ptr<DailyQuestSaveData> dailyQuestData;
    bool forceRecreateRoomsOnce = true;
    int specialEggLastSpawnedIndex = -1;
    int lastMissionIndex = -1;
    int nestUpgradeMultiplierIndex = 0;  // 0, 1, 2: 1, 5 or 25 levels per press
    bool hasUsedDevCheat = false;
    int lastLoginDayOfMonth = -1;

    GameState() = default;
    // One state is live at a time; copies would share its rooms and nests.
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;
    GameState(GameState&&) = default;
    GameState& operator=(GameState&&) = default;

    // ---- time properties over the stored forms
    DateTime spinwheelRefillStartTime() const { return DateTime::FromBinary(_spinwheelRefillStartTime); }
    void SetSpinwheelRefillStartTime(const DateTime& t) { _spinwheelRefillStartTime = t.ToBinary(); }
    TimeSpan spinwheelRefillDuration() const { return TimeSpan(_spinwheelRefillDuration); }
    void SetSpinwheelRefillDuration(TimeSpan t) { _spinwheelRefillDuration = t.ticks; }
    TimeSpan adBoostDuration() const { return TimeSpan(_adBoostDuration); }
    void SetAdBoostDuration(TimeSpan t) { _adBoostDuration = t.ticks; }
    DateTime adBoostStartTime() const { return DateTime::FromBinary(_adBoostStartTime); }
    void SetAdBoostStartTime(const DateTime& t) { _adBoostStartTime = t.ToBinary(); }
    DateTime freeHardMoneyRefillStartTime() const {
        return DateTime::FromBinary(_freeHardMoneyRefillStartTime);
    }
    void SetFreeHardMoneyRefillStartTime(const DateTime& t) { _freeHardMoneyRefillStartTime = t.ToBinary(); }
    TimeSpan freeHardMoneyDelay() const { return TimeSpan(_freeHardMoneyDelay); }
    void SetFreeHardMoneyDelay(TimeSpan t) { _freeHardMoneyDelay = t.ticks; }
    // Local time of the last save (a local date comes back as the same instant in
    // whatever zone it is read).
    DateTime lastPlayTime() const { return DateTime::FromBinary(_lastPlayTime); }
    void SetLastPlayTime(const DateTime& t) { _lastPlayTime = t.ToBinary(); }
    // UTC time of the last save.
    DateTime LastPauseTime() const { return DateTime::FromBinary(_lastPauseTime); }
    void SetLastPauseTime(const DateTime& t) { _lastPauseTime = t.ToBinary(); }
    // Stored as plain ticks; read back as a date of unspecified kind.
    DateTime userAppRatingLastPopupTime() const {
        return DateTime(_userAppRatingLastPopupTime, platform::DateTimeKind::Unspecified);
    }
    void SetUserAppRatingLastPopupTime(const DateTime& t) { _userAppRatingLastPopupTime = t.ticks; }
    DateTime NotificationGiftSetTime() const { return DateTime::FromBinary(_notificationGiftsSetTime); }
    void SetNotificationGiftSetTime(const DateTime& t) { _notificationGiftsSetTime = t.ToBinary(); }

    // ---- the subsystems' saved progress
    const std::shared_ptr<TaskSaveData>& GetTaskSaveData() const { return taskSaveData; }
    void SetTaskSaveData(std::shared_ptr<TaskSaveData> d) { taskSaveData = std::move(d); }
    const std::shared_ptr<AbilitySaveData>& GetAbilitySaveData() const { return abilitySaveData; }
    void SetAbilitySaveData(std::shared_ptr<AbilitySaveData> d) { abilitySaveData = std::move(d); }
    const std::shared_ptr<DailyQuestSaveData>& GetDailyQuestSaveData() const { return dailyQuestData; }
    void SetDailyQuestSaveData(std::shared_ptr<DailyQuestSaveData> d) { dailyQuestData = std::move(d); }
    const std::shared_ptr<MissionSaveData>& MissionData() const { return missionData; }
    // Gives the state a mission record when it has none.
    void CheckMissionData();

    // ---- indices that must not go below 0 (stored as 0, with a warning)
    int SpecialEggLastSpawnedIndex() const { return specialEggLastSpawnedIndex; }
    void SetSpecialEggLastSpawnedIndex(int value);
    int LastMissionIndex() const { return lastMissionIndex; }
    void SetLastMissionIndex(int value);
    int NestUpgradeMultiplierIndex() const { return nestUpgradeMultiplierIndex; }
    void SetNestUpgradeMultiplierIndex(int value) { nestUpgradeMultiplierIndex = value; }

    // ---- registration
    // A new empty nest at the position (see below).
    void RegisterItemSlot(int roomIndex, int slotIndex);
    // Puts the nest at slotIndex of the room (replacing the nest there), or appends it when
    // slotIndex is outside the room's list. A nest already in the list is left alone.
    void RegisterItemSlot(std::shared_ptr<ItemSlot> s, int roomIndex, int slotIndex);
    // A new level-0 upgrade of the type, appended, or replacing the entry at
    // addToSpecificIndex when that is 0 or more.
    void RegisterUpgradeItem(const UpgradeData* type, int addToSpecificIndex = -1);
};

void to_json(Json& j, const GameState& s);
void from_json(const Json& j, GameState& s);

}  // namespace cw
