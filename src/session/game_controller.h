#pragma once
// GameController: the one controller of a play session. It decides at start-up whether
// to load the saved game, make a new one or take over the state carried across a prestige
// reset; repairs old saves; binds saved chickens and upgrades to the content; runs the
// main loop that drives the periodic checks of the other subsystems; saves every 15 s
// and when the app is paused or quit; and holds the three balances, through which every
// purchase and reward passes.
//
// The other subsystems reach it as the GameSession it provides on the engine; it tells
// them what happens through events (core/game/game_events.h), asks them through the
// services of core/game/game_services.h, and drives the engine's scheduler on its
// main-loop tick.
#include <memory>
#include <string>
#include <vector>

#include "core/content/item_database.h"
#include "core/game/sellable_item.h"
#include "core/money/currency.h"
#include "core/money/money_value.h"
#include "core/state/app_settings.h"
#include "core/state/farm_records.h"
#include "core/state/game_state.h"
#include "economy/economy_context.h"
#include "economy/game_economy.h"
#include "economy/game_session.h"
#include "engine/engine.h"
#include "engine/scheduler.h"
#include "platform/date_time.h"

namespace cw {

struct DeveloperSettings {
    bool OFFLINEMODE = false;  // the game acts as if there were no internet
};

class GameController : public SingletonComponent<GameController>, public EconomyContext, public GameSession {
public:
    enum class ControlState : int { START_SESSION = 0, LOAD_PRESTIGE = 1 };

    GameController();
    ~GameController() override;

    // ---- designer fields (set by the scene before the controller wakes)
    std::string gameVersion;
    std::string gameStateFileName = "cluckwerk";
    DeveloperSettings developerSettings;
    int userIsDeveloperCounter = 0;
    // itemDatabase, economy, appSettings, gameState, slotIndex and
    // softCurrencyEarnedSinceLastPlay come from GameSession.
    CurrencyData SOFT_CURRENCY, HARD_CURRENCY, PRESTIGE_CURRENCY;
    float spinwheelSpinsRefillDelayMinutes = 10;
    int spinwheelSpinsMax = 2;
    std::string notificationGiftIcon = "notification_gift";
    // Room icon by room index (barn, kitchen, laboratory, improved barn, ...).
    std::vector<std::string> roomIcons{"room_barn",    "room_kitchen",    "room_laboratory", "room_fine_barn",
                                       "room_kitchen", "room_laboratory", "room_fine_barn"};
    float rateAppPopupSessionMinutesRequired = 3;
    float rateAppPopupFrequencyMinutes = 30;
    // Developer switch: saves keep the stored play and pause times (for date tests).
    bool debugDates = false;

    // ---- run-time fields
    platform::DateTime stateLoadTime;
    float adBoostRefillHours = 3;
    int adBoostUsesMax = 8;
    float adBoostHoursAddedOnUse = 3;
    float rateAppPopupLifetimeMinutesRequired = 15;
    int notificationGiftDay = -1;
    float calculatedProfitBoost = 1, calculatedTapBoost = 1, calculatedStressBoost = 1,
          calculatedEnergyBoost = 1;
    float CalculatedProfitBoost() const override { return calculatedProfitBoost; }
    float CalculatedTapBoost() const override { return calculatedTapBoost; }
    float CalculatedStressBoost() const override { return calculatedStressBoost; }
    float CalculatedEnergyBoost() const override { return calculatedEnergyBoost; }

    int RoomIndex() const override { return roomIndex_; }
    // Also sets currentRoomLevel to that room's level.
    void SetRoomIndex(int index) override;

    // ---- class-wide values (they survive the reload of the play scene)
    static inline ControlState controlState = ControlState::START_SESSION;
    static inline std::shared_ptr<GameState> beforePrestigeState;
    static inline bool firstPlaySession = false;
    static inline bool firstPlaySessionToday = false;
    static inline int currentRoomLevel = 1;
    static inline bool pauseTimers = false;
    static inline int languageIndex = 0;
    static inline bool showedPrestigeNotificationThisSession = false;
    static inline bool cancelledAdBoostAlready = false;
    // Set by the play scene when the content could not be loaded; main reports these.
    static inline bool startupFailed = false;
    static inline std::vector<std::string> startupErrors;
    // --away: the next save loaded is aged by this many seconds (then it is cleared).
    static inline double ageNextLoadedSaveSeconds = 0;
    // Back to a first launch in this process (tests).
    static void ResetClassValues();

    static constexpr double kMainLoopInterval = 0.34;
    static constexpr double kSaveInterval = 15;

    // ---- currencies and balances
    const CurrencyData& GetCurrency(Currency c) const;
    void AddMoney(const MoneyValue& val) override;
    void RemoveMoney(const MoneyValue& val) override;
    bool CanAfford(const MoneyValue& price) const override;
    // The balance objects themselves.
    MoneyValue& GetSoftMoneyAmount();
    MoneyValue& GetHardMoneyAmount();
    MoneyValue& GetPrestigeMoneyAmount();

    // ---- selling
    // Sells one egg or roast; returns the coins added.
    float OnSoldItem(const SellableItem* item) override;
    // The shared result object: valid until the next call.
    MoneyValue& CalculateItemValue(const SellableItem* item) override;
    void SellEggPileQuietly();

    // ---- persistence
    // Writes the state; false (and logged) when it could not be written.
    bool SaveGameState();
    std::shared_ptr<GameState> LoadGameState();
    Routine GameStateSaveTimer(float saveDelay);
    void OnExitGame();

    // ---- rooms and content
    std::vector<std::shared_ptr<Room>>* GetRooms();
    Room* GetRoom(int index) override;
    Room* GetCurrentRoom() override;
    int GetCurrentRoomLevel();
    ItemSlot* GetcurrentSlot() override;
    int HowManyRoomsAreUnlocked();
    const ChickData* GetChickData(int index) const override;
    const std::vector<ChickData>& GetAvailableChicks() const override;
    const UpgradeData* GetUpgradeData(int index) const;
    std::vector<std::shared_ptr<UpgradeItem>>& GetAvailableUpgrades() override;
    std::string FindRoomIcon(int roomId) const;
    // The seven rooms of a new farm.
    static std::vector<std::shared_ptr<Room>> CreateHardCodedRooms();

    // ---- buying a chicken
    void OnSpawnChickItem(const ChickData* type, int roomIndex, int slotIndex) override;
    void OnSpawnChickItem(int itemIndex, int roomIndex, int slotIndex);

    // ---- tap cooldown
    using GameSession::StartTabCooldown;
    void StartTabCooldown(float cooldownTime) override;
    bool uiTabsOnCooldown() const override { return uiTabsOnCooldown_; }
    int tapsSinceLastCooldown() const { return tapsSinceLastCooldown_; }

    void PauseTimers(bool pause) { pauseTimers = pause; }

    // ---- checks
    bool IsOnline() override;
    bool IsPrestigeLoad() const override { return controlState == ControlState::LOAD_PRESTIGE; }
    bool IsFirstPlaySession() const override { return firstPlaySession; }
    RoutineHandle StartSessionRoutine(Routine routine) override { return StartRoutine(std::move(routine)); }
    bool IsDeveloper() const { return userIsDeveloperCounter > 20; }
    bool IsSessionTimeOverSpecifiedNumberOfMinutes(float minutes) const;
    bool CheckIsThisFirstSessionOfTheDay();
    bool HasPlayerDoneAPrestigeResetAtLeastOnce() const;
    void SetTargetFrameRate();
    void CheckSleepingTutorialStatus();
    bool isPaused() const { return isPaused_; }
    bool startMethodIsComplete() const { return startMethodIsComplete_; }
    bool continueGameHappened() const { return continueGameHappened_; }

    // ---- start-up steps (public for the prestige reset and tests)
    void OnSessionStarted();
    void OnPrestigeLoaded();
    std::shared_ptr<GameState> InitNewGameState();
    void StartNewGame();
    void ContinueGame();
    void NewRoomsCheck();
    // Every room's icon from roomIcons, its prices from the economy, profit factor 1.
    void RefreshRooms();
    void SetupChickData();
    // Missing rooms or nests inside the lists (a damaged save) become fresh empty ones.
    void RepairRoomRecords();
    void ValidateOldPlayerSpinwheelUnlockedData();
    void ReturnToGameChecks(bool wasGamePaused);
    // Play-time statistics, every main-loop tick.
    void ProcessGameStatistics(float timePassedInSeconds);

    // ---- upgrades and boosts
    void SetupUpgradeData();
    void ValidateUpgradeItems();
    void RecalculateBoosts() override;

    // ---- the economy's view of the game
    bool HasState() const override { return static_cast<bool>(gameState); }
    float SoftMoneyEarnedSinceLastPrestige() const override;
    float LifetimeSoftMoneyEarned() const override;
    float LifetimePrestigeMoneyEarned() const override;
    float PrestigeBalance() const override;
    int PrestigeResetsUsed() const override;
    bool ReachedRoomBrowser() const override;
    bool IsAdBoostEnabled() const override;
    int UnlockedRoomCount() const override;
    const Room* GetRoom(int roomIndex) const override;
    float NestGoldenEggChance(const ItemSlot& slot) const override;
    const ChickData* ChickenInSlot(const ItemSlot& slot) const override;
    bool HasPlayView() const override;
    void CollectEggPileNow() override;
    float MissionPileValue(MissionPile pile) const override;
    void RemoveMissionPile(MissionPile pile) override;
    std::string CurrentMissionIcon() const override;
    std::shared_ptr<RewardItem> RandomAbilityReward(int howMany) override;

    // ---- lifecycle
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

private:
    Routine ProcessUpdate();
    Routine TabCooldown(float cooldownTime);
    void ScheduleOwnChecks();
    void SaveAppSettings();
    bool EnsureRooms(const char* missingText, const char* emptyText);

    int roomIndex_ = 0;
    MoneyValue tmpVal_{Currency::SOFT, 0};
    bool uiTabsOnCooldown_ = false;
    int tapsSinceLastCooldown_ = 0;
    float tabCooldownLeft_ = 0;
    RoutineHandle tabCooldownRoutine_;
    bool startMethodIsComplete_ = false;
    bool processUpdateRunning_ = false;
    bool continueGameHappened_ = false;
    bool isPaused_ = false;
    ScheduledTask sleepingTutorialCheck_, statisticsTick_;
};

}  // namespace cw
