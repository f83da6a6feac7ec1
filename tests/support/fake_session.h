/*
 * Answers the session's questions from a few plain fields, so code that depends on a session can
 * run without a controller or a scene. Creating the object registers it with the current engine
 * and destroying it withdraws it, so an engine has to exist first and still be current at the end.
 * Money calls change the balances in the state, room calls read the state's list, and chicken
 * calls go to the item database if one is set. The remaining calls return fixed, neutral values.
 */
#pragma once
// A stand-in for the game session, provided on the current engine while it lives: a plain
// state with its balances, no rooms beyond the state's, and an upgrade list the test fills.
#include <functional>
#include <memory>
#include <vector>

#include "core/state/upgrade_item.h"
#include "economy/game_session.h"
#include "engine/engine.h"

namespace cw::test {

struct FakeGameSession : GameSession {
    std::vector<std::shared_ptr<UpgradeItem>> upgrades;
    // Optional; lets a test count or react to recalculations. When it is empty the call does
    // nothing.
    std::function<void()> onRecalculateBoosts;
    int roomIndex = 0;
    bool cooldown = false;

    FakeGameSession() {
        gameState = std::make_shared<GameState>();
        Engine::Current().ProvideService<GameSession>(*this);
    }
    ~FakeGameSession() override { Engine::Current().WithdrawService<GameSession>(*this); }
    // The engine is given a reference to this very object. A copy would never be registered, yet
    // its destructor would still withdraw.
    FakeGameSession(const FakeGameSession&) = delete;

    // Returns a reference so that callers can change the balance in place. Any currency other than
    // hard or prestige falls through to soft money.
    MoneyValue& Balance(Currency c) {
        return c == Currency::HARD       ? gameState->hardMoneyAmount
               : c == Currency::PRESTIGE ? gameState->prestigeMoneyAmount
                                         : gameState->softMoneyAmount;
    }
    void AddMoney(const MoneyValue& v) override { Balance(v.currency()).amount += v.amount; }
    // Subtracts the rounded price while AddMoney adds the exact amount. The balance is not checked
    // here, so callers ask CanAfford first.
    void RemoveMoney(const MoneyValue& v) override { Balance(v.currency()).amount -= v.RoundedAmount(); }
    bool CanAfford(const MoneyValue& p) const override {
        // The cast is needed because Balance is not const; the amount is only read. A price equal
        // to the balance is affordable.
        return p.amount <= const_cast<FakeGameSession*>(this)->Balance(p.currency()).amount;
    }
    int RoomIndex() const override { return roomIndex; }
    void SetRoomIndex(int index) override { roomIndex = index; }
    Room* GetRoom(int index) override {
        auto& rooms = gameState->rooms;
        // A negative or too large index gives null, and so does index 0 while the room list is
        // empty.
        return index >= 0 && index < static_cast<int>(rooms.size()) ? rooms[static_cast<size_t>(index)].get()
                                                                    : nullptr;
    }
    Room* GetCurrentRoom() override { return GetRoom(roomIndex); }
    ItemSlot* GetcurrentSlot() override { return nullptr; }
    const ChickData* GetChickData(int index) const override {
        return itemDatabase ? itemDatabase->GetChickData(index) : nullptr;
    }
    const std::vector<ChickData>& GetAvailableChicks() const override {
        // The function returns a reference, so the empty list has to outlive the call.
        static const std::vector<ChickData> none;
        return itemDatabase ? itemDatabase->chickTypes : none;
    }
    std::vector<std::shared_ptr<UpgradeItem>>& GetAvailableUpgrades() override { return upgrades; }
    float CalculatedTapBoost() const override { return 1; }
    float CalculatedStressBoost() const override { return 1; }
    float CalculatedEnergyBoost() const override { return 1; }
    void RecalculateBoosts() override {
        if (onRecalculateBoosts) onRecalculateBoosts();
    }
    float OnSoldItem(const SellableItem*) override { return 0; }
    // Each call returns the same member, so a change made through the reference shows up in later
    // calls.
    MoneyValue& CalculateItemValue(const SellableItem*) override { return value_; }
    void OnSpawnChickItem(const ChickData*, int, int) override {}
    // Ignores the duration: the cooldown stays on until the test clears the field.
    void StartTabCooldown(float) override { cooldown = true; }
    bool uiTabsOnCooldown() const override { return cooldown; }
    bool IsOnline() override { return true; }
    bool IsPrestigeLoad() const override { return false; }
    bool IsFirstPlaySession() const override { return false; }
    // The routine is not run; the caller gets an empty handle.
    RoutineHandle StartSessionRoutine(Routine) override { return {}; }

private:
    MoneyValue value_{Currency::SOFT, 0};
};

}  // namespace cw::test
