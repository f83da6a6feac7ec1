/*
 * Drives one nest through egg, awake chicken, sleeper and roast, using a routine that steps the
 * chicken's saved state and then waits as long as the step asks. Start connects the slot, timers
 * and sprite, and until it has finished the routine idles. Taps arrive outside the routine but
 * change the same state: they speed timers up, wake sleepers and add stress, which a later step
 * turns into a burst. A roast empties the slot, after which the routine waits to bring the plus
 * button back.
 */
#include "farm/nest/item_slot_behaviour.h"

#include <algorithm>
#include <cmath>

#include "core/game/game_events.h"
#include "core/game/game_services.h"
#include "core/game/session_flags.h"
#include "core/state/farm_records.h"
#include "core/state/game_state.h"
#include "core/timers/timeri.h"
#include "economy/game_session.h"
#include "engine/clock.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "farm/chick/colored_sprite_behaviour.h"
#include "farm/chick/item_sprite_behaviour.h"
#include "farm/nest/nest_widgets.h"
#include "farm/nest/wake_up_reward.h"
#include "farm/shop/nest_sprite_behaviour.h"
#include "farm/slots/farm_services.h"
#include "farm/slots/item_slot_ops.h"

namespace cw {

using nest_widgets::SetActiveOf;
using nest_widgets::SetFill;

namespace {

GameSession* GC() {
    return GameSession::Current();
}

}  // namespace

ItemSlotBehaviour::ItemSlotBehaviour() = default;
ItemSlotBehaviour::~ItemSlotBehaviour() = default;

// ---------------------------------------------------------------- look-ups

ChickItem* ItemSlotBehaviour::Chick() const {
    // A missing slot and an empty one both give null, so callers need a single test. The pointer
    // does not own the chicken and must not be used after Explode has cleared the slot.
    return slot ? slot->item().get() : nullptr;
}

const ChickData* ItemSlotBehaviour::ChickType() const {
    ChickItem* c = Chick();
    return c ? c->type.get() : nullptr;
}

bool ItemSlotBehaviour::IsCurrentRoom() const {
    GameSession* gc = GC();
    return gc && gc->RoomIndex() == roomIndex;
}

bool ItemSlotBehaviour::RoomUnlocked() const {
    // The host's answer wins when there is one. With neither host nor session the room counts as
    // open, while a session that does not know the room counts it as locked.
    if (const NestHost* host = FarmServices::Host()) return host->IsRoomUnlocked(roomIndex);
    GameSession* gc = GC();
    if (!gc) return true;
    const Room* r = gc->GetRoom(roomIndex);
    return r && r->unlocked;
}

NestMode ItemSlotBehaviour::Mode() const {
    return NestMode::Of(isThisChickenGoBoomMissionSlot);
}

bool ItemSlotBehaviour::IsProcessingPaused() const {
    if (SessionFlags::Read(&SessionFlags::FORCE_PAUSE_ALL_PROCESSING)) return true;
    if (const Missions* m = FindGameService<Missions>()) {
        if (m->StartDialogOpen()) return true;
        if (m->Running(Mission::CHICKEN_HUNT)) return true;
        // This mission stops only nests whose mode asks for it, so it is tested apart from the
        // mission above, which stops a nest in any mode.
        if (Mode().pausedWhileMissionRuns && m->Running(Mission::CHICKENS_GO_BOOM)) return true;
    }
    return OnTop::TutorialRunning(Tutorial::HYPERACTIVE);
}

HoldTiming ItemSlotBehaviour::HoldDelays() const {
    // The choice follows the running mission and not this nest's own mission flag, so an ordinary
    // nest also gets the mission delays while it runs.
    return NestRules::HoldTimingFor(OnTop::MissionRunning(Mission::CHICKENS_GO_BOOM),
                                    {explodeOnHoldStartDelaySec, explodeOnHoldExplodeDelaySec},
                                    {explodeOnHoldStartDelaySecForChickenGoBoomMission,
                                     explodeOnHoldExplodeDelaySecForChickenGoBoomMission});
}

int ItemSlotBehaviour::GetNestLevel() const {
    return slot ? slot->upgradeLevel : 0;
}
int ItemSlotBehaviour::GetNestStarLevel() const {
    return slot ? slot->starLevel : 0;
}

float ItemSlotBehaviour::NextNestLevelPrice() {
    if (!slot) return 1e9f;
    return ItemSlotRules::GetNextLevelPrice(*slot).RoundedAmount();
}

float ItemSlotBehaviour::NextStarLevelPrice() {
    if (!slot) return 1e9f;
    // A nest at its top level has no next star to price, so it answers with a fixed amount before
    // the cost is worked out.
    if (HasNestReachedMaxLevel()) return 1e11f;
    return ItemSlotRules::TotalCostToNextStarLevel(*slot);
}

int ItemSlotBehaviour::GetChickDatabaseIndex() const {
    ChickItem* c = Chick();
    if (!c) {
        Log::Error(
            "ItemSlotBehaviour.GetChickDatabaseIndex: Invalid slot.item? Called when no chicken in nest?");
        // Minus one stands for an empty nest, so callers must check for it before using the result
        // as an index.
        return -1;
    }
    return c->chickDataIndex;
}

bool ItemSlotBehaviour::HasNestReachedMaxLevel() const {
    return slot && ItemSlotRules::GetTotalMilestoneProgressNeeded(*slot) == 0;
}

bool ItemSlotBehaviour::IsEmptySlot() const {
    return !slot || slot->IsEmpty();
}
bool ItemSlotBehaviour::HasChickenInNest() const {
    return Chick() != nullptr;
}
bool ItemSlotBehaviour::IsChickenSleeping() const {
    ChickItem* c = Chick();
    return c && c->state.sleeping;
}

float ItemSlotBehaviour::TimeSinceLastTap() {
    ChickItem* c = Chick();
    if (!c) {
        timeSinceLastTap = 9999999;
        return timeSinceLastTap;
    }
    const int64_t now = Clock::Get().LocalNowTicks();
    const double s = static_cast<double>(now - c->state._lastTapTime) / static_cast<double>(kTicksPerSecond);
    // A stored tap later than the clock's present reading gives a negative span. A tap 5 seconds
    // ahead would give -5 and is reported as 0.
    timeSinceLastTap = s < 0 ? 0.f : static_cast<float>(s);
    return timeSinceLastTap;
}

void ItemSlotBehaviour::ResetLastTapTime() {
    if (ChickItem* c = Chick()) c->state._lastTapTime = Clock::Get().LocalNowTicks();
}

// ---------------------------------------------------------------- lifecycle

void ItemSlotBehaviour::Awake() {
    isc = std::make_unique<ItemSlotCalculations>();
    // The flag is shared by all nests and is otherwise cleared at the end of HoldSoundCooldown. If
    // that routine was cut short, the flag would stay set and mute the hold sound, so a waking
    // nest clears it.
    SessionFlags::Get().EXPLODE_ON_HOLD_SFX_ON_COOLDOWN = false;
}

void ItemSlotBehaviour::OnEnable() {
    // Before Start has finished the timers may not exist yet and InitSlot will apply the sleep
    // itself, so the refresh is left to later enables.
    if (upgradeControlsVisible && startIsDone) RefreshSleep(true);
    if (Text* t = upgradePriceLabel.get()) t->enableAutoSizing = true;
    buyUpgradeOnCooldown = false;
    StartRoutine(UpdateCoroutine());
}

void ItemSlotBehaviour::OnDisable() {
    // The update routine is cut off with the object and does not clear its own mark. Left set, the
    // mark would make the routine started by the next OnEnable give up at once.
    updateCoroutineRunning = false;
    relaxedAbilityRunning = false;
    hatchSpeedAbilityRunning = false;
    // Fingers still down are forgotten, so their later release is ignored by OnPointerUp, and no
    // hold carries on when the nest is enabled again.
    fingers_.clear();
    touchDown = false;
    // The ability routines stopped with the object; their marks must not stay set, or the
    // next ability would be refused.
    if (isc) isc->AbilityRoutinesStopped();
}

void ItemSlotBehaviour::Start() {
    InitSlot();
    UpdateUI(false);
    if (GameObject* p = gameObject().parent(); p && p->tag == "TutorialSlotTarget") {
        if (Button* b = plusButton.get()) b->gameObject().tag = "TutorialBuyFirstChickenPlusSign";
        SetItemContainerTag("TutorialEggTarget");
    }
    // Set last, because the routine launched in OnEnable may already be running and must not step
    // a nest whose timers and sprite are half built.
    startIsDone = true;
}

void ItemSlotBehaviour::SetSlot(std::shared_ptr<ItemSlot> s) {
    slot = std::move(s);
    // Only an occupied slot is linked back here; InitSlot makes the link whether or not there is a
    // chicken.
    if (slot && slot->item()) slot->itemSlotBehaviour = Handle<Component>(this);
    if (NestSpriteBehaviour* n = nestBehaviour.get()) n->ChangeNestSprite(slot ? slot->starLevel : 0, false);
}

void ItemSlotBehaviour::InitSlot() {
    if (!slot) {
        Log::Error("! no slot set");
        return;
    }
    slot->itemSlotBehaviour = Handle<Component>(this);
    // On a first set-up there is no sprite yet, so this pass works out the multipliers. The sprite
    // gets its mutated look from the delayed pass that InitSprite starts.
    UpdateMutations();
    ChickItem* c = Chick();
    if (c) InitSprite();
    // Creates the timers, so it must come before the egg and chick starts below, which skip any
    // timer that is still null.
    Init();
    if (!c) return;
    if (c->state.eggState)
        OnEggStateStart();
    else
        OnChickStateStart();
    // Restoring a saved sleep is not a new fall-asleep: no analytics for it.
    if (c->state.sleeping) {
        // For a hatched sleeper, OnChickStateStart has just started the lay and sleep timers. This
        // stops both again and puts the lay progress back to zero.
        OnStartSleep(true, false);
    } else {
        // A hatched chicken had its start tap from OnChickStateStart; the awake look must
        // not tap it a second time (each start would count two taps per chicken).
        skipEndSleepTap_ = !c->state.eggState && chickStartTapped_;
        OnEndSleep();
        skipEndSleepTap_ = false;
    }
}

void ItemSlotBehaviour::Init() {
    if (!slot) {
        Log::Error("slot == null, Corrupted GameState loaded or it was not loaded fast enough?");
        return;
    }
    ChickItem* c = Chick();
    if (c && !c->type) Log::Error("slot.item.type == null");
    // One second is a placeholder that gives even an empty nest its timers. The real durations
    // follow below once the chicken's type is known.
    eggStateTimer = std::make_unique<Timeri>(1.f);
    hatchTimer = std::make_unique<Timeri>(1.f);
    sleepTimer = std::make_unique<Timeri>(1.f);
    eggStateTimer->SetOwner(*this);
    hatchTimer->SetOwner(*this);
    sleepTimer->SetOwner(*this);
    chickenGoBoomChickenReadyToExplode = false;
    if (c && c->type) {
        eggStateTimer->SetDuration(c->type->eggStateDuration);
        SetFill(eggStateBar, 1);
        hatchTimer->SetDuration(ItemSlotRules::GetLayEggSpeed(*slot));
        // The type stores minutes while the timer counts seconds, so a delay of 5 becomes 300.
        sleepTimer->SetDuration(c->type->sleepDelayMinutes * 60.f);
        SetFill(hatchBar, 0);
    }
}

// Looks the type up again by the index saved with the chicken, which can repair a lost type
// reference. On failure the type is left unchanged and the caller has to test it again.
bool ItemSlotBehaviour::FixChickData() {
    ChickItem* c = Chick();
    if (!c) {
        Log::Error("ERROR ItemSlotBehavior.FixChickData: slot or slot.item null! Cannot fix!");
        return false;
    }
    GameSession* gc = GC();
    const ChickData* d = gc ? gc->GetChickData(c->chickDataIndex) : nullptr;
    if (!d) {
        Log::Error(
            "ERROR ItemSlotBehavior.InitSprite: Could not recover from slot.item.type.inGamePrefab null!");
        return false;
    }
    c->type = AssetRef<ChickData>(d, kChickAssetIdBase + d->databaseIndex);
    return true;
}

void ItemSlotBehaviour::InitSprite() {
    ChickItem* c = Chick();
    if (!c) {
        Log::Error("Corrupted GameState loaded or it was not loaded fast enough?");
        return;
    }
    // A missing type, an empty prefab name and an unknown template all come out as null, so one
    // test covers the three failures.
    auto findTemplate = [](const ChickData* d) -> const Template* {
        if (!d || d->inGamePrefab.empty()) return nullptr;
        return FindFarmTemplate(d->inGamePrefab);
    };
    if (!c->type) {
        Log::Warning("WARNING ItemSlotBehavior.InitSprite: slot.item.type null. Trying to fix...");
        FixChickData();
    } else if (!findTemplate(c->type.get())) {
        Log::Warning(
            "WARNING ItemSlotBehavior.InitSprite: slot.item.type.inGamePrefab null. Trying to fix...");
        FixChickData();
    }
    // Looked up again because FixChickData may have replaced the type. The lookup accepts a null
    // type, so it can run before the check below.
    const Template* t = findTemplate(c->type.get());
    if (!c->type || !t) {
        Log::Error(
            "ERROR ItemSlotBehavior.InitSprite: slot.item.type null or slot.item.type.inGamePrefab null and "
            "COULD NOT FIX!");
        return;
    }
    GameObject* parent = itemContainer.get() ? itemContainer.get() : gameObjectPtr();
    GameObject* obj = Instantiate(*t, parent);
    ItemSpriteBehaviour* sprite = obj->GetComponent<ItemSpriteBehaviour>();
    // The component is sought on the object, then among its children, inactive ones included, and
    // is added as a last resort. From here on the sprite is not null.
    if (!sprite) sprite = obj->GetComponentInChildren<ItemSpriteBehaviour>(true);
    if (!sprite) sprite = obj->AddComponent<ItemSpriteBehaviour>();
    currentSprite = sprite;
    if (const char* layer = Mode().spriteSortingLayer) sprite->SetSortingLayer(layer);
    if (!c->mutations.empty() && isActiveAndEnabled()) StartRoutine(DelayedUpdateMutations());
    sprite->SetHSVColor(c->type->hsvColor);
    sprite->SetEggState(c->state.eggState);
}

Routine ItemSlotBehaviour::DelayedUpdateMutations() {
    co_await Wait::Seconds(0.1);
    // The chicken may have gone or changed during the wait. UpdateMutations reads the slot afresh,
    // so nothing from before the wait is relied on.
    UpdateMutations();
}

// ---------------------------------------------------------------- update routine

Routine ItemSlotBehaviour::UpdateCoroutine() {
    if (updateCoroutineRunning) {
        Log::Warning("ItemSlotBehaviour.UpdateCoroutine(): UpdateCoroutine already running");
        co_return;
    }
    updateCoroutineRunning = true;
    while (updateCoroutineRunning) {
        // Zero is the go-ahead; a positive answer means wait that long and ask again, before any
        // look at the pause or the chicken.
        if (const double wait = WaitBeforeStep(); wait > 0) {
            co_await Wait::Seconds(wait);
            continue;
        }
        ShowSpriteAmbience();
        if (IsProcessingPaused()) {
            // The lay countdown stands still for exactly as long as the pause lasted.
            const float before = Time::time();
            co_await Wait::Seconds(0.1);
            // Moving the start forward keeps the progress level: a countdown begun at 10.0 and
            // held for 0.1 seconds now counts as begun at 10.1.
            if (hatchTimer && hatchTimer->running) hatchTimer->startTime += Time::time() - before;
            continue;
        }
        co_await Wait::Seconds(Step());
    }
}

double ItemSlotBehaviour::WaitBeforeStep() const {
    if (Mode().waitsForUnlockedRoom && !RoomUnlocked()) return 0.5;
    if (!startIsDone) return UPDATE_STEP;
    return 0;
}

double ItemSlotBehaviour::Step() {
    if (!slot) {
        Log::Once(LogLevel::Error, Str("slot is null. Should never happen. roomIndex:", roomIndex));
        return UPDATE_STEP;
    }
    ChickItem* c = Chick();
    if (!c) {
        // Clearing the exploded mark makes this happen once per roast; otherwise the display would
        // be refreshed again on each later pass.
        if (NestRules::PlusButtonDue(exploded, Time::time() - explosionTime, spawnPlusButtonDelay)) {
            UpdateUI(false);
            exploded = false;
        }
        // An empty nest is looked at once per button delay, so a button found not yet due waits
        // one whole delay more.
        return spawnPlusButtonDelay;
    }
    return StepChick(c->state);
}

double ItemSlotBehaviour::StepChick(ChickState& st) {
    // Only a running countdown has progress worth keeping; a stopped one keeps the 0 it was
    // given when it stopped.
    if (hatchTimer && hatchTimer->running) st.hatchProgress = hatchTimer->Progress();
    if (st.eggState) StepEgg();
    // The state is a reference into the chicken, so a hatch made by StepEgg is already visible to
    // this check and the one after it.
    if (NestRules::FallsAsleep(st.eggState, sleepTimer && sleepTimer->done)) {
        SetSleeping(true);
        return UPDATE_STEP;
    }
    if (!st.processing) {
        // An egg, a sleeper or a chicken held back (by the start tutorial, say).
        ShowIdle();
        return UPDATE_STEP;
    }
    return StepProcessing(st);
}

void ItemSlotBehaviour::StepEgg() {
    const float p = eggStateTimer ? eggStateTimer->Progress() : 0.f;
    ShowEggProgress(p);
    if (!NestRules::EggHatches(Mode(), eggStateTimer && eggStateTimer->done)) return;
    // The egg state must end before the chick state starts. OnChickStateStart may tap the chicken,
    // and with the egg mark still set that tap would go to TapEgg and not start the laying.
    OnEggStateEnd();
    OnChickStateStart();
}

double ItemSlotBehaviour::StepProcessing(ChickState& st) {
    const NestMode mode = Mode();
    // A chicken ready to burst is left alone here: no stress, no laying. The burst comes from
    // OnTouchExit when the touch ends.
    if (NestRules::WaitsToBurst(mode, chickenGoBoomChickenReadyToExplode)) return 0.5;
    // While the hold counter runs it sets the stress itself: no drain, no look at the clock.
    const bool holdDrives = explodeOnHoldCounterStarted;
    st.stressProgress =
        NestRules::StepStress(st.stressProgress, holdDrives, holdDrives ? 0.f : TimeSinceLastTap(),
                              static_cast<float>(UPDATE_STEP));
    if (NestRules::LaysEgg(mode, hatchTimer && hatchTimer->done)) {
        // Read before OnLayEgg, which may restart the timer. If the egg was due at 20.0 and is
        // noticed at 20.3, the next countdown is set to begin at 20.0. Without auto-hatch the
        // timer stays stopped and nothing is moved.
        const float doneTime = hatchTimer->doneTime;
        OnLayEgg();
        // The time by which the countdown overran counts towards the next egg.
        if (hatchTimer->running) hatchTimer->startTime = doneTime;
    }
    ShowProcessingStep(st.stressProgress);
    switch (NestRules::OnStress(mode, st.stressProgress)) {
        case StressOutcome::READY_TO_BURST:
            ShowReadyToBurst();
            chickenGoBoomChickenReadyToExplode = true;
            break;
        case StressOutcome::ROAST: {
            const bool golden = NextRoastGuaranteeGolden;
            // The guarantee is used up before the burst, so it covers this one roast and does not
            // pass to the next chicken in the nest.
            NextRoastGuaranteeGolden = false;
            // The burst empties the slot, so the state reference must not be touched after this
            // call.
            Explode(golden);
            break;
        }
        case StressOutcome::NONE:
            // The hold is looked at only when stress alone has caused nothing. The stress it sets
            // is therefore judged on the next step.
            ProcessExplodeOnHold();
            break;
    }
    return UPDATE_STEP;
}

// ---------------------------------------------------------------- egg state

void ItemSlotBehaviour::SetItemContainerTag(const std::string& tag) {
    GameObject* p = slotParent.get();
    if (!p) {
        Log::Error("ERROR: SlotParent not found");
        return;
    }
    if (GameObject* ic = p->FindChild("ItemContainer")) ic->tag = tag;
}

void ItemSlotBehaviour::SetChickenTag(const std::string& tag) {
    GameObject* p = slotParent.get();
    if (!p) {
        Log::Error("ERROR: SlotParent not found");
        return;
    }
    // The tutorial's roast mark is kept, because the plain chicken tag would overwrite it each
    // time a chicken starts.
    if (GameObject* ic = p->FindChild("ItemContainer"); ic && ic->tag != "TutorialChickenToRoast")
        ic->tag = tag;
}

void ItemSlotBehaviour::OnEggStateStart() {
    ChickItem* c = Chick();
    if (!c) return;
    if (ItemSpriteBehaviour* sprite = currentSprite.get()) {
        if (c->type) sprite->SetHSVColor(c->type->hsvColor);
        sprite->SetEggState(true);
    }
    c->state.eggState = true;
    if (eggStateTimer) eggStateTimer->Start();
    SetItemContainerTag("Egg");
    upgradeControlsVisible = FarmServices::UpgradesViewVisible();
    // A mission nest's egg shows neither bars nor plus button: the display's mode sees to it.
    UpdateUI(false);
}

void ItemSlotBehaviour::OnEggStateEnd() {
    ChickItem* c = Chick();
    if (!c) return;
    c->state.eggState = false;
    if (ItemSpriteBehaviour* sprite = currentSprite.get()) {
        sprite->OnHatch(!IsCurrentRoom());
        sprite->SetChickState(true);
    }
}

void ItemSlotBehaviour::OnChickStateStart() {
    ChickItem* c = Chick();
    if (!c) return;
    if (ItemSpriteBehaviour* sprite = currentSprite.get()) sprite->SetChickState(true);
    if (sleepTimer) sleepTimer->Start();
    // Saved progress of 0.4 resumes the countdown at 0.4, and a stored value outside the range,
    // such as 1.7, is brought back to 1.
    if (hatchTimer) hatchTimer->StartAt(std::clamp(c->state.hatchProgress, 0.f, 1.f));
    GameSession* gc = GC();
    // Kept in a field because InitSlot reads it afterwards to decide whether OnEndSleep may tap as
    // well.
    chickStartTapped_ = gc && gc->gameState && gc->gameState->startTutorialComplete && !c->state.sleeping;
    if (chickStartTapped_) {
        // A silent tap that does not count as a manager's, so it is added to the tap statistics,
        // brings stress and sets the laying going.
        OnTapped(true, false, 1.f);
        // No release follows a tap made by code. Left set, the mark would make ForceEndTap end a
        // touch that never began.
        tapStarted = false;
    }
    UpdateUI(false);
    SetChickenTag("Chicken");
    Publish(ChickenHatched{false});
}

// ---------------------------------------------------------------- taps

void ItemSlotBehaviour::Bounce() {
    Publish(BounceRequested{gameObjectPtr()});
}

void ItemSlotBehaviour::OnTouchEnter(bool managerTap, float extraTapPower) {
    if (!Chick()) return;
    // A manager's tap is silent, so the same flag is passed for the sound. It also leaves
    // touchDown alone below, since no finger is there to hold.
    OnTapped(managerTap, managerTap, extraTapPower);
    if (!managerTap) {
        touchDown = true;
        touchDownStartTime = Time::time();
    }
}

void ItemSlotBehaviour::OnTapped(bool disableTapSound, bool managerTap, float extraTapPower) {
    GameSession* gc = GC();
    if (!managerTap && gc) gc->StartTabCooldown();
    ChickItem* c = Chick();
    if (exploded || !c) return;
    if (!managerTap) {
        // Either the host counts the tap or the statistics are raised directly, not both, so a tap
        // is counted once.
        if (NestHost* host = FarmServices::Host())
            host->RegisterItemTap();
        else if (gc && gc->gameState)
            gc->gameState->statistics.lifetimeTaps += 1;
    }
    chickenInActiveRoom = IsCurrentRoom();
    if (!managerTap || chickenInActiveRoom) Bounce();
    // A manager's tap leaves the stored time alone, so it does not shorten what TimeSinceLastTap
    // reports to the stress step.
    if (!managerTap) c->state._lastTapTime = Clock::Get().LocalNowTicks();
    if (c->state.eggState)
        TapEgg();
    else if (c->state.sleeping)
        TapSleeper(*c);
    else
        TapAwake(c->state, disableTapSound, managerTap, extraTapPower);
}

void ItemSlotBehaviour::TapEgg() {
    if (ItemSpriteBehaviour* sprite = currentSprite.get()) sprite->OnTappedEgg();
    if (eggStateTimer) eggStateTimer->SpeedUp(EGG_TAP_SPEED_UP);
}

void ItemSlotBehaviour::TapSleeper(const ChickItem& c) {
    // Wake taps add up over separate calls and go back to zero when the next sleep starts. Until
    // they suffice, a tap changes only the sleeping look.
    wakeUpStepsCurrent += 1;
    const WakeTap tap = NestRules::CountWakeTap(wakeUpStepsCurrent, wakeUpSteps);
    if (!tap.wakes) {
        if (ItemSpriteBehaviour* sprite = currentSprite.get()) sprite->SetSleepProg(tap.sleepLook);
        return;
    }
    // Copied before waking, because SetSleeping publishes an event and taps the chicken, and the
    // reward is for the chicken that was asleep.
    const int chickDataIndex = c.chickDataIndex;
    SetSleeping(false);
    if (GameSession* gc = GC()) OnPlayerWokeChickenUp(*gc, chickDataIndex, gameObject().position());
    if (sleepTimer) sleepTimer->Restart();
}

void ItemSlotBehaviour::TapAwake(ChickState& st, bool disableTapSound, bool managerTap, float extraTapPower) {
    if (sleepTimer) sleepTimer->Restart();
    if (ItemSpriteBehaviour* sprite = currentSprite.get())
        sprite->OnTapStart(disableTapSound || managerTap, managerTap);
    tapStarted = true;
    if (hatchTimer) hatchTimer->SpeedUp(isc->CalculateTapAmount(extraTapPower));
    // Starts the countdown of an idle chicken; for one already processing it does nothing, so
    // repeated taps do not begin the egg again.
    StartHatch();
    // Manager taps and SuperTap bring no stress. The raised value is not acted on here but in the
    // next StepProcessing.
    if (!noStress && !managerTap)
        st.stressProgress +=
            isc->CalculateStressAmount(ItemSlotCalculations::TAP_STRESS_INCREASE_FACTOR, slot.get());
}

void ItemSlotBehaviour::OnTouchExit(bool managerTap) {
    ChickItem* c = Chick();
    if (c) {
        // A mutated chicken keeps the tapped look that UpdateMutations gave it, so a release must
        // not end that look.
        if (ItemSpriteBehaviour* sprite = currentSprite.get(); sprite && !IsMutated)
            sprite->OnTapEnd(managerTap);
        tapStarted = false;
    }
    if (!managerTap) {
        touchDown = false;
        // Lifting the touch is what bursts a chicken that has reached full stress in a nest whose
        // mode waits for it.
        if (NestRules::WaitsToBurst(Mode(), chickenGoBoomChickenReadyToExplode) && c) Explode(false);
    }
}

// The fingers are cleared first so that a real release arriving later is ignored and the touch
// does not end twice. As it goes through OnTouchExit, it can also burst a chicken that is ready.
void ItemSlotBehaviour::ForceEndTap() {
    fingers_.clear();
    if (tapStarted || touchDown) OnTouchExit(false);
}

void ItemSlotBehaviour::SuperTap() {
    // The flag is up for this one call, during which TapAwake reads it. Left set, it would free
    // later taps from stress too.
    noStress = true;
    OnTapped(true, false, 1.f);
    noStress = false;
}

void ItemSlotBehaviour::OnPointerDown(PointerEventData& e) {
    // Each finger taps on its way down, but the touch ends with the last one lifted. Two fingers
    // give two taps, and lifting one keeps the hold going. A further finger restarts the hold's
    // start time.
    fingers_.insert(e.pointerId);
    OnTouchEnter();
}

void ItemSlotBehaviour::OnPointerUp(PointerEventData& e) {
    if (!fingers_.erase(e.pointerId)) return;
    if (fingers_.empty()) OnTouchExit(false);
}

void ItemSlotBehaviour::MakeSlotInteractable(bool interactable) {
    if (Graphic* g = GetComponent<Graphic>()) g->raycastTarget = interactable;
    // Ends a touch in progress, so touchDown cannot stay set while the nest takes no input.
    if (!interactable) ForceEndTap();
}

// ---------------------------------------------------------------- sleep

void ItemSlotBehaviour::SetSleeping(bool state) {
    if (!slot) {
        Log::Error("ItemSlotBehaviour.SetSleeping: slot null");
        return;
    }
    ChickItem* c = Chick();
    if (!c) return;
    // Written before the handlers run. OnEndSleep taps the chicken, and if it still counted as
    // asleep that tap would land in TapSleeper again and not start the laying.
    c->state.sleeping = state;
    if (state)
        OnStartSleep(true, true);
    else
        OnEndSleep();
}

void ItemSlotBehaviour::OnStartSleep(bool zeroWakeUpSteps, bool report) {
    ChickItem* c = Chick();
    if (!c) return;
    if (report) {
        const ChickData* d = c->type.get();
        Publish(ChickenFellAsleep{d ? d->title : std::string(), Str(slotIndex)});
    }
    if (sleepTimer) sleepTimer->Stop();
    // Falling asleep gives up the egg in progress: a countdown at 70 percent starts from zero
    // after waking.
    SetProcessing(false);
    if (ItemSpriteBehaviour* sprite = currentSprite.get()) sprite->SetSleepProg(1);
    if (zeroWakeUpSteps) wakeUpStepsCurrent = 0;
    Publish(SleepingChickensChanged{roomIndex});
}

void ItemSlotBehaviour::OnEndSleep() {
    if (sleepTimer) sleepTimer->Restart();
    if (ItemSpriteBehaviour* sprite = currentSprite.get()) sprite->SetSleepProg(0);
    Publish(SleepingChickensChanged{roomIndex});
    if (skipEndSleepTap_) return;
    // Sleep had switched processing off, so this tap is what gets an awake chicken laying again.
    OnTapped(true, false, 1.f);
    tapStarted = false;
}

void ItemSlotBehaviour::RefreshSleep(bool zeroWakeUpSteps) {
    // The look of a chicken that already sleeps: not a new fall-asleep to report.
    if (IsChickenSleeping()) OnStartSleep(zeroWakeUpSteps, false);
}

// Wakes the chicken without the player's reward, which is given only in TapSleeper. The wake count
// is filled up as if the taps had been made.
void ItemSlotBehaviour::ForceWakeUpChicken() {
    if (!IsChickenSleeping()) return;
    wakeUpStepsCurrent = wakeUpSteps;
    SetSleeping(false);
    if (sleepTimer) sleepTimer->Restart();
}

// ---------------------------------------------------------------- processing and laying

void ItemSlotBehaviour::SetProcessing(bool state) {
    ChickItem* c = Chick();
    if (!c) {
        Log::Error("slot or slot.item null");
        return;
    }
    c->state.processing = state;
    if (!hatchTimer) {
        // The start-up checks (sleep after an absence) can reach a nest before its own
        // set-up; the saved state is applied when the set-up runs.
        Log::Dev("SetProcessing before the nest's set-up; applied at set-up");
        return;
    }
    if (state) {
        hatchTimer->Start();
    } else {
        hatchTimer->Stop();
        c->state.hatchProgress = 0;
    }
}

void ItemSlotBehaviour::StartHatch() {
    if (exploded) return;
    ChickItem* c = Chick();
    if (c && !c->state.processing) SetProcessing(true);
}

void ItemSlotBehaviour::OnLayEgg() {
    // Processing has to be off before StartHatch at the end, which ignores a chicken already
    // processing.
    SetProcessing(false);
    const bool visible = !FarmServices::PlayViewHidden();
    // The laying point is taken once, on the first egg laid while the play view is shown, and then
    // kept for eggs laid with the view hidden. Until then eggs start at the zero position.
    if (!originalPositionSet && visible) {
        originalPosition = LayingPoint();
        originalPositionSet = true;
    }
    LaidEgg egg;
    egg.prefab = physEggPrefab.build ? &physEggPrefab : nullptr;
    egg.position = originalPositionSet ? originalPosition : Vec3{};
    egg.roomIndex = roomIndex;
    egg.nest = gameObjectPtr();
    ChickItem* c = Chick();
    egg.chickIndex = c ? c->chickDataIndex : 0;
    GameSession* gc = GC();
    goldenEggChance = gc ? gc->economy.GetGoldenEggChance(slot.get()) : 0.f;
    // The second test matters for a chance of zero: a draw of exactly 0 would pass the first one
    // and give a golden egg.
    egg.golden = Random::Global().Value() <= goldenEggChance && goldenEggChance > 0;
    if (NestHost* host = FarmServices::Host()) host->SpawnPhysEgg(egg);
    if (ItemSpriteBehaviour* sprite = currentSprite.get()) sprite->OnLayEgg(!IsCurrentRoom());
    // Without auto-hatch the nest now stays idle until a tap starts the next egg.
    if (autoHatch) StartHatch();
}

// ---------------------------------------------------------------- roast

void ItemSlotBehaviour::Explode(bool guaranteeGoldenRoast, bool quietExplosionSound) {
    ChickItem* c = Chick();
    if (!c) return;
    const ChickData* d = c->type.get();
    Publish(ChickenDied{d ? d->title : std::string(), Str(slotIndex)});
    SetProcessing(false);
    // Set before the host and the listeners further down are called: while it is set, OnTapped and
    // StartHatch refuse to act on this nest.
    exploded = true;
    explosionTime = Time::time();
    c->state.stressProgress = 0;
    RoastRequest roast;
    roast.chickData = d;
    roast.nest = gameObjectPtr();
    roast.roomIndex = roomIndex;
    roast.sortingLayer = "Default";
    roast.guaranteedGolden = guaranteeGoldenRoast;
    if (NestHost* host = FarmServices::Host()) host->SpawnRoast(roast);
    HideBars();
    if (ItemSpriteBehaviour* sprite = currentSprite.get()) sprite->OnExplode(quietExplosionSound);
    Publish(ScreenFlashRequested{});
    // The chicken is let go only now, because the title, the type and SetProcessing above needed
    // it. It must not be used below this line.
    slot->SetItem(nullptr);
    if (GameObject* ic = itemContainer.get())
        for (GameObject* child : ic->children()) Destroy(child);
    currentSprite.reset();
    // The hold ends with the chicken. If these marks stayed, the next chicken in this nest would
    // begin with a hold it never had.
    explodeOnHoldCounterStarted = false;
    touchDown = false;
    fingers_.clear();
    Publish(LaboratoryNestChanged{});
    if (OnTop::MissionRunning(Mission::CHICKENS_GO_BOOM)) Publish(MissionChickenExploded{});
    turningToGoldenRoast = false;
    ShowBusyPlusButton();
}

// The flag is shared between nests, so when several holds start within a tenth of a second only
// the first plays the start sound.
Routine ItemSlotBehaviour::HoldSoundCooldown() {
    SessionFlags::Get().EXPLODE_ON_HOLD_SFX_ON_COOLDOWN = true;
    co_await Wait::Seconds(0.1);
    SessionFlags::Get().EXPLODE_ON_HOLD_SFX_ON_COOLDOWN = false;
}

void ItemSlotBehaviour::ProcessExplodeOnHold() {
    ChickItem* c = Chick();
    if (!c) return;
    const float now = Time::time();
    const HoldTiming timing = HoldDelays();
    lastExplodeOnHoldCounterStarted = explodeOnHoldCounterStarted;
    const bool wasOn = lastExplodeOnHoldCounterStarted;
    const bool on = NestRules::HoldCounterOn(turningToGoldenRoast, touchDown, wasOn, now - touchDownStartTime,
                                             timing.startDelay);
    // Only changes are acted on, so the start sound and the flight display are triggered once per
    // hold and not on each step.
    if (on && !wasOn)
        StartHoldCounter(c->state.stressProgress, now);
    else if (!on && wasOn)
        ShowHoldFlight(false);
    explodeOnHoldCounterStarted = on;
    // The stress is worked out afresh from the start values and not added up, so uneven steps do
    // no harm. With an explode delay of 2 seconds, half a second of holding gives a fraction of
    // 0.25.
    if (on)
        c->state.stressProgress = NestRules::HoldStress(explodeOnHoldStartStress,
                                                        (now - explodeOnHoldStartTime) / timing.explodeDelay);
}

void ItemSlotBehaviour::StartHoldCounter(float stress, float now) {
    explodeOnHoldStartTime = now;
    // The climb begins at the stress the chicken already had, so tapping before a hold is not
    // lost.
    explodeOnHoldStartStress = stress;
    if (!SessionFlags::Get().EXPLODE_ON_HOLD_SFX_ON_COOLDOWN) {
        if (!explodeOnHoldStartSound.empty()) Publish(SoundRequested{explodeOnHoldStartSound});
        StartRoutine(HoldSoundCooldown());
    }
    ShowHoldFlight(true);
}

// ---------------------------------------------------------------- mutations

void ItemSlotBehaviour::UpdateMutations() {
    if (!slot) {
        Log::Error("ItemSlotBehaviour.UpdateMutations: slot == null");
        return;
    }
    ChickItem* c = Chick();
    if (c && !c->mutations.empty()) {
        IsMutated = true;
        if (ItemSpriteBehaviour* sprite = currentSprite.get()) sprite->OnTapStart(true, false);
        const int count = isc->CalculateMutationMultipliers(*slot);
        ApplyMutationLook(count);
    } else {
        isc->ResetMutationMultipliers();
        // IsMutated still tells how things were before this call, so the plain colour is restored
        // only when mutations have just gone. It must be cleared after this test.
        if (IsMutated && c && c->type)
            if (ItemSpriteBehaviour* sprite = currentSprite.get()) sprite->SetHSVColor(c->type->hsvColor);
        IsMutated = false;
    }
}

void ItemSlotBehaviour::Mutate(int mutationId) {
    if (!slot) {
        Log::Error("ItemSlotBehaviour.Mutate: slot == null");
        return;
    }
    ChickItem* c = Chick();
    if (!c) {
        Log::Warning(
            "ItemSlotBehaviour.Mutate: slot.item == null. This could be normal if the chicken just died "
            "before the mutation hit.");
        return;
    }
    const MutationCatalogue* mutations = FindGameService<MutationCatalogue>();
    if (!mutations) {
        Log::Error("ItemSlotBehaviour.Mutate: MutationManager.Instance == null");
        return;
    }
    // A sleeper has to be woken first, since the tap below would otherwise count only as a step
    // towards waking it.
    ForceWakeUpChicken();
    OnTapped(false, false, 1.f);
    tapStarted = false;
    float s = SessionFlags::Read(&SessionFlags::NO_STRESS_ABILITY_BOOST_RUNNING)
                  ? 0.f
                  : mutations->GetMutationStress(mutationId);
    if (s > 0) {
        // A mutation stress of exactly 1 sets 1.5 whatever was there before. Other values are
        // capped at 1 and added, so 0.25 on top of 0.3 gives 0.55.
        if (s == 1)
            c->state.stressProgress = 1.5f;
        else
            c->state.stressProgress += std::clamp(s, 0.f, 1.f);
    }
    MutationInfo info;
    const bool found = mutations->GetMutationData(mutationId, info);
    int id = mutationId;
    if (found) {
        // A roast mutation that brings no stress could not roast, so mutation 0 takes its place.
        // Its data replaces the original too, and the title and the checks below follow it.
        if (info.type == MutationEffect::ROAST && s <= 0) {
            id = 0;
            MutationInfo replaced;
            if (mutations->GetMutationData(0, replaced)) info = replaced;
        }
        // The draw is made only when the mutation brings full stress. As with golden eggs, a
        // chance of zero is ruled out separately.
        if (s >= 1 && Random::Global().Value() <= info.goldenRoastChance && info.goldenRoastChance > 0)
            NextRoastGuaranteeGolden = true;
        c->AddMutation(id);
        std::string text = info.title;
        if (info.addEffectFactorToTitleText) text += Str(" x", info.effectFactor);
        if (smallToLargeTextPrefab.build)
            Publish(FloatingTextRequested{&smallToLargeTextPrefab, gameObjectPtr(), text});
    }
    // Runs after the mutation has been added, so the multipliers include it, and before the
    // durations below, which are calculated again for the mutated chicken.
    UpdateMutations();
    if (found && info.type == MutationEffect::SLEEPY && sleepTimer)
        sleepTimer->SetDuration(isc->CalculateSleepTimer(slot.get()));
    if (found && info.type == MutationEffect::HATCH_SPEED && hatchTimer)
        hatchTimer->SetDuration(isc->CalculateLayEggSpeed(*slot));
}

// ---------------------------------------------------------------- abilities

void ItemSlotBehaviour::StartAbilityBoost(NestAbilityEffect effect, float effectMultiplier) {
    switch (effect) {
        case NestAbilityEffect::HATCH_SPEED:
            if (isActiveAndEnabled())
                StartRoutine(isc->TemporaryLayEggAbilityBoost(effectMultiplier, [this] { UpdateUI(false); }));
            if (hatchTimer && slot && Chick()) hatchTimer->SetDuration(isc->CalculateLayEggSpeed(*slot));
            // A second boost during the pulse adds no second pulse, so the bar is not driven by
            // two routines.
            if (!hatchSpeedAbilityRunning && isActiveAndEnabled()) StartRoutine(HatchSpeedBarPulse());
            break;
        case NestAbilityEffect::GOLDEN_ROAST:
            // Repeating the ability before the roast changes nothing. Explode clears this mark,
            // while the guarantee is used up separately in StepProcessing.
            if (!turningToGoldenRoast) {
                turningToGoldenRoast = true;
                NextRoastGuaranteeGolden = true;
            }
            break;
        case NestAbilityEffect::DESTRESS:
            // Both parts of this boost are routines and need an active object, so a disabled nest
            // gets neither the relief nor its look.
            if (isActiveAndEnabled()) {
                StartRoutine(isc->TemporaryDestressedAbility());
                StartRoutine(RelaxedVisual());
            }
            break;
        default:
            break;
    }
}

}  // namespace cw
