#pragma once
// The saved farm: rooms, their nests, the chickens in them and the chickens' mutations.
// Live screen objects keep references to these records, so rooms, nests and chickens are
// shared objects, changed in place.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/content/chick_data.h"
#include "core/money/money_value.h"
#include "core/state/chick_state.h"
#include "core/state/json_refs.h"
#include "engine/handle.h"
#include "engine/object.h"

namespace cw {

class ItemDatabase;

// A mutation a chicken received, with how many times.
struct Mutation {
    int mutationId = 0;  // databaseId of its mutation type
    int mutationCount = 1;

    Mutation() = default;
    explicit Mutation(int id) : mutationId(id) {}
    int MutationId() const { return mutationId; }
    int MutationCount() const { return mutationCount; }
    void AddToMutationCount() { ++mutationCount; }
};
CW_JSON_RECORD(Mutation, mutationId, mutationCount)

// A chicken in a nest.
struct ChickItem {
    AssetRef<ChickData> type;  // not trusted after loading: re-bound from chickDataIndex
    ChickState state;
    std::vector<Mutation> mutations;  // in order of first acquisition
    int chickDataIndex = 0;           // the type's databaseIndex

    ChickItem() = default;
    // A new chicken of the type, starting as an egg.
    explicit ChickItem(const ChickData* chickType);

    // Binds type to the entry chickDataIndex of the database (none outside it).
    // Returns whether a type was bound.
    bool SetTypeFromDB(const ItemDatabase& db);
    // The same with the game's database; nothing when there is none.
    void SetTypeFromDB();

    void AddMutation(int mutationId);
    void RemoveMutation(int mutationId);
    void ClearAllMutations() { mutations.clear(); }
};
CW_JSON_RECORD(ChickItem, type, state, mutations, chickDataIndex)

// A nest. isEmpty is the authority: item() is none while it is set, whatever _item holds.
struct ItemSlot {
    int upgradeLevel = 1;
    int starLevel = 0;  // milestones passed; also the best chicken index the nest offers
    bool isEmpty = true;
    std::shared_ptr<ChickItem> _item;

    // Not saved.
    Handle<Component> itemSlotBehaviour;  // the nest's live behaviour, when it has taken the slot
    int upgradeLevelIncrementForNextUpgrade = 1;
    int tempUpgradeLevelToReach = 0;
    MoneyValue tempPrice{Currency::SOFT, 0};
    int maxUpgradeLevel = 800;

    // How many levels one press of a nest's upgrade button buys (1, 5 or 25).
    static inline int UPGRADE_LEVEL_INCREMENT = 1;

    bool IsEmpty() const { return isEmpty; }
    const std::shared_ptr<ChickItem>& item() const {
        static const std::shared_ptr<ChickItem> none;
        return isEmpty ? none : _item;
    }
    void SetItem(std::shared_ptr<ChickItem> value) {
        isEmpty = value == nullptr;
        _item = std::move(value);
    }
};
CW_JSON_RECORD(ItemSlot, upgradeLevel, starLevel, isEmpty, _item)

inline constexpr int kNestsPerRoom = 9;

struct Room {
    enum class RoomType : int { BARN = 0, KITCHEN = 1, LABORATORY = 2 };

    std::string title;
    AssetRef<std::string> icon;  // re-assigned from the room icons at every start
    bool unlocked = false;
    MoneyValue softPrice{Currency::SOFT, 0};
    MoneyValue hardPrice{Currency::HARD, 0};
    bool isKitchen = false;
    bool isLaboratory = false;
    float profitFactor = 1;
    int roomIndex = 0;
    RoomType roomType = RoomType::BARN;
    int roomLevel = 1;
    std::vector<std::shared_ptr<ItemSlot>> itemSlots;  // the nests, in nest order
    int roomManagerIndex = -1;                         // -1: no manager

    // Prices of a room by the economy; installed by the economy code. Without it,
    // UpdateRoomPrice logs and sets both prices to 99999.
    static inline std::function<void(Room&)> priceCalculator;

    // An empty room for reading a save (nine empty nests).
    Room();
    // A catalogue room: title, index and level, nine empty nests, prices computed.
    Room(std::string toTitle, int toIndex, int newRoomLevel);

    void UpdateRoomPrice();
    const MoneyValue& GetSoftPrice() const { return softPrice; }
    const MoneyValue& GetHardPrice() const { return hardPrice; }
    int OccupiedSlotCount() const;
    int RoomManagerIndex() const { return roomManagerIndex; }
    void SetRoomManagerIndex(int index) { roomManagerIndex = index; }
};
CW_JSON_RECORD(Room, title, icon, unlocked, softPrice, hardPrice, isKitchen, isLaboratory, profitFactor,
               roomIndex, roomType, roomLevel, itemSlots, roomManagerIndex)

}  // namespace cw
