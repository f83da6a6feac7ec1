#pragma once
// The play view's class-wide values, kept apart from the view so the eggs can read them.
#include <vector>

#include "engine/handle.h"

namespace cw {

class PhysEggBehaviour;

struct PlayViewFlags {
    // Every egg and roast of every room, in creation order.
    static inline std::vector<Handle<PhysEggBehaviour>> physEggs;
    static inline bool upgradesViewVisible = false;
    // The play view has been moved off screen.
    static inline bool playViewHidden = false;
    // Room changes and the upgrades toggle are refused (missions and tutorials).
    static inline bool disableRoomAndUpgradeButtons = false;
    // The special-egg tutorial waits for the play view.
    static inline bool startDelayedEggQuest = false;

    static void Reset() {
        physEggs.clear();
        upgradesViewVisible = playViewHidden = disableRoomAndUpgradeButtons = startDelayedEggQuest = false;
    }
};

}  // namespace cw
