/*
 * Implements EconomyContext over public fields: a test sets a field, and the next call of the
 * matching getter returns it. Lookups by index, slot or pile answer null or zero when nothing was
 * set up, so a test fills in just what its formula needs. Requests that would change the farm are
 * recorded in counters and lists for the test to read afterwards.
 */
#pragma once
// A controller stand-in for the economy: plain values the formulas read, and records of
// what they asked the farm to do.
#include <map>
#include <vector>

#include "core/content/chick_data.h"
#include "core/game/reward_item.h"
#include "core/state/farm_records.h"
#include "economy/economy_context.h"

namespace cw::test {

class FakeEconomyContext : public EconomyContext {
public:
    bool hasState = true;
    float sinceLastPrestige = 0;
    float lifetimeSoft = 0;
    float lifetimePrestige = 0;
    float prestigeBalance = 0;
    int prestigeResets = 0;
    bool reachedRoomBrowser = false;
    bool adBoost = false;
    int unlockedRooms = 1;
    // GetRoom hands out pointers into this vector, so resizing it invalidates those already taken.
    std::vector<Room> rooms = std::vector<Room>(7);
    std::vector<ChickData> chicks;
    float profitBoost = 1;
    // Keyed by the slot's address: a copy of an ItemSlot is not found, and the slot must stay in
    // place while the test uses it.
    std::map<const ItemSlot*, float> nestChance;
    // Holds an index into chicks, which ChickenInSlot resolves through GetChickData, so an index
    // out of range gives null just as an unknown slot does.
    std::map<const ItemSlot*, int> slotChick;
    bool playView = false;
    int pileCollections = 0;
    std::map<MissionPile, float> piles;
    std::vector<MissionPile> removedPiles;
    std::string missionIcon = "mission_icon";

    bool HasState() const override { return hasState; }
    float SoftMoneyEarnedSinceLastPrestige() const override { return sinceLastPrestige; }
    float LifetimeSoftMoneyEarned() const override { return lifetimeSoft; }
    float LifetimePrestigeMoneyEarned() const override { return lifetimePrestige; }
    float PrestigeBalance() const override { return prestigeBalance; }
    int PrestigeResetsUsed() const override { return prestigeResets; }
    bool ReachedRoomBrowser() const override { return reachedRoomBrowser; }
    bool IsAdBoostEnabled() const override { return adBoost; }
    int UnlockedRoomCount() const override { return unlockedRooms; }
    const Room* GetRoom(int i) const override {
        return i >= 0 && i < static_cast<int>(rooms.size()) ? &rooms[i] : nullptr;
    }
    const ChickData* GetChickData(int i) const override {
        return i >= 0 && i < static_cast<int>(chicks.size()) ? &chicks[i] : nullptr;
    }
    float CalculatedProfitBoost() const override { return profitBoost; }
    float NestGoldenEggChance(const ItemSlot& s) const override {
        auto it = nestChance.find(&s);
        return it == nestChance.end() ? 0.f : it->second;
    }
    const ChickData* ChickenInSlot(const ItemSlot& s) const override {
        auto it = slotChick.find(&s);
        return it == slotChick.end() ? nullptr : GetChickData(it->second);
    }
    bool HasPlayView() const override { return playView; }
    void CollectEggPileNow() override { ++pileCollections; }
    float MissionPileValue(MissionPile p) const override {
        auto it = piles.find(p);
        return it == piles.end() ? 0.f : it->second;
    }
    // Records the request even if the pile was never set. After the erase MissionPileValue gives
    // 0, so a second reward for the same mission starts from nothing.
    void RemoveMissionPile(MissionPile p) override {
        removedPiles.push_back(p);
        piles.erase(p);
    }
    std::string CurrentMissionIcon() const override { return missionIcon; }
    std::shared_ptr<RewardItem> RandomAbilityReward(int) override { return nullptr; }
};

}  // namespace cw::test
