/*
 * Builds and edits the farm's records in memory: chickens, their mutation lists, and rooms with
 * their nests. A chicken's lasting identity is chickDataIndex; its type pointer is derived from
 * that and bound again through SetTypeFromDB after loading. Room prices come from a calculator
 * that must be installed before a catalogue room is constructed.
 */
#include "core/state/farm_records.h"

#include "core/content/item_database.h"
#include "core/state/content_binding.h"
#include "engine/log.h"

namespace cw {

ChickItem::ChickItem(const ChickData* chickType) {
    if (!chickType) {
        Log::Error("ERROR: ChickItem constructor given ChickData _type is null!");
        return;
    }
    type = AssetRef<ChickData>(chickType, kChickAssetIdBase + chickType->databaseIndex);
    chickDataIndex = chickType->databaseIndex;
}

bool ChickItem::SetTypeFromDB(const ItemDatabase& db) {
    const ChickData* found = db.GetChickData(chickDataIndex);
    // Index 4, when found, gives the id 1004. With no entry AssetRef sets the id to 0, while
    // chickDataIndex stays for a later attempt.
    type = AssetRef<ChickData>(found, kChickAssetIdBase + chickDataIndex);
    return found != nullptr;
}

void ChickItem::SetTypeFromDB() {
    if (ContentBinding::database) SetTypeFromDB(*ContentBinding::database);
}

void ChickItem::AddMutation(int mutationId) {
    for (auto& m : mutations)
        if (m.mutationId == mutationId) {
            m.AddToMutationCount();
            return;
        }
    mutations.emplace_back(mutationId);
}

void ChickItem::RemoveMutation(int mutationId) {
    for (auto it = mutations.begin(); it != mutations.end(); ++it)
        if (it->mutationId == mutationId) {
            // Drops the whole entry whatever its count; the loop must end here because erase
            // invalidates the iterator.
            mutations.erase(it);
            return;
        }
    Log::Warning("WARNING! ChickItem.RemoveMutation: Could not find a mutation to remove with mutationId: " +
                 std::to_string(mutationId));
}

Room::Room() {
    for (int i = 0; i < kNestsPerRoom; ++i) itemSlots.push_back(std::make_shared<ItemSlot>());
}

Room::Room(std::string toTitle, int toIndex, int newRoomLevel) : Room() {
    title = std::move(toTitle);
    roomIndex = toIndex;
    roomLevel = newRoomLevel;
    roomManagerIndex = -1;
    profitFactor = 1;
    // Comes last so that the calculator receives a room whose index and level are already set.
    UpdateRoomPrice();
}

void Room::UpdateRoomPrice() {
    if (priceCalculator) {
        priceCalculator(*this);
        return;
    }
    Log::Error(
        "Room.UpdateRoomPrice: GameController.Instance is null || GameController.Instance.economy is null. "
        "Should not happen.");
    softPrice = MoneyValue(Currency::SOFT, 99999);
    hardPrice = MoneyValue(Currency::HARD, 99999);
}

int Room::OccupiedSlotCount() const {
    int n = 0;
    for (const auto& s : itemSlots)
        if (s && !s->IsEmpty()) ++n;
    return n;
}

}  // namespace cw
