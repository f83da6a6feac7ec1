#pragma once
// SlotGrid: the nine nest containers of one room and the nests made in them.
#include <vector>

#include "engine/handle.h"
#include "engine/object.h"

namespace cw {

class ItemSlotBehaviour;

class SlotGrid : public Component {
public:
    int roomIndex = 0;
    std::vector<Handle<GameObject>> slotContainers;  // one per slot index

    std::vector<ItemSlotBehaviour*> GetItemSlotBehaviours() const;
    // Destroys what container `slotIndex` holds and forgets those nests.
    void ClearContainer(int slotIndex);
    // Destroys every object in every container.
    void ClearAll();
    void Remember(int slotIndex, ItemSlotBehaviour* nest);
    // Shows (parents active, nests touchable) or hides the grid's nests.
    void SetShown(bool shown);

private:
    std::vector<Handle<ItemSlotBehaviour>> nests_;  // by slot index
};

}  // namespace cw
