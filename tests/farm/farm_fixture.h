#pragma once
// A play scene with the real content and controller, a timer controller, and nests built
// from a small code template; the play view's side of the farm is recorded by hooks.
#include <memory>
#include <string>
#include <vector>

#include "core/state/farm_records.h"
#include "core/state/game_state.h"
#include "core/timers/timer_controller.h"
#include "core/timers/timeri.h"
#include "engine/anim/animator.h"
#include "engine/render/sprite_renderer.h"
#include "farm/chick/colored_sprite_behaviour.h"
#include "farm/chick/item_sprite_behaviour.h"
#include "farm/nest/farm_floor_setup.h"
#include "farm/nest/item_slot_behaviour.h"
#include "farm/slots/farm_seams.h"
#include "farm/slots/item_slot_ops.h"
#include "progression/reward_item.h"
#include "farm/play_view/farm_scene.h"
#include "session/session_fixture.h"

namespace cw::test {

class FarmTest : public SessionTest {
protected:
    FarmTest() {
        ResetFarmSeams();
        ItemSlot::UPGRADE_LEVEL_INCREMENT = 1;
        ItemSlotBehaviour::FORCE_PAUSE_ALL_PROCESSING = false;
        ItemSlotCalculations::LAY_EGG_ABILITY_BOOST_RUNNING = false;
        ItemSlotCalculations::NO_STRESS_ABILITY_BOOST_RUNNING = false;
        InstallFarmFloor();
        auto& h = FarmHooks();
        h.findTemplate = [this](const std::string& name) -> const Template* {
            return name == "Chicken" ? &chicken : nullptr;
        };
        h.spawnPhysEgg = [this](const LaidEgg& e) { eggs.push_back(e); };
        h.spawnRoast = [this](const RoastRequest& r) { roasts.push_back(r); };
        h.playSound = [this](const std::string& s) { sounds.push_back(s); };
        h.transformBounce = [this](GameObject*) { ++bounces; };
        h.collectReward = [this](std::shared_ptr<RewardItem> r) { rewards.push_back(r); };
        h.logChickenFallAsleep = [this](const std::string&, const std::string&) { ++asleepReports; };
        Seams().createItemSlot = [this](ItemSlot& s, int index) { BuildNest(index); };
    }
    ~FarmTest() override {
        ResetFarmSeams();
        ItemSlot::UPGRADE_LEVEL_INCREMENT = 1;
    }

    GameController* Play(bool startTutorialComplete = true) {
        GameController* gc = StartPlay();
        if (gc && gc->gameState) gc->gameState->startTutorialComplete = startTutorialComplete;
        return gc;
    }

    std::shared_ptr<ItemSlot> SlotRecord(int room, int index) {
        return GameController::Instance->GetRoom(room)->itemSlots[static_cast<size_t>(index)];
    }

    // A nest object for a slot of the current room (replacing an older one), as the play
    // view builds it.
    ItemSlotBehaviour* BuildNest(int index, int room = -1) {
        GameController* gc = GameController::Instance;
        if (room < 0) room = gc->RoomIndex();
        if (nests.size() <= static_cast<size_t>(index)) nests.resize(static_cast<size_t>(index) + 1);
        if (nests[static_cast<size_t>(index)]) Destroy(nests[static_cast<size_t>(index)]->gameObjectPtr());
        GameObject* go = CreateObject("ItemSlot(Clone)");
        GameObject* parent = CreateObject("SlotParent", go);
        GameObject* container = CreateObject("ItemContainer", parent);
        auto* nest = go->AddComponent<ItemSlotBehaviour>();
        nest->slotParent = parent;
        nest->itemContainer = container;
        nest->roomIndex = room;
        nest->slotIndex = index;
        nest->SetSlot(SlotRecord(room, index));
        nests[static_cast<size_t>(index)] = nest;
        return nest;
    }

    ItemSlotBehaviour* Nest(int index) { return nests[static_cast<size_t>(index)].get(); }

    // Buys a chicken of a type for a nest of the current room.
    ItemSlotBehaviour* Buy(int chickIndex, int slotIndex) {
        GameController* gc = GameController::Instance;
        gc->slotIndex = slotIndex;
        gc->OnSpawnChickItem(chickIndex, gc->RoomIndex(), slotIndex);
        Frame();
        return Nest(slotIndex);
    }

    // Advances until the chicken has hatched and its first countdown runs.
    void Hatch(ItemSlotBehaviour* n) {
        for (int i = 0; i < 2000 && n->Chick() && (n->Chick()->state.eggState || !n->Chick()->state.processing); ++i) Frame();
    }

    ItemSpriteBehaviour* Sprite(ItemSlotBehaviour* n) { return n->currentSprite.get(); }

    Template chicken = FarmScene::ChickenFigure();
    std::vector<Handle<ItemSlotBehaviour>> nests;
    std::vector<LaidEgg> eggs;
    std::vector<RoastRequest> roasts;
    std::vector<std::string> sounds;
    std::vector<std::shared_ptr<RewardItem>> rewards;
    int bounces = 0;
    int asleepReports = 0;
};

}  // namespace cw::test
