/*
 * Steps the nest upgrade increment through LEVELS, keeping the chosen index in the game state and
 * the increment itself in the static ItemSlot::UPGRADE_LEVEL_INCREMENT. OnEnable restores the
 * increment from the index, and a click moves the index on, stores both and refreshes the nests.
 * The label is written from the static, so the increment has to be set before RefreshLabel runs.
 */
#include "farm/shop/nest_upgrades_multiplier_button.h"

#include "core/game/game_events.h"
#include "core/game/game_services.h"
#include "core/state/farm_records.h"
#include "core/state/game_state.h"
#include "economy/game_session.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/ui/text.h"
#include "farm/nest/item_slot_behaviour.h"
#include "farm/slots/farm_services.h"

namespace cw {

int NestUpgradesMultiplierButton::IncrementForIndex(int index) {
    // An index outside the list falls back to single levels instead of reading past the array.
    if (index < 0 || index >= static_cast<int>(LEVELS.size())) return 1;
    return LEVELS[static_cast<size_t>(index)];
}

void NestUpgradesMultiplierButton::RefreshLabel() {
    if (Text* t = multiplierText.get()) t->SetText(Str(ItemSlot::UPGRADE_LEVEL_INCREMENT, "x"));
}

void NestUpgradesMultiplierButton::OnEnable() {
    GameSession* gc = GameSession::Current();
    if (!gc || !gc->gameState) {
        Log::Error(
            "NestUpgradesMultiplierButton.OnEnable: GameController.Instance == null || "
            "GameController.Instance.gameState == null");
        return;
    }
    ItemSlot::UPGRADE_LEVEL_INCREMENT = IncrementForIndex(gc->gameState->NestUpgradeMultiplierIndex());
    RefreshLabel();
}

void NestUpgradesMultiplierButton::UpgradeMultiplierButtonOnClick() {
    GameSession* gc = GameSession::Current();
    if (!gc || !gc->gameState) {
        Log::Error(
            "NestUpgradesMultiplierButton.UpgradeMultiplierButtonOnClick: GameController.Instance == null || "
            "GameController.Instance.gameState == null");
        return;
    }
    int index = gc->gameState->NestUpgradeMultiplierIndex() + 1;
    // Index 2 (25 levels) steps to 3 and wraps to 0 (1 level); an index still negative after the
    // step also restarts at 0.
    if (index >= static_cast<int>(LEVELS.size()) || index < 0) index = 0;
    gc->gameState->SetNestUpgradeMultiplierIndex(index);
    ItemSlot::UPGRADE_LEVEL_INCREMENT = IncrementForIndex(index);
    // Index and increment are both stored by now, so a nest that reads either while refreshing
    // gets the new value.
    if (NestHost* host = FarmServices::Host()) {
        host->UpdateCurrentRoomItemSlotsUI();
    } else {
        // No play view: the nests of the room on screen refresh themselves.
        for (ItemSlotBehaviour* n : Engine::Current().FindObjectsOfType<ItemSlotBehaviour>())
            if (n->roomIndex == gc->RoomIndex()) n->UpdateUI(true);
    }
    RefreshLabel();
}

}  // namespace cw
