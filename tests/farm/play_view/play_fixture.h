#pragma once
// The real play scene with the farm floor: play view, nests, egg pool and floor, the top
// menu and the reward dialogs, on a fresh data folder.
#include "core/game/reward_item.h"
#include "engine/physics/physics.h"
#include "engine/ui/ui.h"
#include "farm/eggs/egg_pile.h"
#include "farm/eggs/egg_pool.h"
#include "farm/eggs/phys_egg_behaviour.h"
#include "farm/nest/item_slot_behaviour.h"
#include "farm/offline/offline_earnings.h"
#include "farm/play_view/farm_scene.h"
#include "farm/play_view/goal_tooltip_widget.h"
#include "farm/play_view/play_view.h"
#include "farm/play_view/slot_grid.h"
#include "farm/slots/farm_services.h"
#include "progression/reward/collect_reward_dialog.h"
#include "session/session_fixture.h"
#include "ui/views/view_catalogue.h"

namespace cw::test {

class PlayTest : public SessionTest {
protected:
    PlayTest() { Reset(); }

    static void Reset() {
        FarmScene::ResetClassValues();
        ViewCatalogue::Reset();
    }

    GameController* Play(bool startTutorialComplete = true) {
        FarmScene::Install();
        GameController* gc = StartPlay();
        if (gc && gc->gameState) gc->gameState->startTutorialComplete = startTutorialComplete;
        Frame();
        return gc;
    }

    PlayView* View() { return PlayView::Instance; }
    ItemSlotBehaviour* Nest(int slot, int room = 0) {
        SlotGrid* g = View()->GetSlotGrid(room);
        for (ItemSlotBehaviour* n : g->GetItemSlotBehaviours())
            if (n->slotIndex == slot) return n;
        return nullptr;
    }
    // An egg of a chicken type laid in a room at a world point.
    PhysEggBehaviour* Lay(int room = 0, int chick = 0, bool golden = false, Vec3 at = {0, 0, 0}) {
        LaidEgg e;
        e.position = at;
        e.roomIndex = room;
        e.chickIndex = chick;
        e.golden = golden;
        return EggPile::LayEgg(e);
    }
    float Coins() { return GameController::Instance->gameState->softMoneyAmount.amount; }
};

}  // namespace cw::test
