#pragma once
// The running play session as the game's screens and the farm floor see it: the saved
// state, the content, the economy and the app settings it holds, its three balances, the
// room on screen and the purchases that go through it. The game controller (src/session)
// is the one implementation; it provides itself on the engine while it exists, so the
// folders below the session reach it without knowing it:
//
//   if (GameSession* gc = GameSession::Current()) gc->AddMoney(value);
#include <memory>
#include <vector>

#include "core/content/item_database.h"
#include "core/money/money_value.h"
#include "core/state/app_settings.h"
#include "core/state/farm_records.h"
#include "core/state/game_state.h"
#include "economy/game_economy.h"
#include "engine/engine.h"
#include "engine/routine.h"

namespace cw {

class SellableItem;
struct UpgradeItem;

class GameSession {
public:
    virtual ~GameSession() = default;

    // The session of the current Engine, or null when no controller runs.
    static GameSession* Current() {
        return Engine::HasCurrent() ? Engine::Current().FindService<GameSession>() : nullptr;
    }

    // ---- what the session holds
    std::shared_ptr<GameState> gameState;
    // The content; the scene keeps it alive for the whole process.
    std::shared_ptr<const ItemDatabase> itemDatabase;
    GameEconomy economy;
    AppSettings appSettings;
    // The nest the shop was opened for.
    int slotIndex = 0;
    // Coins earned while away (offline earnings), shown and paid by the farm.
    MoneyValue softCurrencyEarnedSinceLastPlay{Currency::SOFT, 0};

    // ---- balances
    virtual void AddMoney(const MoneyValue& val) = 0;
    virtual void RemoveMoney(const MoneyValue& val) = 0;
    virtual bool CanAfford(const MoneyValue& price) const = 0;

    // ---- rooms and content
    virtual int RoomIndex() const = 0;
    virtual void SetRoomIndex(int index) = 0;
    virtual Room* GetRoom(int index) = 0;
    virtual Room* GetCurrentRoom() = 0;
    virtual ItemSlot* GetcurrentSlot() = 0;
    virtual const ChickData* GetChickData(int index) const = 0;
    virtual const std::vector<ChickData>& GetAvailableChicks() const = 0;
    virtual std::vector<std::shared_ptr<UpgradeItem>>& GetAvailableUpgrades() = 0;

    // ---- the upgrade boosts
    virtual float CalculatedTapBoost() const = 0;
    virtual float CalculatedStressBoost() const = 0;
    virtual float CalculatedEnergyBoost() const = 0;
    virtual void RecalculateBoosts() = 0;

    // ---- selling and buying
    // Sells one egg or roast; returns the coins added.
    virtual float OnSoldItem(const SellableItem* item) = 0;
    // The shared result object: valid until the next call.
    virtual MoneyValue& CalculateItemValue(const SellableItem* item) = 0;
    virtual void OnSpawnChickItem(const ChickData* type, int roomIndex, int slotIndex) = 0;

    // ---- the tap cooldown of the interface
    static constexpr float UI_COOLDOWN_TIME_IN_SECONDS = 0.15f;
    virtual void StartTabCooldown(float cooldownTime) = 0;
    void StartTabCooldown() { StartTabCooldown(UI_COOLDOWN_TIME_IN_SECONDS); }
    virtual bool uiTabsOnCooldown() const = 0;

    // ---- the session's situation
    virtual bool IsOnline() = 0;
    // This scene was loaded by a prestige reset (until the first return from the background).
    virtual bool IsPrestigeLoad() const = 0;
    // The state was made new in this run.
    virtual bool IsFirstPlaySession() const = 0;
    // Runs a routine on the session's object (it stops when the session goes).
    virtual RoutineHandle StartSessionRoutine(Routine routine) = 0;
};

}  // namespace cw
