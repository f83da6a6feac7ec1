#pragma once
// A play scene with the real content and controller, a timer controller, and nests built
// from a small code template; a stand-in play view records what the nests ask of it, and
// the events they publish are heard.
#include <memory>
#include <string>
#include <vector>

#include "core/game/reward_item.h"
#include "core/game/session_flags.h"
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
#include "farm/play_view/farm_scene.h"
#include "farm/slots/farm_services.h"
#include "farm/slots/item_slot_ops.h"
#include "session/session_fixture.h"

namespace cw::test {

// The play view as the nests see it: it records the eggs and roasts they drop and
// otherwise answers as a scene without a play view would.
struct RecordingNestHost : Provided<NestHost> {
    std::vector<LaidEgg> eggs;
    std::vector<RoastRequest> roasts;
    bool IsRoomUnlocked(int roomIndex) const override {
        GameSession* gc = GameSession::Current();
        Room* r = gc ? gc->GetRoom(roomIndex) : nullptr;
        return r && r->unlocked;
    }
    bool PlayViewHidden() const override { return false; }
    bool UpgradesViewVisible() const override { return false; }
    void RegisterItemTap() override {
        if (GameSession* gc = GameSession::Current(); gc && gc->gameState)
            gc->gameState->statistics.lifetimeTaps += 1;
    }
    void SpawnPhysEgg(const LaidEgg& egg) override { eggs.push_back(egg); }
    void SpawnRoast(const RoastRequest& roast) override { roasts.push_back(roast); }
    std::vector<std::string> NestSprites() const override { return {}; }
    const Template* NestLevelUpParticlePrefab() const override { return nullptr; }
    void SetNextEmptySlotTooltip() override {}
    void UpdateCurrentRoomItemSlotsUI() override {
        GameSession* gc = GameSession::Current();
        for (ItemSlotBehaviour* n : Engine::Current().FindObjectsOfType<ItemSlotBehaviour>())
            if (gc && n->roomIndex == gc->RoomIndex()) n->UpdateUI(true);
    }
};

// The farm floor as the controller sees it: a bought chicken gets its nest object here.
struct NestBuildingFloor : FakeFarmFloor {
    std::function<void(int)> build;
    void CreateItemSlot(ItemSlot& slot, int slotIndex) override {
        FakeFarmFloor::CreateItemSlot(slot, slotIndex);
        if (build) build(slotIndex);
    }
};

class FarmTest : public SessionTest {
protected:
    FarmTest() {
        ItemSlot::UPGRADE_LEVEL_INCREMENT = 1;
        InstallFarmFloor();
        floor.build = [this](int index) { BuildNest(index); };
    }
    ~FarmTest() override { ItemSlot::UPGRADE_LEVEL_INCREMENT = 1; }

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
        for (int i = 0;
             i < 2000 && n->Chick() && (n->Chick()->state.eggState || !n->Chick()->state.processing); ++i)
            Frame();
    }

    ItemSpriteBehaviour* Sprite(ItemSlotBehaviour* n) { return n->currentSprite.get(); }

    // The wake-up rewards paid, by amount.
    std::vector<float> WakeUpRewards() const {
        std::vector<float> out;
        for (const auto& g : gained.events)
            if (g.source == "ChickenWakeupReward") out.push_back(g.amount);
        return out;
    }

    Template chicken = FarmScene::ChickenFigure();
    std::vector<Handle<ItemSlotBehaviour>> nests;
    RecordingNestHost host;
    NestBuildingFloor floor;
    std::vector<LaidEgg>& eggs = host.eggs;
    std::vector<RoastRequest>& roasts = host.roasts;
    std::vector<std::string> sounds;
    int bounces = 0;
    int asleepReports = 0;
    Heard<CurrencyGained> gained;
    Subscription soundsHeard =
        Subscribe<SoundRequested>([this](const SoundRequested& e) { sounds.push_back(e.soundEvent); });
    Subscription bouncesHeard = Subscribe<BounceRequested>([this](const BounceRequested&) { ++bounces; });
    Subscription asleepHeard =
        Subscribe<ChickenFellAsleep>([this](const ChickenFellAsleep&) { ++asleepReports; });
};

}  // namespace cw::test
