// ItemSlotBehaviour's display: the bars, the chicken figure's step looks, the empty nest,
// the upgrades-view controls and the ability bar pulses. The rules of the nest live in
// item_slot_behaviour.cpp and nest_rules.cpp; nothing here changes the chicken's state.
#include <algorithm>
#include <cmath>

#include "core/game/session_flags.h"
#include "core/state/farm_records.h"
#include "core/state/game_state.h"
#include "core/timers/timeri.h"
#include "economy/game_session.h"
#include "engine/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "farm/chick/colored_sprite_behaviour.h"
#include "farm/chick/item_sprite_behaviour.h"
#include "farm/eggs/egg_pile.h"
#include "farm/nest/item_slot_behaviour.h"
#include "farm/nest/nest_widgets.h"
#include "farm/shop/nest_sprite_behaviour.h"
#include "farm/slots/farm_services.h"
#include "farm/slots/item_slot_ops.h"

namespace cw {

using nest_widgets::SetActive;
using nest_widgets::SetActiveOf;
using nest_widgets::SetFill;

namespace {

GameSession* GC() {
    return GameSession::Current();
}

bool HatchSpeedRewardActive() {
    return SessionFlags::Read(&SessionFlags::hatchSpeedRewardActive);
}

// A child named "Fill" with an Image is the part that gets tinted; a bar without one is tinted
// itself. Null comes back only when the handle holds no bar, so callers test the result.
Image* FillOf(const Handle<Image>& bar) {
    Image* b = bar.get();
    if (!b) return nullptr;
    if (GameObject* f = b->gameObject().FindChild("Fill"))
        if (Image* i = f->GetComponent<Image>()) return i;
    return b;
}

std::string StarText(int stars) {
    std::string s;
    for (int i = 0; i < stars; ++i) s += "<sprite name=\"star\">";
    return s;
}

// The blend the bar pulses use: p rises for one second and falls for the next.
float PingPong01(float t) {
    // The clamp keeps a negative time from giving a negative blend, since fmod keeps the sign. At
    // t = 3.25 the remainder is 1.25 and the result 0.75, on the way down.
    float m = std::fmod(std::max(0.f, t), 2.f);
    return m <= 1.f ? m : 2.f - m;
}

Color Lerp(Color a, Color b, float p) {
    // Alpha is blended like the colour channels. p is not clamped here; the pulses pass
    // PingPong01, which stays within 0 to 1.
    return Color{a.r * (1 - p) + b.r * p, a.g * (1 - p) + b.g * p, a.b * (1 - p) + b.b * p,
                 a.a * (1 - p) + b.a * p};
}

}  // namespace

// ---------------------------------------------------------------- the update step's looks

Vec3 ItemSlotBehaviour::LayingPoint() const {
    NestSpriteBehaviour* n = nestBehaviour.get();
    GameObject* straw = n ? n->gameObjectPtr() : nullptr;
    return EggPile::WorldPointOf(straw ? straw : gameObjectPtr());
}

void ItemSlotBehaviour::ShowSpriteAmbience() {
    ItemSpriteBehaviour* sprite = currentSprite.get();
    if (!sprite) return;
    // The sound is set one way or the other on each call, so a play view hidden or shown in
    // between is picked up without an event.
    if (FarmServices::PlayViewHidden())
        sprite->StopStressSound();
    else
        sprite->ResumeStressSound();
    if (!Mode().showsProfitBoost) return;
    GameSession* gc = GC();
    const bool boost =
        gc && (gc->economy.IsAbilityProfitBoostRunning() || gc->economy.IsToasterProfitBoostRunning());
    // Passing false matters as much as true: it is what stops the particles once the boost ends or
    // the player moves to another room.
    sprite->ActivateProfitBoostParticles(IsCurrentRoom() && boost);
}

void ItemSlotBehaviour::ShowEggProgress(float progress) {
    if (ItemSpriteBehaviour* sprite = currentSprite.get()) sprite->SetHatchProg(progress);
    // The bar shows what is left while the sprite gets what is done: progress 0.25 leaves the bar
    // at 0.75.
    SetFill(eggStateBar, 1 - progress);
}

void ItemSlotBehaviour::ShowProcessingStep(float stress) {
    // A nest without a lay timer shows an empty bar rather than keeping its last fill.
    if (Mode().showsLayBar) SetFill(hatchBar, hatchTimer ? hatchTimer->Progress() : 0.f);
    SetFill(stressBar, stress);
    if (ItemSpriteBehaviour* sprite = currentSprite.get())
        sprite->SetStressProg(stress, turningToGoldenRoast);
}

void ItemSlotBehaviour::ShowReadyToBurst() {
    if (ItemSpriteBehaviour* sprite = currentSprite.get())
        sprite->ActivateChickenReadyToGoBoomParticles(true);
}

void ItemSlotBehaviour::ShowIdle() {
    SetFill(hatchBar, 0);
    SetFill(stressBar, 0);
    if (ItemSpriteBehaviour* sprite = currentSprite.get())
        if (sprite->smoking()) sprite->SetSmoking(false);
}

void ItemSlotBehaviour::ShowHoldFlight(bool starts) {
    ItemSpriteBehaviour* sprite = currentSprite.get();
    if (!sprite) return;
    // A hold begins as a tap, so the sprite's tap is ended before it is set flying. When the
    // flight ends, only the flying is cleared.
    if (starts) sprite->OnTapEnd(false);
    sprite->SetFlying(starts);
}

void ItemSlotBehaviour::HideBars() {
    SetActiveOf(hatchBar, false);
    SetActiveOf(eggStateBar, false);
    SetActiveOf(stressBar, false);
}

// ---------------------------------------------------------------- the nest's widgets

void ItemSlotBehaviour::UpdateUI(bool checkForLockedRoom) {
    const NestMode mode = Mode();
    // With the check on, a nest in a locked room returns before anything is touched, chickInNest
    // included. Callers that pass false refresh the nest whatever the room's state.
    if (checkForLockedRoom && mode.waitsForUnlockedRoom && !RoomUnlocked()) return;
    ChickItem* c = Chick();
    chickInNest = c != nullptr;
    if (c)
        ShowChickWidgets(*c, mode);
    else
        ShowEmptyNestWidgets(mode);
    const bool showUpgrades = upgradeControlsVisible && mode.showsUpgradeControls;
    SetActive(upgradeControls, showUpgrades);
    // Runs for both values, because closing the upgrades view must also bring the chicken back to
    // its place. ShowUpgradeControls comes last, as it hides the bars that ShowChickWidgets may
    // just have turned on.
    PlaceSpriteForUpgradesView(showUpgrades);
    if (!showUpgrades) return;
    ShowUpgradeControls();
}

void ItemSlotBehaviour::ShowChickWidgets(const ChickItem& c, const NestMode& mode) {
    if (CanvasGroup* g = slotParentCanvasGroup.get()) g->alpha = 1;
    SetActiveOf(plusButton, false);
    // Both durations are worked out again on each refresh, so a change in the slot reaches timers
    // that already exist. isc must be set whenever either timer is.
    if (sleepTimer) sleepTimer->SetDuration(isc->CalculateSleepTimer(slot.get()));
    if (hatchTimer) hatchTimer->SetDuration(isc->CalculateLayEggSpeed(*slot));
    // An egg shows at most its own bar. The early return also keeps the lay bar's pulse from
    // starting before there is a chicken to lay.
    if (c.state.eggState) {
        SetActiveOf(eggStateBar, mode.showsEggBar);
        SetActiveOf(hatchBar, false);
        SetActiveOf(stressBar, false);
        return;
    }
    SetActiveOf(eggStateBar, false);
    SetActiveOf(hatchBar, mode.showsLayBar);
    SetActiveOf(stressBar, true);
    // This refresh can run many times during one reward, so the running flag is checked to avoid
    // asking for a second pulse.
    if (HatchSpeedRewardActive() && !hatchSpeedAbilityRunning && isActiveAndEnabled())
        StartRoutine(HatchSpeedBarPulse());
}

void ItemSlotBehaviour::ShowEmptyNestWidgets(const NestMode& mode) {
    if (CanvasGroup* g = slotParentCanvasGroup.get()) g->alpha = mode.emptyNestAlpha;
    SetActiveOf(plusButton, mode.showsPlusButton && !upgradeControlsVisible);
    HideBars();
}

// The chicken steps aside while the upgrades view shows the nest's controls.
void ItemSlotBehaviour::PlaceSpriteForUpgradesView(bool showUpgrades) {
    GameObject* ic = itemContainer.get();
    if (!ic || ic->childCount() == 0) return;
    // The sprite is looked up by the name of its instance, with the first child as a fallback. It
    // is moved far along x instead of being deactivated, so its object stays active while out of
    // sight.
    GameObject* spriteObj = ic->FindChild("InGameChickSprite(Clone)");
    if (!spriteObj) spriteObj = ic->GetChild(0);
    if (spriteObj) spriteObj->transform.localPosition.x = showUpgrades ? 9999.f : 0.f;
}

void ItemSlotBehaviour::ShowUpgradeControls() {
    if (!slot) return;
    if (Text* t = starView.get()) t->SetText(StarText(slot->starLevel));
    if (GameObject* up = upgradeControls.get())
        if (GameObject* level = up->FindChild("HeaderLevel/Text"))
            if (Text* t = level->GetComponent<Text>()) t->SetText(Str("Level ", slot->upgradeLevel));
    // A need of zero or less means there is no further milestone, and is shown as the maximum
    // level.
    const int needed = ItemSlotRules::GetTotalMilestoneProgressNeeded(*slot);
    if (needed > 0)
        ShowUpgradeProgress(needed);
    else
        ShowMaxUpgradeLevel();
    // Must follow the level display: it reads the reachedMaxUpgradeLevel that either branch has
    // just set, and may replace the price panel and the button state they left.
    ShowBetterChickenOffer();
    HideBars();
}

void ItemSlotBehaviour::ShowUpgradeProgress(int needed) {
    GameSession* gc = GC();
    // Counts levels gained since the last milestone. If the next milestone is 25 and 15 levels
    // lead to it, level 18 gives 15 + 18 - 25 = 8, shown as 8 / 15.
    const int progress = needed + slot->upgradeLevel - ItemSlotRules::GetNextMilestone(*slot);
    reachedMaxUpgradeLevel = false;
    SetActiveOf(upgradeBar, true);
    SetFill(upgradeBar, static_cast<float>(progress) / static_cast<float>(needed));
    if (Text* t = upgradeLevelLabel.get()) t->SetText(Str(progress, " / ", needed));
    const int nextIndex = slot->starLevel + 1;
    const ChickData* next = gc ? gc->GetChickData(nextIndex) : nullptr;
    // No chicken type exists for the next star level, so only the egg picture goes; the level
    // price and button below are still updated.
    if (!next) {
        SetActiveOf(nextEggImage, false);
        Log::Warning(Str("WARNING: invalid index for ChickData with index: ", nextIndex,
                         ". The player probably reached all egg levels!"));
    } else {
        // The next egg is drawn half transparent while the nest is empty.
        const float alpha = Chick() ? 1.f : 0.5f;
        SetActiveOf(nextEggImage, true);
        if (ColoredSpriteBehaviour* e = eggSpriteBehavior.get()) e->SetHSVColor(next->hsvColor, alpha);
        if (Image* img = nextEggImage.get()) img->color.a = alpha;
    }
    const MoneyValue price = ItemSlotRules::GetNextLevelPrice(*slot);
    if (Text* t = upgradePriceLabel.get()) t->SetText(price.ToString());
    if (Button* btn = upgradeButton.get()) btn->SetInteractable(gc && gc->CanAfford(price));
}

void ItemSlotBehaviour::ShowMaxUpgradeLevel() {
    // ShowBetterChickenOffer reads this to keep the price panel hidden when it has no chicken to
    // offer.
    reachedMaxUpgradeLevel = true;
    SetFill(upgradeBar, 1);
    SetActiveOf(upgradeBar, false);
    if (Text* t = upgradeLevelLabel.get()) t->SetText("     MAX");
    SetActive(priceLabelPanel, false);
    if (Button* btn = upgradeButton.get()) btn->SetInteractable(false);
}

// The better chicken the nest's star level offers.
void ItemSlotBehaviour::ShowBetterChickenOffer() {
    GameSession* gc = GC();
    const ChickData* offered = gc ? gc->GetChickData(slot->starLevel) : nullptr;
    ChickItem* c = Chick();
    // The star level doubles as the index of the offered type. At star level 3 a chicken of index
    // 2 gets the offer and one of index 3 does not; an empty nest counts as lower. The stored
    // chickDataIndex is used only when the chicken has no type object.
    const bool lowerType = !c || (c->type && c->type->databaseIndex < slot->starLevel) ||
                           (!c->type && c->chickDataIndex < slot->starLevel);
    const bool offer = offered && lowerType && gc && gc->gameState && gc->gameState->reachedUpgradeBuyButton;
    showingBuyNewChickenButton = offer;
    if (!offer) {
        SetActive(priceLabelPanel, !reachedMaxUpgradeLevel);
        SetActive(upgradeLevelPanel, true);
        SetActive(replaceChickenPanel, false);
        return;
    }
    if (Text* t = upgradePriceLabel.get())
        if (GameObject* p = t->gameObject().parent()) p->SetActive(true);
    const MoneyValue price = gc->economy.CalculateEggPrice(roomIndex, offered);
    Text* priceLabel = replaceChickenPriceLabel.get();
    if (priceLabel) priceLabel->SetText(price.ToString());
    SetActive(priceLabelPanel, false);
    SetActive(upgradeLevelPanel, false);
    SetActive(replaceChickenPanel, true);
    if (ColoredSpriteBehaviour* e = replaceChickenEggSpriteBehavior.get()) e->SetHSVColor(offered->hsvColor);
    const bool afford = gc->CanAfford(price);
    // Replaces the state set from the level price. At the maximum level this is what makes the
    // button usable again for buying the chicken.
    if (Button* btn = upgradeButton.get()) btn->SetInteractable(afford);
    GameObject* panel = priceLabel ? priceLabel->gameObject().parent() : nullptr;
    if (Image* img = panel ? panel->GetComponent<Image>() : nullptr)
        img->color = afford ? replaceChickenPanelColor : replaceChickenPanelCannotAffordColor;
}

void ItemSlotBehaviour::SetUpgradeControlsVisible(bool state) {
    Bounce();
    // Set before UpdateUI, which reads it to choose between the chicken and the controls. The
    // sleep state is refreshed only when the view closes.
    upgradeControlsVisible = state;
    UpdateUI(false);
    if (!state) RefreshSleep(false);
}

// ---------------------------------------------------------------- mutation and ability looks

void ItemSlotBehaviour::ApplyMutationLook(int mutationCount) {
    // Each mutation takes a tenth off the colour value: three give 0.7, and from ten on the clamp
    // holds it at 0.
    if (ItemSpriteBehaviour* sprite = currentSprite.get())
        sprite->SetHSVColorValueWithMultiplier(std::max(0.f, 1.f - 0.1f * static_cast<float>(mutationCount)));
}

Routine ItemSlotBehaviour::HatchSpeedBarPulse() {
    // A second pulse would save a half-blended colour as the bar's own and leave the bar tinted
    // when it ended.
    if (hatchSpeedAbilityRunning) {
        Log::Warning("_hatchSpeedAbilityRunning is true already");
        co_return;
    }
    hatchSpeedAbilityRunning = true;
    Image* fill = FillOf(hatchBar);
    // The image may be destroyed while the routine waits, so it is held by handle and looked up
    // again after each wait.
    const Handle<Image> fillHandle(fill);
    if (fill) hatchBarColor_ = fill->color;
    const Color target{0.6f, 0.6f, 0.6f, 1};
    // The ability and the reward share one pulse, which lasts until both are off. Halfway through
    // a blend, a channel of 1 stands at 0.8.
    while (SessionFlags::Read(&SessionFlags::LAY_EGG_ABILITY_BOOST_RUNNING) || HatchSpeedRewardActive()) {
        if (Image* f = fillHandle.get()) f->color = Lerp(hatchBarColor_, target, PingPong01(Time::time()));
        co_await Wait::NextFrame();
    }
    if (Image* f = fillHandle.get()) f->color = hatchBarColor_;
    hatchSpeedAbilityRunning = false;
}

Routine ItemSlotBehaviour::RelaxedVisual() {
    // Guards stressBarColor_ in the same way as the lay bar's pulse guards its colour.
    if (relaxedAbilityRunning) {
        Log::Warning("_relaxedAbilityRunning is true already");
        co_return;
    }
    relaxedAbilityRunning = true;
    if (ItemSpriteBehaviour* sprite = currentSprite.get()) sprite->PlayRelaxedParticles(true);
    Image* fill = FillOf(stressBar);
    const Handle<Image> fillHandle(fill);
    if (fill) stressBarColor_ = fill->color;
    const Color target{0.7f, 0.7f, 0.7f, 1};
    while (SessionFlags::Read(&SessionFlags::NO_STRESS_ABILITY_BOOST_RUNNING)) {
        if (Image* f = fillHandle.get()) f->color = Lerp(stressBarColor_, target, PingPong01(Time::time()));
        co_await Wait::Seconds(0.1);
    }
    // Looked up afresh, as the nest may hold another sprite, or none, by the time the ability
    // ends.
    if (ItemSpriteBehaviour* sprite = currentSprite.get()) sprite->PlayRelaxedParticles(false);
    if (Image* f = fillHandle.get()) f->color = stressBarColor_;
    relaxedAbilityRunning = false;
    UpdateUI(false);
}

}  // namespace cw
