/*
 * Runs a play session: it owns the way a game state is loaded, started, repaired, ticked and
 * saved, and it moves money in and out of it. Awake() must settle the state first (loaded, new or
 * carried over a prestige reset), because the room, upgrade and chicken set-up that follows works
 * on it. Start() then runs the launch checks and begins the main loop, while a second routine
 * saves at intervals. Other parts are told through events or reached as services, which may be
 * absent.
 */
#include "session/game_controller.h"

#include <cmath>
#include <deque>
#include <exception>

#include "core/game/game_events.h"
#include "core/game/game_services.h"
#include "core/game/main_loop.h"
#include "core/game/session_flags.h"
#include "core/save/game_state_serializer.h"
#include "core/state/content_binding.h"
#include "economy/boost_rules.h"
#include "engine/events.h"
#include "engine/log.h"
#include "session/saved_dates.h"

namespace cw {

using platform::DateTime;
using platform::TimeSpan;

namespace {

struct HardCodedRoom {
    const char* title;
    int level;
    Room::RoomType type;
};
// The position is the room's index. NewRoomsCheck() spells out the same titles, types and levels
// by index, so a change here has to be made there too, or the rooms are relabelled at the next
// start.
constexpr HardCodedRoom kRooms[] = {
    {"Barn", 1, Room::RoomType::BARN},
    {"Kitchen", 1, Room::RoomType::KITCHEN},
    {"Laboratory", 1, Room::RoomType::LABORATORY},
    {"Fine Barn", 2, Room::RoomType::BARN},
    {"Fine Kitchen", 2, Room::RoomType::KITCHEN},
    {"Fine Lab", 2, Room::RoomType::LABORATORY},
    {"Superior Barn", 3, Room::RoomType::BARN},
};

// Room icons are referenced by the saved rooms, which outlive a controller (a prestige
// reset carries them across the reload); the names are kept for the whole process.
const std::string* InternRoomIcon(const std::string& name) {
    // A deque leaves its elements in place when it grows at the end, so the pointers handed out
    // stay valid. A vector would move the strings.
    static std::deque<std::string> names;
    for (const auto& n : names)
        if (n == name) return &n;
    names.push_back(name);
    return &names.back();
}

const char* CurrencyName(Currency c) {
    switch (c) {
        case Currency::SOFT:
            return "SOFT";
        case Currency::HARD:
            return "HARD";
        case Currency::PRESTIGE:
            return "PRESTIGE";
    }
    return "UNKNOWN";
}

}  // namespace

GameController::GameController() = default;
GameController::~GameController() = default;

void GameController::ResetClassValues() {
    // Leads the next Awake() into an ordinary session start. The state held for a prestige reset
    // is dropped below, so the two must be reset together.
    controlState = ControlState::START_SESSION;
    beforePrestigeState.reset();
    firstPlaySession = false;
    firstPlaySessionToday = false;
    currentRoomLevel = 1;
    pauseTimers = false;
    languageIndex = 0;
    showedPrestigeNotificationThisSession = false;
    cancelledAdBoostAlready = false;
    startupFailed = false;
    startupErrors.clear();
    ageNextLoadedSaveSeconds = 0;
}

// ---------------------------------------------------------------- start-up

void GameController::Awake() {
    // The newest controller wins: an older one is destroyed and this one takes its place.
    if (Instance && Instance != this) {
        Log::Warning("GameController: another controller was registered; destroying it.");
        Destroy(Instance->gameObjectPtr());
    }
    Instance = this;
    Engine::Current().ProvideService<GameSession>(*this);
    economy.SetContext(this);
    ContentBinding::database = itemDatabase.get();
    // Set once and then kept for later controllers. The function therefore looks up Instance at
    // each call; a captured this could point to a controller that is gone.
    if (!Room::priceCalculator)
        Room::priceCalculator = [](Room& room) {
            GameController* gc = GameController::Instance;
            if (!gc) {
                Log::Info(
                    "Room.UpdateRoomPrice: GameController.Instance is null || "
                    "GameController.Instance.economy is "
                    "null. Should not happen.");
                room.softPrice = MoneyValue(Currency::SOFT, 99999);
                room.hardPrice = MoneyValue(Currency::HARD, 99999);
                return;
            }
            room.softPrice = gc->economy.CalculateRoomPriceSoft(room.roomIndex);
            room.hardPrice = gc->economy.CalculateRoomPriceHard(room.roomIndex);
        };

    Log::Info("GameController created.");
    Engine::Current().keepScreenAwake = true;

    // Must come before the state is chosen: InitNewGameState() changes the frame rate in these
    // settings and saves the whole record.
    appSettings = ConfigManager::LoadAppSettings();

    if (controlState == ControlState::LOAD_PRESTIGE)
        OnPrestigeLoaded();
    else
        OnSessionStarted();

    ValidateOldPlayerSpinwheelUnlockedData();
    SetTargetFrameRate();
    NewRoomsCheck();

    bool recreated = false;
    if (gameState->forceRecreateRoomsOnce) {
        Log::Info("GameController: re-creating the rooms once.");
        gameState->rooms = CreateHardCodedRooms();
        gameState->forceRecreateRoomsOnce = false;
        recreated = true;
    }
    // Read before EnsureRooms() fills the list; afterwards an empty save could no longer be told
    // from a full one.
    if (gameState->rooms.empty()) recreated = true;
    EnsureRooms("GameController: room list missing. Recreating rooms...",
                "GameController: room list empty. Recreating rooms...");
    RepairRoomRecords();
    // Rooms made after the check get their icons and prices too.
    if (recreated) RefreshRooms();

    const int roomCount = static_cast<int>(gameState->rooms.size());
    gameState->CheckMissionData();
    // Ties the saved upgrades to their database types and then works out the boosts, so it needs
    // the state in place.
    SetupUpgradeData();
    SetupChickData();
    StartTabCooldown();

    Log::Info(Str("GameController: timed saves every ", kSaveInterval, " sec."));
    StartRoutine(GameStateSaveTimer(static_cast<float>(kSaveInterval)));

    Publish(GameSoundsDamped{false});
    // Published after the repairs and set-up, so listeners find complete rooms, upgrades and
    // chickens.
    Publish(SessionLoaded{roomCount});
    CheckIsThisFirstSessionOfTheDay();
}

void GameController::OnSessionStarted() {
    gameState = LoadGameState();
    // Null covers both no save and a save that failed to load, since LoadGameState() turns an
    // exception into null. Either way a new game begins.
    if (!gameState) {
        Log::Info("- did not find saved gamestate, starting a new gamestate");
        gameState = InitNewGameState();
    }
    // The session time is part of the saved state, so the last session's value has to be cleared.
    gameState->statistics.SetSessionPlayTime(TimeSpan::Zero());
    gameState->statistics.playSessionCount += 1;

    if (gameState->firstTimePlaying) {
        Log::Info("firstTimePlaying is true");
        StartNewGame();
    } else if (gameState->startTutorialComplete) {
        Log::Info("firstTimePlaying is false");
        Publish(SleepingChickensCheckDue{false});
        ContinueGame();
    } else {
        // A save whose first tutorial was not finished is given up, and the player starts over
        // with a new state.
        Log::Warning(
            "Starting a completely new GameState due to startTutorialComplete being false when starting 2nd "
            "play "
            "session.");
        gameState = InitNewGameState();
        // The replacement counts as this session's state too.
        gameState->statistics.SetSessionPlayTime(TimeSpan::Zero());
        gameState->statistics.playSessionCount += 1;
        StartNewGame();
    }
}

void GameController::OnPrestigeLoaded() {
    if (!beforePrestigeState) {
        Log::Error(
            "GameController.OnPrestigeLoaded: no state was carried across the reset. Starting a session.");
        // Without a carried state this is an ordinary start, and controlState must say so before
        // OnSessionStarted() runs.
        controlState = ControlState::START_SESSION;
        OnSessionStarted();
        return;
    }
    // The state carries over whole. What follows puts back the soft money, the counters since the
    // last prestige, the dialog marks and the rooms; lifetime statistics are left as they are.
    gameState = beforePrestigeState;
    // Lets go of the carried state, so that a later load can't take it up again.
    beforePrestigeState.reset();

    gameState->softMoneyAmount = MoneyValue(Currency::SOFT, economy.startMoneyAmountSoft);
    Publish(CurrencyGained{Currency::SOFT, economy.startMoneyAmountSoft, "SoftStartingAmount"});
    gameState->statistics.softMoneyEarnedSinceLastPrestige = 0;
    gameState->statistics.devSoftMoneyAddedSinceLastPrestige = 0;
    gameState->prestigeDialogVisitedAfter1stNotification = false;
    gameState->prestigeDialogVisitedAfter2ndNotification = false;
    gameState->rooms = CreateHardCodedRooms();

    Publish(GameSetUp{gameState.get(), itemDatabase.get(), true});
    Publish(DailyQuestsSetUp{false});

    appSettings = ConfigManager::LoadAppSettings();
    SessionFlags::Get().PRESTIGE_HAPPENED_DURING_THIS_SESSION = true;
}

std::shared_ptr<GameState> GameController::InitNewGameState() {
    // Building a new state also changes the controller: it marks the first play session and puts
    // the saved frame rate back to the default.
    auto state = std::make_shared<GameState>();
    state->softMoneyAmount = MoneyValue(Currency::SOFT, economy.startMoneyAmountSoft);
    Publish(CurrencyGained{Currency::SOFT, economy.startMoneyAmountSoft, "SoftCurrencyStartingAmount"});
    state->statistics.lifetimeSoftMoneyEarned = economy.startMoneyAmountSoft;
    if (itemDatabase)
        for (const auto& type : itemDatabase->upgradeTypes) state->RegisterUpgradeItem(&type);
    state->firstTimePlaying = true;
    firstPlaySession = true;
    appSettings.targetFrameRate = AppSettings::DEFAULT_FRAME_RATE;
    SaveAppSettings();
    state->rooms = CreateHardCodedRooms();
    return state;
}

void GameController::StartNewGame() {
    Log::Info("- start new game");
    // The last argument tells listeners that this is a fresh start; ContinueGame() sends false.
    Publish(GameSetUp{gameState.get(), itemDatabase.get(), true});
    if (Tutorials* tutorials = FindGameService<Tutorials>()) {
        tutorials->StartFirstTutorial();
    } else {
        // Without tutorials in the scene there is no first tutorial to finish; a later
        // session must not throw the game away for it.
        gameState->startTutorialComplete = true;
    }
    // Cleared after the set-up event, so listeners still see a first-time state. From the next
    // launch on, startTutorialComplete decides whether the save is continued.
    gameState->firstTimePlaying = false;
}

void GameController::ContinueGame() {
    // Start() passes this on to the daily quests, so they can tell a continued game from a new or
    // prestige one.
    continueGameHappened_ = true;
    Publish(GameSetUp{gameState.get(), itemDatabase.get(), false});
}

void GameController::ValidateOldPlayerSpinwheelUnlockedData() {
    if (!gameState) return;
    // Catches saves with more than 15 minutes of play that lack the mark; at exactly 15 minutes
    // nothing changes. The tutorial is marked as done too, so these players don't get it.
    if (!gameState->reachedSpinwheel && gameState->statistics.lifetimePlayTime().TotalMinutes() > 15) {
        gameState->reachedSpinwheel = true;
        gameState->spinwheelTutorialComplete = true;
        Log::Warning(
            "ValidateOldPlayerSpinwheelUnlockedData: reachedSpinwheel and spinwheelTutorialComplete set to "
            "true.");
    }
}

void GameController::Start() {
    Publish(SessionStarting{});
    // False means a launch and not a return from a pause, so the gift check goes out without a
    // test of the time away.
    ReturnToGameChecks(false);

    // Runs once per save. The lifetime total takes the present balance as its starting value, so a
    // balance of 12 gives a total of 12, and the flag keeps later starts from overwriting it.
    if (!gameState->prestigeTotalStatisticValueSet) {
        gameState->statistics.lifeTimePrestigeMoneyEarned = gameState->prestigeMoneyAmount.amount;
        gameState->prestigeTotalStatisticValueSet = true;
    }
    Publish(DailyQuestsSetUp{continueGameHappened_});

    // Before the room manager has been reached no room may hold one, so each goes back to the -1
    // that new rooms start with.
    if (!gameState->reachedRoomManager)
        for (auto& room : gameState->rooms)
            if (room) room->roomManagerIndex = -1;

    // Set before the routine starts, since ProcessUpdate() skips the scheduler on each pass until
    // this is true.
    startMethodIsComplete_ = true;
    StartRoutine(ProcessUpdate());
    Publish(SessionStarted{});
}

// ---------------------------------------------------------------- old saves and rooms

std::vector<std::shared_ptr<Room>> GameController::CreateHardCodedRooms() {
    std::vector<std::shared_ptr<Room>> rooms;
    rooms.reserve(std::size(kRooms));
    for (int i = 0; i < static_cast<int>(std::size(kRooms)); ++i) {
        // The index doubles as roomIndex, from which the economy works out the prices. Icons are
        // not set here; RefreshRooms() adds them.
        const auto& def = kRooms[i];
        auto room = std::make_shared<Room>(def.title, i, def.level);
        room->roomType = def.type;
        room->isKitchen = def.type == Room::RoomType::KITCHEN;
        room->isLaboratory = def.type == Room::RoomType::LABORATORY;
        // A new game starts with the first room open and the other six locked.
        room->unlocked = i == 0;
        room->profitFactor = 1;
        room->roomManagerIndex = -1;
        rooms.push_back(std::move(room));
    }
    return rooms;
}

bool GameController::EnsureRooms(const char* missingText, const char* emptyText) {
    if (!gameState) return false;
    // A save keeps no difference between a missing and an empty list.
    (void)missingText;
    // After this the list has at least one room. True therefore means that rooms exist, whether
    // they were loaded or have just been made.
    if (gameState->rooms.empty()) {
        Log::Error(emptyText);
        gameState->rooms = CreateHardCodedRooms();
    }
    return true;
}

void GameController::RepairRoomRecords() {
    if (!gameState) return;
    // Supplies the replacements by index, so a gap at index 2 becomes a Laboratory again. Beyond
    // the table a plain level 1 room fills the gap. When this method ends no room or nest in the
    // list is null, and callers such as NewRoomsCheck() use them without a test.
    auto fresh = CreateHardCodedRooms();
    auto& rooms = gameState->rooms;
    for (size_t i = 0; i < rooms.size(); ++i) {
        if (!rooms[i]) {
            Log::Error(
                Str("GameController: room ", i, " is missing from the save. Making it a new locked room."));
            rooms[i] = i < fresh.size() ? fresh[i] : std::make_shared<Room>("Room", static_cast<int>(i), 1);
        }
        for (auto& slot : rooms[i]->itemSlots)
            if (!slot) {
                Log::Error(
                    Str("GameController: a nest of room ", i, " is missing from the save. Making it empty."));
                slot = std::make_shared<ItemSlot>();
            }
    }
}

void GameController::NewRoomsCheck() {
    if (!gameState) return;
    auto& rooms = gameState->rooms;
    // Has to run first, because both helpers below use rooms[i] without a null test.
    RepairRoomRecords();
    auto is = [&](size_t i, Room::RoomType type, const char* title, int level) {
        const Room& r = *rooms[i];
        return r.roomType == type && r.title == title && r.roomLevel == level;
    };
    // Relabels the room in place: nests, unlock state and the rest stay, so the player loses
    // nothing that was put into it.
    auto make = [&](size_t i, Room::RoomType type, const char* title, int level, const char* message) {
        Room& r = *rooms[i];
        r.title = title;
        r.roomType = type;
        r.roomLevel = level;
        r.isKitchen = type == Room::RoomType::KITCHEN;
        r.isLaboratory = type == Room::RoomType::LABORATORY;
        Log::Dev(message);
    };
    using T = Room::RoomType;
    // Each step tests the size first, so a shorter list is accepted as it is; missing rooms are
    // not added here.
    if (rooms.size() > 0 && !is(0, T::BARN, "Barn", 1))
        make(0, T::BARN, "Barn", 1, "GameController.NewRoomsCheck: Updated Farmhouse into a Barn!");
    // Kitchens are also tested for their flag, so one with the right title, type and level but
    // isKitchen unset is still put right.
    if (rooms.size() > 1 && !(is(1, T::KITCHEN, "Kitchen", 1) && rooms[1]->isKitchen))
        make(1, T::KITCHEN, "Kitchen", 1,
             "GameController.NewRoomsCheck: Updated Farmhouse 2 into a kitchen!");
    if (rooms.size() > 2 && !is(2, T::LABORATORY, "Laboratory", 1))
        make(2, T::LABORATORY, "Laboratory", 1,
             "GameController.NewRoomsCheck: Updated Farmhouse 3 into a laboratory!");
    if (rooms.size() > 3 && !is(3, T::BARN, "Fine Barn", 2))
        make(3, T::BARN, "Fine Barn", 2,
             "GameController.NewRoomsCheck: Updated room index 3 into a Fine Barn!");
    if (rooms.size() > 4 && !(is(4, T::KITCHEN, "Fine Kitchen", 2) && rooms[4]->isKitchen))
        make(4, T::KITCHEN, "Fine Kitchen", 2,
             "GameController.NewRoomsCheck: Updated room index 4 into a Fine Kitchen!");
    if (rooms.size() > 5 && !is(5, T::LABORATORY, "Fine Lab", 2))
        make(5, T::LABORATORY, "Fine Lab", 2,
             "GameController.NewRoomsCheck: Updated room index 5 into a Fine Lab!");
    if (rooms.size() > 6 && !is(6, T::BARN, "Superior Barn", 3))
        make(6, T::BARN, "Superior Barn", 3,
             "GameController.NewRoomsCheck: Updated room index 6 into a Superior Barn!");

    RefreshRooms();
}

void GameController::RefreshRooms() {
    if (!gameState) return;
    auto& rooms = gameState->rooms;
    for (size_t i = 0; i < rooms.size(); ++i) {
        if (!rooms[i]) continue;
        Room& r = *rooms[i];
        // Rooms past the end of roomIcons keep the icon they have. The asset id is the base plus
        // the index, so room 2 gets the base plus 2.
        if (i < roomIcons.size())
            r.icon = AssetRef<std::string>(InternRoomIcon(roomIcons[i]),
                                           kRoomIconAssetIdBase + static_cast<int>(i));
        r.softPrice = economy.CalculateRoomPriceSoft(r.roomIndex);
        r.hardPrice = economy.CalculateRoomPriceHard(r.roomIndex);
        // The profit factor is put back to 1 on each refresh, whatever the save held.
        r.profitFactor = 1;
    }
}

void GameController::SetupChickData() {
    if (!gameState || !itemDatabase) return;
    for (auto& room : gameState->rooms) {
        if (!room) continue;
        for (auto& slot : room->itemSlots) {
            if (!slot || !slot->item()) continue;
            ChickItem& chick = *slot->item();
            // A saved chicken knows its type by index, and this looks up the database entry for
            // it. A chicken with a bad index is logged and stays in its nest, where
            // ChickenInSlot() may then answer null.
            if (!chick.SetTypeFromDB(*itemDatabase))
                Log::Error(Str("GameController.SetupChickData: chicken with invalid chickDataIndex: ",
                               chick.chickDataIndex));
        }
    }
}

// ---------------------------------------------------------------- main loop

Routine GameController::ProcessUpdate() {
    // One loop per controller: a second one would tick the scheduler twice per interval, so it
    // ends at once.
    if (processUpdateRunning_) {
        Log::Warning("GameController.ProcessUpdate is already running.");
        co_return;
    }
    processUpdateRunning_ = true;
    // The engine's scheduler holds the rota (core/game/main_loop.h); each session
    // counts its beats from the start.
    Scheduler& scheduler = Engine::Current().GetService<Scheduler>();
    scheduler.Restart();
    ScheduleOwnChecks();
    while (true) {
        if (startMethodIsComplete_) {
            // The catch sits inside the loop, so an exception costs the rest of that tick and the
            // next one still runs.
            try {
                scheduler.Tick();
            } catch (const std::exception& e) {
                Log::Error(Str("GameController.ProcessUpdate ERROR. Stacktrace: ", e.what()));
            }
        }
        co_await Wait::Seconds(kMainLoopInterval);
    }
}

void GameController::ScheduleOwnChecks() {
    // Both functions capture this, so they must not be run after the controller is gone. The
    // values returned by the scheduling calls are kept in members.
    sleepingTutorialCheck_ =
        ScheduleOnMainLoop("SleepingChickensTutorial", MainLoop::SLEEPING_CHICKENS_TUTORIAL,
                           [this] { CheckSleepingTutorialStatus(); });
    statisticsTick_ = ScheduleOnMainLoop("PlayStatistics", MainLoop::PLAY_STATISTICS, [this] {
        ProcessGameStatistics(static_cast<float>(kMainLoopInterval));
    });
}

void GameController::ProcessGameStatistics(float seconds) {
    if (!gameState) return;
    auto& st = gameState->statistics;
    // Adds the interval it is given instead of reading a clock, so both sums count time in which
    // the loop ran and not time spent away.
    const TimeSpan add = TimeSpan::FromSeconds(seconds);
    st.SetLifetimePlayTime(st.lifetimePlayTime() + add);
    st.SetSessionPlayTime(st.sessionPlayTime() + add);
}

void GameController::CheckSleepingTutorialStatus() {
    if (!gameState || gameState->sleepingChickensTutorialComplete) return;
    const FarmFloor* floor = FindGameService<FarmFloor>();
    // Waits until the play view is on top, so the tutorial does not start over another screen. The
    // check comes round again on the main loop.
    if (!floor || !floor->PlayViewOnTop()) return;
    // The first room alone is searched; chickens asleep in other rooms do not start the tutorial.
    Room* room = GetRoom(0);
    if (!room) return;
    bool sleeping = false;
    for (auto& slot : room->itemSlots)
        if (slot && slot->item() && slot->item()->state.sleeping) sleeping = true;
    if (!sleeping) return;
    if (Tutorials* tutorials = FindGameService<Tutorials>()) tutorials->StartSleepingChickensTutorial();
}

// ---------------------------------------------------------------- saving

Routine GameController::GameStateSaveTimer(float saveDelay) {
    while (true) {
        // Waits before it saves, so the first timed save comes one full delay after the start.
        co_await Wait::Seconds(saveDelay);
        Log::Info(Str("doing timed save after ", saveDelay, " sec delay"));
        // A failed save is reported by the save layer; the next one tries again.
        SaveGameState();
        SaveAppSettings();
        // Sent after each attempt, whether or not the state could be written; listeners can't take
        // it as proof of a good save.
        Publish(TimedSaveDone{});
    }
}

bool GameController::SaveGameState() {
    if (!gameState) {
        Log::Error("GameController.SaveGameState: gameState null");
        return false;
    }
    // With debugDates set, the stored times are left alone, so dates set by hand survive a save.
    if (!debugDates) {
        gameState->SetLastPlayTime(DateTime::Now());
        // Must be UTC, because ReturnToGameChecks() subtracts it from UtcNow(). Every save moves
        // it, the timed ones included.
        gameState->SetLastPauseTime(DateTime::UtcNow());
    }
    const bool saved =
        GameStateSerializer::SerializeGameState(gameState.get(), gameStateFileName, gameVersion);
    // A failed save is logged once and shown to the player by the save layer (SaveStatus);
    // the next save tries again.

    const Adverts* ads = FindGameService<Adverts>();
    // No advert service counts as endless boost time, so the check below does not fire.
    const double boostLeft = ads ? ads->AdBoostSecondsLeft() : HUGE_VAL;
    if (boostLeft < 60 && !cancelledAdBoostAlready) {
        cancelledAdBoostAlready = true;
        Log::Info("Cancelled ad boost notification due to < 1 minute left...");
    }
    return saved;
}

std::shared_ptr<GameState> GameController::LoadGameState() {
    stateLoadTime = DateTime::Now();
    try {
        std::shared_ptr<GameState> state = GameStateSerializer::DeserializeGameState(gameStateFileName);
        // Shifts the dates of one loaded save back by the wanted number of seconds, as if that
        // much time had passed since it was written.
        if (state && ageNextLoadedSaveSeconds > 0) {
            AgeSavedDates(*state, ageNextLoadedSaveSeconds);
            Log::Info(Str("GameController.LoadGameState: the save is taken as written ",
                          ageNextLoadedSaveSeconds, " s ago."));
        }
        // One load uses up the request. If loading throws, this line is not reached and the
        // request stands for the next load.
        ageNextLoadedSaveSeconds = 0;
        return state;
    } catch (const std::exception& e) {
        Log::Error(Str("ERROR in GameController.LoadGameState: Couldn't deserialize savefile. Stacktrace: ",
                       e.what()));
        return nullptr;
    }
}

void GameController::SaveAppSettings() {
    ConfigManager::SaveAppSettings(appSettings);
}

void GameController::OnExitGame() {
    // Saved before the quit is requested, so the state is written even if nothing more runs
    // afterwards.
    SaveGameState();
    SaveAppSettings();
    Engine::Current().RequestQuit();
}

// ---------------------------------------------------------------- pause, focus, quit

void GameController::OnApplicationFocus(bool focused) {
    // Losing the focus marks the game as paused but saves nothing and publishes nothing; that is
    // left to OnApplicationPause().
    isPaused_ = !focused;
}

void GameController::OnApplicationPause(bool paused) {
    if (paused) {
        isPaused_ = true;
        Publish(GamePaused{});
        // Sells before the save, so the coins are part of what gets written. During the first
        // tutorial the pile is left alone.
        if (gameState && gameState->startTutorialComplete) SellEggPileQuietly();
        // Also stamps the pause time from which the return to the game measures the time away.
        SaveGameState();
        SaveAppSettings();
    } else {
        isPaused_ = false;
        ReturnToGameChecks(true);
        Publish(GameResumed{});
    }
}

void GameController::OnApplicationQuit() {
    SaveGameState();
    SaveAppSettings();
}

void GameController::ReturnToGameChecks(bool wasGamePaused) {
    if (wasGamePaused) {
        // Once the game comes back from a pause the prestige load is over, and the controller
        // counts as an ordinary session again.
        if (controlState == ControlState::LOAD_PRESTIGE) controlState = ControlState::START_SESSION;
        Publish(ReturnedToGame{true});
        Publish(SleepingChickensCheckDue{true});
        if (FarmFloor* floor = FindGameService<FarmFloor>()) floor->EndAllChickenTaps();
        // The events above go out even without a state; the time away can't be worked out without
        // one.
        if (!gameState) return;
        const TimeSpan away = DateTime::UtcNow() - gameState->LastPauseTime();
        // Short breaks bring no gift check: 10 seconds away ends here, 11 goes on to the event
        // below.
        if (away.TotalSeconds() <= 10) return;
    } else {
        Publish(ReturnedToGame{false});
    }
    Publish(NotificationGiftCheckDue{});
}

void GameController::OnDestroy() {
    Engine::Current().WithdrawService<GameSession>(*this);
    economy.SetContext(nullptr);
    // Cleared only if it is still this controller's database, because a newer controller may
    // already have put in its own.
    if (ContentBinding::database == itemDatabase.get()) ContentBinding::database = nullptr;
}

// ---------------------------------------------------------------- balances

const CurrencyData& GameController::GetCurrency(Currency c) const {
    switch (c) {
        case Currency::PRESTIGE:
            return PRESTIGE_CURRENCY;
        case Currency::HARD:
            return HARD_CURRENCY;
        default:
            return SOFT_CURRENCY;
    }
}

void GameController::AddMoney(const MoneyValue& val) {
    if (val.amount < 0) {
        Log::Error("GameController.AddMoney. va.amount < 0. Should not add negative values.");
        return;
    }
    // A NaN gets past the test for negative values, since comparisons with it are false. Once
    // added, it would turn the balance into NaN for good.
    if (!std::isfinite(val.amount)) {
        Log::Error("GameController.AddMoney: amount is not a finite number. Not adding it.");
        return;
    }
    if (!gameState) {
        Log::Error("GameController.AddMoney: gameState null");
        return;
    }
    auto& st = gameState->statistics;
    switch (val.currency()) {
        case Currency::HARD:
            gameState->hardMoneyAmount.amount += val.amount;
            st.lifetimeHardMoneyEarned += val.amount;
            break;
        case Currency::SOFT:
            gameState->softMoneyAmount.amount += val.amount;
            st.lifetimeSoftMoneyEarned += val.amount;
            // Counted apart from the lifetime sum because OnPrestigeLoaded() sets it back to 0;
            // the economy reads it through SoftMoneyEarnedSinceLastPrestige().
            st.softMoneyEarnedSinceLastPrestige += val.amount;
            break;
        case Currency::PRESTIGE:
            // Prestige currency comes only from the prestige reset.
            break;
    }
    // The new balance may have made a room affordable, so its button has to be looked at again.
    if (FarmFloor* floor = FindGameService<FarmFloor>()) floor->RefreshRoomPurchaseButtons();
    // The event carries a whole number, while the balance above keeps the fraction.
    if (val.currency() == Currency::SOFT) Publish(CoinsGained{RoundToInt32Saturated(val.amount)});
}

void GameController::RemoveMoney(const MoneyValue& val) {
    if (val.amount < 0) {
        Log::Error("GameController.RemoveMoney: should not remove negative values of currency.");
        return;
    }
    if (!std::isfinite(val.amount)) {
        Log::Error("GameController.RemoveMoney: amount is not a finite number. Not removing it.");
        return;
    }
    if (!gameState) {
        Log::Error("GameController.RemoveMoney: gameState null");
        return;
    }
    // An affordable price may round up past the balance (10.6 of 10.6 removes 11); such a
    // purchase ends at 0, never at a fraction below it.
    const bool affordable = CanAfford(val);
    const float rounded = val.RoundedAmount();
    auto& st = gameState->statistics;
    MoneyValue* balance = nullptr;
    switch (val.currency()) {
        case Currency::SOFT:
            balance = &gameState->softMoneyAmount;
            // The statistics count the rounded price, even where the balance stops at 0 and gives
            // up a little less.
            st.lifetimeSoftMoneySpent += rounded;
            break;
        case Currency::HARD:
            balance = &gameState->hardMoneyAmount;
            st.lifetimeHardMoneySpent += rounded;
            break;
        case Currency::PRESTIGE:
            return;
    }
    if (!balance) return;
    balance->amount -= rounded;
    // The cut to 0 is for affordable prices. A price beyond the balance leaves it negative (5 less
    // 8 gives -3), so callers ask CanAfford() first.
    if (affordable && balance->amount < 0) balance->amount = 0;
}

bool GameController::CanAfford(const MoneyValue& price) const {
    if (!gameState) return false;
    switch (price.currency()) {
        case Currency::SOFT:
            // Compares the unrounded amounts, so a price equal to the balance can be paid;
            // RemoveMoney() deals with the rounding.
            return price.amount <= gameState->softMoneyAmount.amount;
        case Currency::HARD:
            return price.amount <= gameState->hardMoneyAmount.amount;
        case Currency::PRESTIGE:
            return price.amount <= gameState->prestigeMoneyAmount.amount;
    }
    Log::Info(Str("could not handle currency: ", CurrencyName(price.currency())));
    return false;
}

MoneyValue& GameController::GetSoftMoneyAmount() {
    // Needs a loaded state, as there is no null test. The reference points into that state and
    // must not be kept once the state is replaced.
    return gameState->softMoneyAmount;
}
MoneyValue& GameController::GetHardMoneyAmount() {
    return gameState->hardMoneyAmount;
}
MoneyValue& GameController::GetPrestigeMoneyAmount() {
    return gameState->prestigeMoneyAmount;
}

// ---------------------------------------------------------------- selling

MoneyValue& GameController::CalculateItemValue(const SellableItem* item) {
    // The result lives in a member that the next call overwrites, so a caller who wants to keep it
    // has to copy it, as OnSoldItem() does.
    tmpVal_ = MoneyValue(Currency::SOFT, 0);
    if (!item) {
        Log::Warning("WARNING: GameController.CalculateItemValue given item is null.");
        return tmpVal_;
    }
    tmpVal_.amount = MoneyValue::RoundedAmount(item->SaleValue());
    return tmpVal_;
}

float GameController::OnSoldItem(const SellableItem* item) {
    if (!item) {
        CalculateItemValue(item);  // logs the warning
        return 0;
    }
    // Items without value bring no money and do not count as sold eggs.
    if (item->IsWithoutValue()) return 0;
    const MoneyValue value = CalculateItemValue(item);
    AddMoney(value);
    // A roast is paid for like an egg but stays out of the egg count.
    if (!item->IsRoast() && gameState) gameState->statistics.lifetimeEggsSold += 1;
    return value.amount;
}

void GameController::SellEggPileQuietly() {
    if (OnTop::MissionOverlayOpen()) {
        Log::Warning("GameController.SellEggPileQuietly: not selling eggs due to ongoing mission.");
        return;
    }
    FarmFloor* floor = FindGameService<FarmFloor>();
    if (!floor) return;
    const float value = MoneyValue::RoundedAmount(floor->EggPileValue());
    // A pile whose value rounds to 0 is neither paid nor removed, so it stays on the floor and can
    // still grow.
    if (value > 0) {
        AddMoney(MoneyValue(Currency::SOFT, value));
        Publish(EggPileCashedIn{RoundToInt32Saturated(value)});
        floor->RemoveEggPileQuietly();
    }
}

// ---------------------------------------------------------------- buying a chicken

void GameController::OnSpawnChickItem(int itemIndex, int roomIndex, int slotIndex) {
    const ChickData* type = GetChickData(itemIndex);
    if (!type) return;  // GetChickData logged it
    OnSpawnChickItem(type, roomIndex, slotIndex);
}

void GameController::OnSpawnChickItem(const ChickData* type, int roomIndex, int slotIndex) {
    if (!type) {
        Log::Error("GameController.OnSpawnChickItem: no chicken type given.");
        return;
    }
    // Checked before any money is taken, so a wrong room costs the player nothing.
    if (!gameState || !GetRoom(roomIndex)) {
        Log::Error(Str("GameController.OnSpawnChickItem: no room ", roomIndex, ". Nothing bought."));
        return;
    }
    auto slot = std::make_shared<ItemSlot>();
    slot->SetItem(std::make_shared<ChickItem>(type));
    // The new nest object takes the place of the old one, so the levels are copied over or they
    // would be lost. They come from the selected nest (the current room and the controller's own
    // slotIndex), not from the arguments, so the nest being filled has to be the selected one.
    if (ItemSlot* current = GetcurrentSlot()) {
        slot->upgradeLevel = current->upgradeLevel;
        slot->starLevel = current->starLevel;
    }
    // During the purchase tutorial the chicken is free, and no purchase is published.
    if (!OnTop::TutorialRunning(Tutorial::CHICKEN_PURCHASE)) {
        const MoneyValue price = economy.CalculateEggPrice(roomIndex, type);
        // Takes the price without asking CanAfford(); that is for the caller to settle beforehand.
        RemoveMoney(price);
        Publish(ChickenBought{1, type->databaseIndex, slotIndex, price.amount, type->title});
    }
    // Recorded in the state first and then shown. Without a play view the chicken is still bought
    // and saved.
    gameState->RegisterItemSlot(slot, roomIndex, slotIndex);
    if (FarmFloor* floor = FindGameService<FarmFloor>()) floor->CreateItemSlot(*slot, slotIndex);
}

// ---------------------------------------------------------------- tap cooldown

void GameController::StartTabCooldown(float cooldownTime) {
    if (!tabCooldownRoutine_.running()) {
        tabCooldownRoutine_ = StartRoutine(TabCooldown(cooldownTime));
    } else {
        // A tap during the cooldown starts its time afresh instead of starting a second routine.
        // The tap that began the cooldown is not counted, so three quick taps leave the counter at
        // 2.
        tabCooldownLeft_ = cooldownTime;
        tapsSinceLastCooldown_ += 1;
    }
}

Routine GameController::TabCooldown(float cooldownTime) {
    constexpr float kStep = 0.05f;
    uiTabsOnCooldown_ = true;
    tabCooldownLeft_ = cooldownTime;
    // The small margin keeps float steps from adding a fourth step to 0.15 s.
    while (tabCooldownLeft_ > 1e-4f) {
        // Waits in small steps, reading the time left again after each, which is what lets
        // StartTabCooldown() extend a running cooldown.
        co_await Wait::Seconds(kStep);
        tabCooldownLeft_ -= kStep;
    }
    uiTabsOnCooldown_ = false;
    tapsSinceLastCooldown_ = 0;
}

// ---------------------------------------------------------------- checks

bool GameController::IsOnline() {
    if (developerSettings.OFFLINEMODE) {
        Log::Info("Game is Offline (developerSettings.OFFLINEMODE)");
        return false;
    }
    const Connectivity* net = FindGameService<Connectivity>();
    // Without a connectivity service the game counts as online.
    if (!net || net->InternetReachable()) return true;
    Log::Info("Game is Offline (NetworkReachability.NotReachable)");
    return false;
}

bool GameController::IsSessionTimeOverSpecifiedNumberOfMinutes(float minutes) const {
    if (!gameState) return false;
    // More than the given minutes: at exactly 5 minutes a question for 5 still gets false.
    return gameState->statistics.sessionPlayTime().TotalMinutes() > minutes;
}

bool GameController::CheckIsThisFirstSessionOfTheDay() {
    if (!gameState) {
        Log::Info("GameController.CheckIsThisFirstSessionOfTheDay: gameState null");
        return false;
    }
    // The first call records today in the state, so without this flag a second call in the same
    // session would answer false.
    if (firstPlaySessionToday) return true;
    const int today = DateTime::Now().Day();
    if (gameState->lastLoginDayOfMonth != today) {
        firstPlaySessionToday = true;
        gameState->lastLoginDayOfMonth = today;
        return true;
    }
    firstPlaySessionToday = false;
    return false;
}

bool GameController::HasPlayerDoneAPrestigeResetAtLeastOnce() const {
    if (!gameState) {
        // With no state to ask, the answer is true and not false; a caller can't take it as proof
        // of a reset.
        Log::Info("GameController.HasPlayerDoneAPrestigeResetAtLeastOnce: gameState null");
        return true;
    }
    return gameState->statistics.lifetimePrestigeResetsUsed > 0;
}

void GameController::SetTargetFrameRate() {
    int fps = appSettings.targetFrameRate;
    // Two rates are accepted. Anything else, such as a value from a damaged settings file, is
    // replaced by the default and written back.
    if (fps != AppSettings::LOWER_FRAME_RATE && fps != AppSettings::HIGHER_FRAME_RATE) {
        Log::Warning(Str("GameController.SetTargetFrameRate appSettings has invalid targetFrameRate: ", fps,
                         ". Setting to DEFAULT"));
        fps = AppSettings::DEFAULT_FRAME_RATE;
        appSettings.targetFrameRate = fps;
        SaveAppSettings();
    }
    Engine::Current().SetTargetFrameRate(fps);
}

// ---------------------------------------------------------------- rooms and content

void GameController::SetRoomIndex(int index) {
    // The index is stored even when no such room exists. currentRoomLevel then keeps its old
    // value, and GetCurrentRoom() falls back to the first room.
    roomIndex_ = index;
    if (Room* room = GetRoom(index)) currentRoomLevel = room->roomLevel;
}

std::vector<std::shared_ptr<Room>>* GameController::GetRooms() {
    if (!gameState) return nullptr;
    return &gameState->rooms;
}

Room* GameController::GetRoom(int index) {
    auto* rooms = GetRooms();
    if (!rooms || index < 0 || index >= static_cast<int>(rooms->size()) || !(*rooms)[index]) {
        Log::Info(Str("GameController.GetRoom given index: ", index, " is invalid."));
        return nullptr;
    }
    // The state keeps ownership, so the pointer holds as long as the room stays in the list.
    return (*rooms)[index].get();
}

const Room* GameController::GetRoom(int index) const {
    // Dropping const is sound here, because the other overload changes nothing in the controller.
    return const_cast<GameController*>(this)->GetRoom(index);
}

Room* GameController::GetCurrentRoom() {
    if (!gameState) {
        Log::Error("ERROR: FATAL gameState ERROR gameState == null. Recreating rooms...");
        return nullptr;
    }
    // Asking for the current room can change the state: an empty list is filled and gaps are
    // closed first. That is why rooms[0] below is sure to exist.
    EnsureRooms("ERROR: FATAL gameState ERROR gameState == null. Recreating rooms...",
                "ERROR: FATAL gameState ERROR gameState.rooms.Count == 0. Recreating rooms...");
    RepairRoomRecords();
    auto& rooms = gameState->rooms;
    if (roomIndex_ < 0 || roomIndex_ >= static_cast<int>(rooms.size())) {
        Log::Error(
            Str("ERROR! GameController.GetCurrentRoom: current roomIndex: ", roomIndex_, " is invalid."));
        return rooms[0].get();
    }
    return rooms[roomIndex_].get();
}

int GameController::GetCurrentRoomLevel() {
    Room* room = GetCurrentRoom();
    if (!room) {
        Log::Info("GetCurrentRoomLevel room was null");
        return 1;
    }
    return room->roomLevel;
}

ItemSlot* GameController::GetcurrentSlot() {
    Room* room = GetCurrentRoom();
    // An index outside the nests is answered with null and no log line, so callers have to test
    // the result.
    if (!room || slotIndex < 0 || slotIndex >= static_cast<int>(room->itemSlots.size())) return nullptr;
    return room->itemSlots[slotIndex].get();
}

int GameController::HowManyRoomsAreUnlocked() {
    int unlocked = 0;
    if (auto* rooms = GetRooms())
        for (auto& r : *rooms)
            if (r && r->unlocked) ++unlocked;
    // Answers at least 1, even when no room is open or no state is loaded. UnlockedRoomCount()
    // gives the plain count, which can be 0.
    if (unlocked == 0) {
        Log::Info("GameController.HowManyRoomsAreUnlocked: unlockedRooms == 0. Should not happen.");
        return 1;
    }
    return unlocked;
}

const ChickData* GameController::GetChickData(int index) const {
    const ChickData* data = itemDatabase ? itemDatabase->GetChickData(index) : nullptr;
    if (!data) Log::Warning(Str("GameController.GetChickData: Given index: ", index, " is invalid."));
    return data;
}

const std::vector<ChickData>& GameController::GetAvailableChicks() const {
    // The function returns a reference, so the empty answer has to be an object that outlives the
    // call.
    static const std::vector<ChickData> none;
    return itemDatabase ? itemDatabase->chickTypes : none;
}

const UpgradeData* GameController::GetUpgradeData(int index) const {
    return itemDatabase ? itemDatabase->GetUpgradeData(index) : nullptr;
}

std::vector<std::shared_ptr<UpgradeItem>>& GameController::GetAvailableUpgrades() {
    // Shared by all calls and open to changes by the caller, so it is emptied again before each
    // use.
    static std::vector<std::shared_ptr<UpgradeItem>> empty;
    if (!gameState || gameState->upgrades.empty()) {
        Log::Info("ERORR GameController.GetAvailableUpgrades: gameState null or upgrades not found");
        empty.clear();
        return empty;
    }
    return gameState->upgrades;
}

std::string GameController::FindRoomIcon(int roomId) const {
    if (roomId < 0 || roomId >= static_cast<int>(roomIcons.size())) return {};
    return roomIcons[roomId];
}

// ---------------------------------------------------------------- upgrades and boosts

void GameController::ValidateUpgradeItems() {
    if (!gameState || !itemDatabase) return;
    auto& list = gameState->upgrades;
    const auto& types = itemDatabase->upgradeTypes;
    for (size_t i = 0; i < types.size(); ++i) {
        // Keeps one item per database type, each at its type's index. With 3 saved items and 5
        // types, the passes for 3 and 4 each add one, so that list[i] exists below.
        if (list.size() < i + 1) gameState->RegisterUpgradeItem(&types[i]);
        if (!list[i]) {
            Log::Error(
                Str("FATAL ERROR: GameController.ValidateUpgradeItems UpgradeItem is null! This should never "
                    "happen! Trying to register a new item for the slot with index ",
                    i));
            // Names the index, because the gap has to be filled where it is; an item added at the
            // end would sit under the wrong type.
            gameState->RegisterUpgradeItem(&types[i], static_cast<int>(i));
        }
        if (list[i]->upgradeDataIndex != static_cast<int>(i)) {
            Log::Error(Str("ERROR: GameController.ValidateUpgradeItems UpgradeItem has an invalid index: ",
                           list[i]->upgradeDataIndex, ". Setting index to ", i));
            list[i]->upgradeDataIndex = static_cast<int>(i);
        }
    }
}

void GameController::SetupUpgradeData() {
    ValidateUpgradeItems();
    if (gameState && itemDatabase) {
        for (auto& item : gameState->upgrades) {
            if (!item) {
                Log::Error("FATAL ERROR: GameController.SetUpgradeData UpgradeItem is null!");
                continue;
            }
            // ValidateUpgradeItems() goes no further than the number of types, so surplus saved
            // items turn up here. They are logged and left in the list.
            if (!itemDatabase->GetUpgradeData(item->upgradeDataIndex)) {
                Log::Error(
                    Str("ERROR GameController.SetUpgradeData UpgradeItem has invalid upgradeDataIndex: ",
                        item->upgradeDataIndex));
                continue;
            }
            item->SetTypeFromDB(*itemDatabase);
        }
    }
    // Comes last because the boosts are read from the types set above.
    RecalculateBoosts();
}

void GameController::RecalculateBoosts() {
    Log::Dev("recalculating upgrades");
    // Boosts are multipliers, so 1 means no effect. Starting from 1 each time keeps repeated calls
    // from stacking.
    calculatedProfitBoost = calculatedTapBoost = calculatedStressBoost = calculatedEnergyBoost = 1;
    if (!gameState) {
        Log::Info("recalculate: gamestate null");
        return;
    }
    for (const auto& item : gameState->upgrades) {
        // An item without a type adds nothing, since its boost kind is unknown.
        if (!item || !item->type) continue;
        const UpgradeData* type = item->type.get();
        const float level = static_cast<float>(item->currentLevel);
        switch (type->boostType) {
            case BoostType::PROFIT:
                // Grows in a straight line with the level: if one level were worth 0.5, level 4
                // would add 2 and give a boost of 3.
                calculatedProfitBoost += ProfitBoostPerLevel() * level;
                break;
            case BoostType::TAPPOWER:
                calculatedTapBoost += TapBoostPerLevel() * level;
                break;
            case BoostType::STRESS:
                // Set and not added, because the function gives the whole value for a level. With
                // two such items the later one counts.
                calculatedStressBoost = StressBoostForLevel(item->currentLevel);
                break;
            case BoostType::ENERGY:
                calculatedEnergyBoost += EnergyBoostPerLevel() * level;
                break;
        }
    }
}

// ---------------------------------------------------------------- the economy's view

float GameController::SoftMoneyEarnedSinceLastPrestige() const {
    // The economy gets this controller before a state is loaded, so these getters answer 0 or
    // false without one.
    return gameState ? gameState->statistics.softMoneyEarnedSinceLastPrestige : 0.f;
}
float GameController::LifetimeSoftMoneyEarned() const {
    return gameState ? gameState->statistics.lifetimeSoftMoneyEarned : 0.f;
}
float GameController::LifetimePrestigeMoneyEarned() const {
    return gameState ? gameState->statistics.lifeTimePrestigeMoneyEarned : 0.f;
}
float GameController::PrestigeBalance() const {
    return gameState ? gameState->prestigeMoneyAmount.amount : 0.f;
}
int GameController::PrestigeResetsUsed() const {
    return gameState ? gameState->statistics.lifetimePrestigeResetsUsed : 0;
}
bool GameController::ReachedRoomBrowser() const {
    return gameState && gameState->reachedRoomBrowser;
}
bool GameController::IsAdBoostEnabled() const {
    return gameState && gameState->isAdBoostEnabled;
}
int GameController::UnlockedRoomCount() const {
    int n = 0;
    if (gameState)
        for (const auto& r : gameState->rooms)
            if (r && r->unlocked) ++n;
    return n;
}
float GameController::NestGoldenEggChance(const ItemSlot& slot) const {
    return economy.GetNestGoldenEggChance(slot.starLevel, slot.upgradeLevel);
}
const ChickData* GameController::ChickenInSlot(const ItemSlot& slot) const {
    const auto& chick = slot.item();
    // Null means an empty nest or a chicken whose type is not set, so a caller can't tell the two
    // apart.
    return chick ? chick->type.get() : nullptr;
}
bool GameController::HasPlayView() const {
    // The play view counts as present when a FarmFloor service is registered.
    return FindGameService<FarmFloor>() != nullptr;
}
void GameController::CollectEggPileNow() {
    if (FarmFloor* floor = FindGameService<FarmFloor>()) floor->CollectEggPileNow();
}
float GameController::MissionPileValue(MissionPile pile) const {
    const FarmFloor* floor = FindGameService<FarmFloor>();
    // Without a play view there is no pile, so its value is 0.
    return floor ? floor->MissionPileValue(pile) : 0.f;
}
void GameController::RemoveMissionPile(MissionPile pile) {
    if (FarmFloor* floor = FindGameService<FarmFloor>()) floor->RemoveMissionPile(pile);
}
std::string GameController::CurrentMissionIcon() const {
    const Missions* m = FindGameService<Missions>();
    return m ? m->CurrentIcon() : std::string();
}
std::shared_ptr<RewardItem> GameController::RandomAbilityReward(int howMany) {
    Abilities* a = FindGameService<Abilities>();
    // Null when there is no Abilities service, so the result needs a test before it is shown or
    // paid.
    return a ? a->RandomAbilityReward(howMany) : nullptr;
}

}  // namespace cw
