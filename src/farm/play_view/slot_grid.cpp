/*
 * Keeps the nests of one room by slot index, next to the containers that hold their objects.
 * Remember files a nest, ClearContainer destroys the objects and drops the handle, and SetShown
 * works through the list that GetItemSlotBehaviours has cleared of dead nests.
 */
#include "farm/play_view/slot_grid.h"

#include "farm/nest/item_slot_behaviour.h"

namespace cw {

std::vector<ItemSlotBehaviour*> SlotGrid::GetItemSlotBehaviours() const {
    std::vector<ItemSlotBehaviour*> out;
    for (auto& h : nests_)
        if (ItemSlotBehaviour* n = h.get(); n && !n->gameObject().isBeingDestroyed()) out.push_back(n);
    return out;
}

void SlotGrid::ClearContainer(int slotIndex) {
    if (slotIndex < 0 || slotIndex >= static_cast<int>(slotContainers.size())) return;
    if (GameObject* c = slotContainers[static_cast<size_t>(slotIndex)].get())
        for (GameObject* child : c->children()) Destroy(child);
    if (slotIndex < static_cast<int>(nests_.size())) nests_[static_cast<size_t>(slotIndex)].reset();
}

void SlotGrid::ClearAll() {
    for (int i = 0; i < static_cast<int>(slotContainers.size()); ++i) ClearContainer(i);
    nests_.clear();
}

void SlotGrid::Remember(int slotIndex, ItemSlotBehaviour* nest) {
    if (slotIndex < 0) return;
    // Slots may arrive in any order: remembering slot 5 first grows the list to six entries, with
    // 0 to 4 empty.
    if (static_cast<int>(nests_.size()) <= slotIndex) nests_.resize(static_cast<size_t>(slotIndex) + 1);
    nests_[static_cast<size_t>(slotIndex)] = nest;
}

void SlotGrid::SetShown(bool shown) {
    // The nests keep running; only what they show goes away.
    for (ItemSlotBehaviour* n : GetItemSlotBehaviours()) {
        // Only slotParent is switched, because deactivating the nest itself would stop its
        // updates.
        if (GameObject* p = n->slotParent.get()) p->SetActive(shown);
        n->chickenInActiveRoom = shown;
        n->MakeSlotInteractable(shown);
        if (shown) n->UpdateMutations();
    }
    gameObject().SetAsLastSibling();
}

}  // namespace cw
