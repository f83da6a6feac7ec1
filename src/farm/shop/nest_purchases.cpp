// The purchases a nest offers: the first chicken of an empty nest (the chicken shop
// dialog), nest upgrades (one level, or up to the next milestone), and the better chicken
// its star level allows.
#include "core/game/game_events.h"
#include "core/game/game_services.h"
#include "core/state/farm_records.h"
#include "core/state/game_state.h"
#include "economy/game_session.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/ui/selectable.h"
#include "farm/nest/item_slot_behaviour.h"
#include "farm/shop/nest_sprite_behaviour.h"
#include "farm/shop/select_egg_dialog.h"
#include "farm/shop/slot_upgrade_milestone_effects.h"
#include "farm/slots/farm_services.h"
#include "farm/slots/item_slot_ops.h"

namespace cw {

// Opens the chicken shop for this nest. During the tab cooldown the press is queued instead, and
// one waiting routine stands for however many presses come in.
void ItemSlotBehaviour::OnPlusButtonPressed() {
    if (isThisChickenGoBoomMissionSlot) return;
    GameSession* gc = GameSession::Current();
    if (!gc) return;
    if (gc->uiTabsOnCooldown()) {
        Log::Info("Ignoring ItemSlotBehavior.OnPlusButtonPressed call due to cooldown.");
        // The press is kept and served when the cooldown ends, unless the nest has a
        // chicken or the shop is open by then.
        if (!plusPressQueued_.running() && isActiveAndEnabled())
            plusPressQueued_ = StartRoutine(ServeQueuedPlusPress());
        return;
    }
    if (!RoomUnlocked()) {
        Log::Error(
            "ItemSlotBehaviour.OnPlusButtonPressed: User tried to show SelectEggDialog with plus button in a "
            "locked room!");
        return;
    }
    // The session's slotIndex names the nest being shopped for, so it is set before the dialog
    // opens.
    gc->slotIndex = slotIndex;
    Bounce();
    SelectEggDialog::Show();
}

Routine ItemSlotBehaviour::ServeQueuedPlusPress() {
    // The wait also ends when the session disappears; otherwise the routine would hang on a
    // cooldown nobody counts down.
    co_await Wait::Until([] {
        GameSession* gc = GameSession::Current();
        return !gc || !gc->uiTabsOnCooldown();
    });
    // Going back through OnPlusButtonPressed repeats its checks, since the room may have changed
    // during the wait.
    if (GameSession::Current() && !Chick() && !SelectEggDialog::IsOpen()) OnPlusButtonPressed();
}

// Holds the flag up for a tenth of a second, so a double tap buys once. A press that ends up
// buying nothing starts it too.
Routine ItemSlotBehaviour::BuyUpgradeCooldown() {
    buyUpgradeOnCooldown = true;
    co_await Wait::Seconds(0.1);
    buyUpgradeOnCooldown = false;
}

void ItemSlotBehaviour::OnBuyUpgradePressed() {
    if (buyUpgradeOnCooldown) return;
    if (isActiveAndEnabled()) StartRoutine(BuyUpgradeCooldown());
    if (showingBuyNewChickenButton) {
        OnReplaceChickenPressed();
        return;
    }
    GameSession* gc = GameSession::Current();
    if (!gc || !slot) return;
    // A nest at its highest level (no milestone ahead, or this room's last star passed)
    // has nothing to sell, whatever the button shows.
    if (ItemSlotRules::GetNextMilestone(*slot) <= 0 || HasNestReachedMaxLevel()) {
        Log::Warning("ItemSlotBehaviour.OnBuyUpgradePressed: the nest is at its highest level.");
        UpdateUI(false);
        return;
    }
    const MoneyValue price = ItemSlotRules::GetNextLevelPrice(*slot);
    // The increment is read after GetNextLevelPrice has run; keep that order. Zero or less means
    // there is no level to buy, so the method leaves before any money moves.
    if (slot->upgradeLevelIncrementForNextUpgrade <= 0) {
        UpdateUI(false);
        return;
    }
    if (!gc->CanAfford(price)) {
        Log::Warning("ItemSlotBehaviour.OnBuyUpgradePressed: Can't afford it.");
        return;
    }
    // The refusals are all behind us here, so the price is taken only for an upgrade that goes
    // ahead.
    gc->RemoveMoney(price);
    Bounce();
    if (upgradePurchasedParticlePrefab.build)
        Publish(ParticlesRequested{&upgradePurchasedParticlePrefab, gameObject().position()});
    if (!upgradePurchasedSound.empty()) Publish(SoundRequested{upgradePurchasedSound});
    // A true result brings the milestone effect and the nest sprite for the new star level. After
    // an ordinary level only the UI refresh at the end follows.
    if (ItemSlotRules::OnUpgradeLevel(*slot, slotIndex, price)) {
        if (SlotUpgradeMilestoneEffects* fx = milestoneEffects.get()) fx->StartMilestoneEffect();
        if (NestSpriteBehaviour* n = nestBehaviour.get()) n->ChangeNestSprite(slot->starLevel, true);
        Tutorials* tutorials = FindGameService<Tutorials>();
        if (tutorials && tutorials->StartNewEggTutorial()) {
            // The tags mark this nest's plus button and its chicken as the new egg tutorial's
            // targets.
            if (Button* b = plusButton.get()) b->gameObject().tag = "TutorialNewEggPlusSign";
            SetItemContainerTag("TutorialChickenToRoast");
        }
    }
    UpdateUI(false);
}

void ItemSlotBehaviour::OnReplaceChickenPressed() {
    GameSession* gc = GameSession::Current();
    if (!gc || !slot) return;
    // The nest's star level picks the chicken on offer, so a new star can bring a better one.
    const ChickData* offered = gc->GetChickData(slot->starLevel);
    if (!offered) {
        Log::Error("OnReplaceChickenPressed: newChickData is null");
        UpdateUI(false);
        return;
    }
    ChickItem* c = Chick();
    // The new chicken must rank strictly higher: with index 3 in the nest an offered 3 is refused
    // and a 4 passes. A chicken without a type is refused as well, while an empty nest goes
    // through.
    if (c && (!c->type || c->type->databaseIndex >= offered->databaseIndex)) {
        Log::Error(
            "OnReplaceChickenPressed: already got the latest chicken in the slot. How did we press the "
            "button?");
        UpdateUI(false);
        return;
    }
    const MoneyValue price = gc->economy.CalculateEggPrice(roomIndex, offered);
    if (!gc->CanAfford(price)) {
        Log::Warning("ItemSlotBehaviour.OnReplaceChickenPressed: Can't afford it.");
        return;
    }
    Bounce();
    // The old chicken goes before the new one is spawned into the same slot.
    if (c) Explode(false, true);
    if (!replaceChickenSound.empty()) Publish(SoundRequested{replaceChickenSound});
    if (gc->gameState) gc->gameState->upgradeBuyButtonEggPurchased = true;
    gc->slotIndex = slotIndex;
    gc->OnSpawnChickItem(offered, roomIndex, slotIndex);
}

}  // namespace cw
