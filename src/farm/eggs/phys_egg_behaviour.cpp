/*
 * Runs an egg or roast from activation through fall, landing and freezing to its sale and removal.
 * OnEnable resets a reused egg and counts it, SetChickIndex and SetRoom give it value, look and
 * room, and Update and the collision callback bring it to rest. Omelettes and removal run as
 * routines beside that. The counters are shared by all instances, so each egg remembers where it
 * was counted and OnDisable takes off just that. Physics moves an egg only until it freezes; after
 * that PileSurface holds the shape of the heap.
 */
#include "farm/eggs/phys_egg_behaviour.h"

#include <algorithm>
#include <cmath>

#include "core/game/game_events.h"
#include "core/game/game_services.h"
#include "core/game/session_flags.h"
#include "economy/game_session.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/physics/physics.h"
#include "engine/random.h"
#include "engine/render/sprite_renderer.h"
#include "farm/chick/colored_sprite_behaviour.h"
#include "farm/eggs/egg_layers.h"
#include "farm/eggs/egg_pool.h"
#include "farm/eggs/pile_surface.h"
#include "farm/play_view/play_view_flags.h"
#include "farm/slots/farm_services.h"

namespace cw {

namespace {
// Null when there is no current session, so callers check it on each use.
GameSession* GC() {
    return GameSession::Current();
}
}  // namespace

// A negative count gives an empty list, and the range checks elsewhere then skip the counting.
// Eggs already counted aren't told of the new zeros, which is why the subtractions stop at 0.
void PhysEggBehaviour::ResetEggCounts(int numberOfRooms) {
    visibleEggCountPerRoom.assign(static_cast<size_t>(std::max(0, numberOfRooms)), 0);
}

void PhysEggBehaviour::ResetClassValues() {
    eggAmount = 0;
    visibleEggCountPerRoom.clear();
    sellEffectsShown = 0;
    omeletteEffectsShown = 0;
    lastGoldenEggRoomIndex = 0;
    initialPoolSpawnComplete = false;
    firstEnabledCount = firstDisabledCount = 0;
    layerToggle = false;
    PileSurface::Reset();
}

// ---------------------------------------------------------------- lifecycle

void PhysEggBehaviour::Awake() {
    if (!body) body = GetComponent<Rigidbody2D>();
    if (!spriteRenderer) spriteRenderer = GetComponent<SpriteRenderer>();
    if (!coloredSpriteBehaviour) coloredSpriteBehaviour = GetComponent<ColoredSpriteBehaviour>();
    // Remembered so that ResetForReuse can put back the drag the body was built with.
    if (Rigidbody2D* b = body.get()) angularDrag_ = b->angularDrag();
}

// Roasts are reset but stay out of eggAmount. A preload egg's first activation only raises the
// warm-up counter: countedActive_ stays false, so the matching first OnDisable has nothing to
// subtract. In any other activation the reset must come before MakeInvisible, which refuses to
// show an egg that is still marked permanently invisible or without value.
void PhysEggBehaviour::OnEnable() {
    if (isRoast) {
        ResetForReuse();
        return;
    }
    if (!initialPoolSpawnComplete && EggPool::warmingUp && !firstEnableSeen_) {
        firstEnableSeen_ = true;
        ++firstEnabledCount;
        return;
    }
    firstEnableSeen_ = true;
    ResetForReuse();
    ++eggAmount;
    countedActive_ = true;
    MakeInvisible(false, true);
}

// Clears whatever the last use left behind: golden and omelette state, motion, constraints,
// landing and removal marks. Chick, room, value, tint and shimmer type are not touched; those come
// from SetChickIndex and SetRoom.
void PhysEggBehaviour::ResetForReuse() {
    isPermanentlyInvisible = false;
    temporarilyNoValue = false;
    chickHuntRoast = chickenGoBoomRoast = false;
    if (!isRoast) gameObject().tag = "PhysicalEgg";
    isGoldenEgg = isGoldenRoast = false;
    floorContacts_ = 0;
    if (GameObject* o = omeletteParticleObject.get()) o->SetActive(false);
    if (Rigidbody2D* b = body.get()) {
        b->SetConstraints(kConstraintsNone);
        b->SetAngularDrag(angularDrag_);
        b->SetVelocity({0, 0});
        b->SetAngularVelocity(0);
        b->SetSimulated(true);
    }
    canTurnIntoOmelette_ = true;
    SetSortingOrder(1);
    isAnOmelette = false;
    omeletteLevel = OmeletteLevelType::WHITE;
    turning_ = false;
    MakeNonColliding();
    UseEggSprite();
    landed_ = false;
    destroying_ = false;
    stopUpdating_ = false;
    SetFrameUpdates(true);
    if (SpriteRenderer* r = spriteRenderer.get()) r->SetEnabled(true);
    framesSinceLanding_ = 0;
    // The upper bound is exclusive, so the defaults 0 and 6 give 0 to 5. The random budget spreads
    // the freezing of eggs that land together over several frames.
    frameBudget_ = Random::Global().Range(minFramesAliveAfterHittingFloor, maxFramesAliveAfterHittingFloor);
    // Only the marks are cleared, not the room's counter, because OnDisable has already taken a
    // counted egg off it.
    countedVisible_ = false;
    countedRoom_ = -1;
    LeavePile();
}

void PhysEggBehaviour::LeavePile() {
    if (!settled_) return;
    settled_ = false;
    // Uses the room the egg settled in, since SetRoom may have changed roomIndex in the meantime.
    PileSurface::Leave(settledRoom_);
}

void PhysEggBehaviour::HideIfBuried() {
    SpriteRenderer* r = spriteRenderer.get();
    if (isPermanentlyInvisible) {
        // Something may have enabled the renderer again since the egg was buried, so it is
        // switched off once more.
        if (r && r->enabled()) r->SetEnabled(false);
    } else if (!isRoast && !isGoldenEgg && !isGoldenRoast && roomIndex >= 0 &&
               roomIndex < static_cast<int>(visibleEggCountPerRoom.size()) &&
               visibleEggCountPerRoom[static_cast<size_t>(roomIndex)] >
                   MAX_EGGS_UNTIL_MAKING_PERMANENTLY_INVISIBLE &&
               BuriedInPile()) {
        // The limit is tested anew for each egg, and each hidden egg lowers the count. With 101
        // counted, one buried egg is hidden, the count falls to 100 and the next one stays drawn.
        // Clearing countedVisible_ keeps OnDisable from subtracting the same egg again.
        isPermanentlyInvisible = true;
        if (countedVisible_) {
            int& c = visibleEggCountPerRoom[static_cast<size_t>(roomIndex)];
            c = std::max(0, c - 1);
            countedVisible_ = false;
        }
        if (r) r->SetEnabled(false);
        DisableShimmeringParticles(false, false, false);
    }
}

void PhysEggBehaviour::RecheckBuriedEggs(int room) {
    for (auto& h : PlayViewFlags::physEggs)
        if (PhysEggBehaviour* e = h.get(); e && e->stopUpdating_ && !e->destroying_ && e->roomIndex == room)
            e->HideIfBuried();
}

// Takes a place in the heap at the egg's x and moves the egg there without motion. Callers set
// stopUpdating_ first, so that the recheck at the end includes this egg, and switch the simulation
// off afterwards.
void PhysEggBehaviour::SettleOnPile(Rigidbody2D& b) {
    const PileSurface::Spot spot = PileSurface::Settle(roomIndex, gameObject().position().x);
    settled_ = true;
    settledRoom_ = roomIndex;
    settledDepthIndex_ = spot.depthIndex;
    b.SetVelocity({0, 0});
    b.SetAngularVelocity(0);
    b.SetPosition(spot.centre);
    b.SetRotation(spot.tilt);
    const float z = gameObject().position().z;
    // Body and object are both moved, because the body is about to leave the simulation. The heap
    // has no depth of its own, so z is kept.
    gameObject().SetPosition({spot.centre.x, spot.centre.y, z});
    gameObject().transform.localRotation = spot.tilt;
    RecheckBuriedEggs(roomIndex);
}

bool PhysEggBehaviour::ReachedPileTop(const Rigidbody2D& b) const {
    if (!stopPhysicsSimulationAfterFloorHit || !PileSurface::HasFloor()) return false;
    const Vec3 pos = gameObject().position();
    const float top = PileSurface::HeightAt(roomIndex, pos.x);
    if (top <= PileSurface::FloorY()) return false;  // bare floor: the floor collider catches it
    // The egg must not be rising, and its lower end must have reached the heap's height at its x.
    // An egg thrown upwards through the heap therefore flies on until it comes down.
    return b.velocity().y <= 0 && pos.y - PileSurface::kEggHalfHeight <= top;
}

bool PhysEggBehaviour::BuriedInPile() const {
    // Every second egg of a column, once others lie on it: the egg under it shows through
    // where it would have shown, so the heap keeps its look with half its inside drawn.
    if (!settled_ || settledDepthIndex_ % 2 == 0) return false;
    const Vec3 pos = gameObject().position();
    // Measures how far the heap rises above the egg's upper end. With the upper end at 1.0, the
    // heap there has to be higher than 1.45.
    return PileSurface::HeightAt(roomIndex, pos.x) - (pos.y + PileSurface::kEggHalfHeight) > kBuriedDepth;
}

// The place in the heap is given up first, ahead of the early returns, so no path leaves a gap
// filled by an absent egg. The rest mirrors OnEnable: an egg that wasn't counted there returns
// before eggAmount is lowered.
void PhysEggBehaviour::OnDisable() {
    LeavePile();
    if (isRoast) return;
    if (!initialPoolSpawnComplete && EggPool::warmingUp && !firstDisableSeen_) {
        firstDisableSeen_ = true;
        ++firstDisabledCount;
        return;
    }
    firstDisableSeen_ = true;
    if (!countedActive_) return;
    countedActive_ = false;
    --eggAmount;
    // The list may have been cleared or resized since the egg was counted, so the remembered room
    // is checked against its present size.
    if (countedVisible_ && countedRoom_ >= 0 &&
        countedRoom_ < static_cast<int>(visibleEggCountPerRoom.size())) {
        int& c = visibleEggCountPerRoom[static_cast<size_t>(countedRoom_)];
        c = std::max(0, c - 1);
    }
    countedVisible_ = false;
    if (eggAmount < 0) Log::Error(Str("ERROR: PhysEggBehavior.eggAmount invalid: ", eggAmount));
}

// ---------------------------------------------------------------- rooms and layers

void PhysEggBehaviour::SetRoom(int newRoomIndex) {
    // Set before anything else, because LayerSwitch reads it after its wait to choose the
    // collision layer.
    roomIndex = newRoomIndex;
    GameSession* gc = GC();
    if (gc && roomIndex == gc->RoomIndex()) {
        if (PlayViewFlags::upgradesViewVisible || PlayViewFlags::playViewHidden) MakeInvisible(true, true);
        if (isActiveAndEnabled()) {
            // A second call replaces the waiting routine; two of them would flip the shared toggle
            // twice for one egg.
            if (layerSwitch_.running()) StopRoutine(layerSwitch_);
            layerSwitch_ = StartRoutine(LayerSwitch());
        }
    } else {
        MakeInvisible(true, true);
    }
    if (isRoast) return;
    // Moves the egg's count from its old room to the new one: going from room 2 to room 3 lowers
    // the first and raises the second. Eggs hidden because their room is off screen are counted
    // too, so the number is not what is being drawn.
    if (countedVisible_ && countedRoom_ >= 0 &&
        countedRoom_ < static_cast<int>(visibleEggCountPerRoom.size())) {
        int& c = visibleEggCountPerRoom[static_cast<size_t>(countedRoom_)];
        c = std::max(0, c - 1);
    }
    countedVisible_ = false;
    if (roomIndex >= 0 && roomIndex < static_cast<int>(visibleEggCountPerRoom.size())) {
        ++visibleEggCountPerRoom[static_cast<size_t>(roomIndex)];
        countedVisible_ = true;
        countedRoom_ = roomIndex;
    }
}

void PhysEggBehaviour::Detach() {
    GameObject& go = gameObject();
    if (!go.parent()) return;
    // The world position is read before the parent is dropped and written back after, so the egg
    // doesn't jump.
    const Vec3 p = go.position();
    go.SetParent(nullptr);
    go.SetPosition(p);
}

Routine PhysEggBehaviour::LayerSwitch() {
    // In a crowd, or just after switching to the play view, the egg keeps the non-colliding layer
    // and leaves its parent at once.
    if (eggAmount >= maxEggsUntilStoppingPhysics || SessionFlags::Get().justSwitchedToPlayView) {
        Detach();
        co_return;
    }
    co_await Wait::Seconds(0.6);
    // The toggle is shared by all eggs, so successive ones alternate. Starting from false, the
    // first egg stays non-colliding, the second gets its room's layer, the third stays
    // non-colliding again.
    const bool wasSet = layerToggle;
    layerToggle = !layerToggle;
    gameObject().layer = wasSet ? EggLayers::RoomLayer(roomIndex) : EggLayers::kDoesNotCollide;
    Detach();
}

void PhysEggBehaviour::MakeNonColliding() {
    gameObject().layer = EggLayers::kDoesNotCollide;
}

// ---------------------------------------------------------------- frame

void PhysEggBehaviour::Update() {
    if (destroying_) return;
    if (stopUpdating_) {
        // At rest: nothing to do each frame. The pile looks again at the eggs it may have
        // buried whenever an egg settles on it (RecheckBuriedEggs).
        SetFrameUpdates(false);
        return;
    }
    Rigidbody2D* b = body.get();
    // With a budget of 3 the counter climbs to 4 over four frames, and the next Update freezes the
    // egg.
    if (landed_ && framesSinceLanding_ > frameBudget_) {
        if (floorContacts_ > 1 && b) {
            stopUpdating_ = true;
            if (stopPhysicsSimulationAfterFloorHit) {
                SettleOnPile(*b);
                b->SetSimulated(false);
            }
        }
        return;
    }
    // The frozen pile is out of the simulation: a falling egg that reaches its top lands
    // there and freezes at once.
    if (b && ReachedPileTop(*b)) {
        landed_ = true;
        // Raised to at least 2 so that the egg counts as fully landed, though it may never have
        // touched the floor.
        floorContacts_ = std::max(floorContacts_, 2);
        SessionFlags::Get().justSwitchedToPlayView = false;
        stopUpdating_ = true;
        SettleOnPile(*b);
        b->SetSimulated(false);
        return;
    }
    // Frames count only from the second floor contact and only while at least
    // maxEggsUntilStoppingPhysics eggs are active. With fewer, landed eggs stay in the simulation
    // unless they meet an existing heap.
    if (landed_ && floorContacts_ > 1 && stopPhysicsSimulationAfterFloorHit &&
        eggAmount >= maxEggsUntilStoppingPhysics)
        ++framesSinceLanding_;
    if (!b) return;
    const Vec3 pos = gameObject().position();
    const float d = std::sqrt(pos.x * pos.x + pos.y * pos.y);
    // Pulls eggs sideways towards x = 0, harder the further out they are and weaker as the farm
    // fills. With 35 eggs k is 0.5, so at x = 2, y = 0 the force is -0.1 * 2 * 2 * 0.5 = -0.2,
    // times the frame time. From 70 eggs on there is no pull.
    float ratio = static_cast<float>(eggAmount) / 70.f;
    float k = ratio < 0 ? 1.f : 1.f - std::min(ratio, 1.f);
    if (k > 0) b->AddForce({-0.1f * pos.x * d * k * Time::deltaTime(), 0});
    const Vec2 v = b->velocity();
    const float speed = v.Length();
    // Scales the whole vector, so the direction is kept: at speed 10 with a limit of 8 the
    // velocity is multiplied by 0.8.
    if (speed > maxSpeed && speed > 0) b->SetVelocity(v * (maxSpeed / speed));
}

void PhysEggBehaviour::OnCollisionEnter2D(const Collision2D& collision) {
    GameObject* other = collision.gameObject;
    // The collider's own object is preferred, because the test below needs the object holding the
    // ground edge. Walls and other eggs fail that test.
    if (collision.collider) other = &collision.collider->gameObject();
    if (!other || !other->parent() || other->parent()->name != "FloorCollider") return;
    // The count stops at 4; freezing needs only more than one contact, so a first touch alone
    // isn't enough.
    if (landed_ && floorContacts_ > 3) return;
    landed_ = true;
    canTurnIntoOmelette_ = true;
    ++floorContacts_;
    SessionFlags::Get().justSwitchedToPlayView = false;
}

// ---------------------------------------------------------------- looks

bool PhysEggBehaviour::visible() const {
    SpriteRenderer* r = spriteRenderer.get();
    return r && r->enabled();
}

// Hiding for a view or room change, which can be undone, unlike burial. An egg without value for
// now can be hidden but not shown. Room counters are left alone.
void PhysEggBehaviour::MakeInvisible(bool makeInvisible, bool checkShimmering) {
    if (isPermanentlyInvisible) return;
    if (!makeInvisible && temporarilyNoValue) return;
    if (SpriteRenderer* r = spriteRenderer.get()) r->SetEnabled(!makeInvisible);
    if (checkShimmering) {
        if (makeInvisible)
            DisableShimmeringParticles(false, false, false);
        else
            CheckShimmeringStatus();
    }
}

void PhysEggBehaviour::SetSortingOrder(int order) {
    if (SpriteRenderer* r = spriteRenderer.get()) r->sortingOrder = order;
}

void PhysEggBehaviour::UseEggSprite() {
    ChangeSprite(eggSprite);
}
void PhysEggBehaviour::UseOmeletteSprite() {
    ChangeSprite(omeletteSprite);
}
void PhysEggBehaviour::ChangeSprite(const std::string& sprite) {
    if (SpriteRenderer* r = spriteRenderer.get()) r->sprite = sprite;
}

// Prefers the tint component and falls back to the renderer's material; with neither, nothing
// happens.
void PhysEggBehaviour::Tint(const HSVColor& c) {
    if (ColoredSpriteBehaviour* cs = coloredSpriteBehaviour.get())
        cs->SetHSVColor(c);
    else if (SpriteRenderer* r = spriteRenderer.get())
        r->material().SetTint(c.ToTint(c.alpha));
}

void PhysEggBehaviour::DisableShimmeringParticles(bool keepMetal, bool keepGem, bool keepSuperior) {
    auto off = [](Handle<GameObject>& h, bool keep) {
        if (GameObject* o = h.get(); o && !keep && o->activeSelf()) o->SetActive(false);
    };
    off(shimmeringParticlesMetal, keepMetal);
    off(shimmeringParticlesGem, keepGem);
    off(shimmeringParticlesSuperior, keepSuperior);
}

void PhysEggBehaviour::CheckShimmeringStatus() {
    const bool onTop = FarmServices::PlayViewOnTop() || OnTop::MissionRunning(Mission::HYPERACTIVE);
    // Checked after the renderer has been set, since a hidden egg must not sparkle.
    if (isRoast || isPermanentlyInvisible || !visible() || !onTop) {
        DisableShimmeringParticles(false, false, false);
        return;
    }
    auto on = [](Handle<GameObject>& h) {
        if (GameObject* o = h.get(); o && !o->activeSelf()) o->SetActive(true);
    };
    switch (shimmeringType) {
        case ShimmeringType::METAL:
            on(shimmeringParticlesMetal);
            DisableShimmeringParticles(true, false, false);
            break;
        case ShimmeringType::GEM:
            on(shimmeringParticlesGem);
            DisableShimmeringParticles(false, true, false);
            break;
        case ShimmeringType::SUPERIOR:
            on(shimmeringParticlesSuperior);
            DisableShimmeringParticles(false, false, true);
            break;
        case ShimmeringType::NONE:
            break;
    }
}

void PhysEggBehaviour::SetShimmeringType(ShimmeringType t) {
    shimmeringType = t;
    CheckShimmeringStatus();
}

// When the session or chick is missing, the egg is worth 0 and keeps its previous tint and
// shimmer. A chick with a value of 0 or less also gives 0 but still sets the look. chickType is a
// borrowed pointer and may be null.
void PhysEggBehaviour::SetChickIndex(int index) {
    chickIndex = index;
    GameSession* gc = GC();
    const ChickData* d = gc ? gc->GetChickData(index) : nullptr;
    if (!d) {
        Log::Error(Str("GetEggValue: chickData is null (invalid chickenIndex: ", index));
        eggValue = MoneyValue(Currency::SOFT, 0);
    } else if (d->eggValue.amount <= 0) {
        Log::Error(Str("GetEggValue: chickData.eggValue.amount is invalid: ", d->eggValue.amount));
        eggValue = MoneyValue(Currency::SOFT, 0);
    } else {
        eggValue = d->eggValue;
    }
    chickType = d;
    if (d) {
        SetShimmeringType(d->shimmeringType);
        Tint(d->hsvColor);
    }
}

// ---------------------------------------------------------------- golden eggs and roasts

void PhysEggBehaviour::TurnToGoldenEgg() {
    // The golden mark also keeps the egg from being hidden in the heap. The room is recorded here,
    // so SetRoom has to come first.
    isGoldenEgg = true;
    gameObject().tag = "GoldenEgg";
    SetShimmeringType(ShimmeringType::SUPERIOR);
    SetSortingOrder(5);
    lastGoldenEggRoomIndex = roomIndex;
    IfTutorials([](Tutorials& t) { t.CheckGoldenEggTutorialStatus(true); });
}

void PhysEggBehaviour::TurnToGoldenRoast() {
    // Set before the picture is checked, so a roast without a golden sprite still gets the golden
    // value.
    isGoldenRoast = true;
    if (goldenRoast.empty()) {
        Log::Warning("WARNING. PhysEggBehaviour.TurnToGoldenRoast: goldenRoast sprite not set!");
        return;
    }
    ChangeSprite(goldenRoast);
    SetSortingOrder(5);
}

void PhysEggBehaviour::CheckForGoldenRoast(bool guaranteedGoldenRoast) {
    if (guaranteedGoldenRoast) {
        TurnToGoldenRoast();
        return;
    }
    GameSession* gc = GC();
    const float chance = gc ? gc->economy.GetGoldenRoastChance(chickIndex) : 0.f;
    // A chance of 0.2 succeeds on a draw of 0.15 and fails on 0.3. Without a session the chance is
    // 0.
    if (chance >= Random::Global().Range(0.f, 1.f)) TurnToGoldenRoast();
}

// ---------------------------------------------------------------- value and sale

float PhysEggBehaviour::GetValue() const {
    if (temporarilyNoValue) return 0;
    GameSession* gc = GC();
    if (!gc) return 0;
    const GameEconomy& e = gc->economy;
    float v = 0;
    // The special roast marks come before the plain roast case, and the hunt mark wins if both are
    // set. A value of 0 or less becomes 1, logged once for each kind.
    if (chickHuntRoast || chickenGoBoomRoast) {
        v = chickHuntRoast ? e.GetChickHuntRoastValue(chickIndex) : e.GetChickensGoBoomRoastValue(chickIndex);
        if (v <= 0) {
            const char* what = chickHuntRoast
                                   ? "PhysEggBehaviour.GetValue: invalid chicken hunt roast value: "
                                   : "PhysEggBehaviour.GetValue: invalid ChickenGoBoomRoast value: ";
            Log::Once(LogLevel::Error, Str(what, v, ". Setting to 1."), what);
            v = 1;
        }
    } else if (isRoast) {
        v = e.GetRoastValue(chickIndex, roomIndex);
    } else {
        v = eggValue.amount;
    }
    // The base value differs by kind, while eggValue is passed along unchanged even for roasts.
    // ComposeEggValue gets the golden, omelette and room details separately, so they must not be
    // applied to v beforehand.
    GameEconomy::EggValueInput in;
    in.baseValue = v;
    in.eggValue = eggValue.amount;
    in.golden = isGoldenEgg;
    in.goldenRoast = isGoldenRoast;
    in.omelette = isAnOmelette;
    in.omeletteLevel = omeletteLevel;
    in.bypassProfitDouble = bypassProfitDouble;
    in.roomIndex = roomIndex;
    return e.ComposeEggValue(in);
}

void PhysEggBehaviour::ShowCollectEffect() {
    if (sellEffectsShown >= MAX_SELL_EFFECTS_PER_BATCH || temporarilyNoValue) return;
    // The event points to this component's own template, so it is valid only while the egg exists.
    // The count rises even if there is no template to build.
    if (collectEffectPrefab.build) Publish(ParticlesRequested{&collectEffectPrefab, gameObject().position()});
    ++sellEffectsShown;
}

float PhysEggBehaviour::OnCollect() {
    if (!IsAlive() || gameObject().isBeingDestroyed()) {
        Log::Error("PhysEggBehavior.OnCollect: gameObject already destroyed.");
        return 0;
    }
    ShowCollectEffect();
    GameSession* gc = GC();
    // The sale is made while the egg is still intact, before removal starts. Without a session the
    // egg goes for 0 coins.
    const float coins = gc ? gc->OnSoldItem(this) : 0.f;
    StartRemoval();
    return coins;
}

void PhysEggBehaviour::CollectWithoutPayment() {
    if (!IsAlive() || gameObject().isBeingDestroyed()) {
        Log::Error("PhysEggBehavior.OnCollect: gameObject already destroyed.");
        return;
    }
    ShowCollectEffect();
    StartRemoval();
}

void PhysEggBehaviour::StartRemoval() {
    if (destroying_) {
        Log::Error("PhysEggBehavior.OnCollect __destroyingEgg is already true. Should NEVER happen!");
        return;
    }
    // From here on Update, the burial recheck and new omelettes skip this egg. It still holds its
    // place in eggAmount and in the heap until OnDisable runs.
    destroying_ = true;
    stopUpdating_ = true;
    if (SpriteRenderer* r = spriteRenderer.get()) r->SetEnabled(false);
    DisableShimmeringParticles(false, false, false);
    // Only an active object can run the delayed removal; an inactive roast is destroyed at once.
    if (isActiveAndEnabled())
        StartRoutine(DelayedRemoval());
    else if (gameObject().tag == "PhysRoast" || isRoast)
        Destroy(&gameObject());
}

Routine PhysEggBehaviour::DelayedRemoval() {
    co_await Wait::Seconds(0.5);
    if (gameObject().tag == "PhysRoast" || isRoast) {
        Destroy(&gameObject());
        co_return;
    }
    // Eggs are kept for reuse, and without a pool the egg is only deactivated.
    if (EggPool* pool = EggPool::Instance)
        pool->Return(&gameObject());
    else
        gameObject().SetActive(false);
}

// ---------------------------------------------------------------- omelettes

bool PhysEggBehaviour::CanCurrentlyTurnIntoAnOmelette() const {
    return !isAnOmelette && !turning_ && canTurnIntoOmelette_ && !destroying_;
}

void PhysEggBehaviour::EggToOmeletteTransformation(OmeletteLevelType level) {
    if (!CanCurrentlyTurnIntoAnOmelette() || !isActiveAndEnabled()) return;
    omeletteLevel = level;
    StartRoutine(OmeletteRoutine());
}

Routine PhysEggBehaviour::OmeletteRoutine() {
    if (turning_) co_return;
    turning_ = true;
    // Set before the waits, so a sale during the change already gets the omelette value.
    isAnOmelette = true;
    SpriteRenderer* r = spriteRenderer.get();
    if (r) r->SetEnabled(false);
    if (isPermanentlyInvisible) co_return;  // stays hidden, as an omelette
    if (isGoldenEgg) {
        SetSortingOrder(5);
        Tint(goldenHSVColor);
        shimmeringType = ShimmeringType::SUPERIOR;
    } else {
        // Order 0 puts plain omelettes under the eggs at 1, while golden ones stay on top at 5.
        SetSortingOrder(0);
        Tint(omeletteLevel == OmeletteLevelType::SILVER ? silverHSVColor : whiteHSVColor);
        shimmeringType = ShimmeringType::NONE;
    }
    // The renderer is off by now, so this stops all the shimmer, even for a golden omelette, whose
    // sparkle waits for a later check.
    CheckShimmeringStatus();
    Rigidbody2D* b = body.get();
    if (omeletteEffectsShown < MAX_OMELETTE_EFFECTS_PER_BATCH) {
        if (GameObject* o = omeletteParticleObject.get()) o->SetActive(true);
        ++omeletteEffectsShown;
        // Only eggs that show the effect are set upright and held in place; past the 25th the
        // change goes on without either.
        if (b) {
            b->SetRotation(0);
            b->SetConstraints(kFreezeAll);
        }
    }
    co_await Wait::Seconds(1);
    // Handles are read again after each wait, as the body may be gone. Over the next frames the
    // egg is released, straightened and locked against turning, so the omelette lies flat but can
    // still move.
    if ((b = body.get())) b->SetConstraints(kConstraintsNone);
    co_await Wait::NextFrame();
    if ((b = body.get())) b->SetRotation(0);
    co_await Wait::NextFrame();
    if ((b = body.get())) b->SetConstraints(kFreezeRotation);
    // ResetForReuse clears turning_, so an egg reset during the wait keeps its egg picture.
    if (gameObject().activeInHierarchy() && turning_) UseOmeletteSprite();
    MakeNonColliding();
    if ((r = spriteRenderer.get()) && !isPermanentlyInvisible && !destroying_) {
        // An egg of a room not on screen, or under the upgrades view, stays hidden.
        GameSession* gc = GC();
        const bool shown = gc && roomIndex == gc->RoomIndex() && !PlayViewFlags::upgradesViewVisible &&
                           !PlayViewFlags::playViewHidden;
        r->SetEnabled(shown);
    }
    turning_ = false;
    co_await Wait::Seconds(0.5);
    if (GameObject* o = omeletteParticleObject.get()) o->SetActive(false);
}

}  // namespace cw
