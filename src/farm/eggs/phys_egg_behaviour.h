#pragma once
// PhysEggBehaviour: one egg or roast on the farm floor. Eggs come from the egg pool and
// go back to it when sold; roasts are made from their template and destroyed when sold.
//
// An egg falls on the non-colliding layer; with fewer than 50 eggs about, every second egg
// moves to its room's colliding layer 0.6 s after it appears, so the pile stacks up. In a
// crowded pile a landed egg freezes after a few frames and settles onto the heap
// (PileSurface), and beyond 100 visible eggs in a room the frozen plain ones buried inside
// the heap stop drawing (they still count and sell). Eggs of rooms not on
// screen are hidden. Golden eggs, golden roasts and omelettes change the picture and the
// value.
#include <string>
#include <vector>

#include "core/content/chick_data.h"
#include "core/content/hsv_color.h"
#include "core/game/sellable_item.h"
#include "core/money/money_value.h"
#include "economy/omelette_level.h"
#include "engine/engine.h"
#include "engine/handle.h"
#include "engine/physics/collision2d.h"

namespace cw {

class ColoredSpriteBehaviour;
class Rigidbody2D;
class SpriteRenderer;

class PhysEggBehaviour : public Component, public CollisionListener2D, public SellableItem {
public:
    // ---- designer settings
    Handle<ColoredSpriteBehaviour> coloredSpriteBehaviour;
    Handle<SpriteRenderer> spriteRenderer;
    Handle<Rigidbody2D> body;
    ShimmeringType shimmeringType = ShimmeringType::NONE;
    MoneyValue eggValue{Currency::SOFT, 0};
    std::string eggSprite = "egg", omeletteSprite = "omelette_white", goldenRoast;
    bool bypassProfitDouble = false;
    bool isRoast = false;
    Template collectEffectPrefab;
    Handle<GameObject> omeletteParticleObject;
    Handle<GameObject> shimmeringParticlesMetal, shimmeringParticlesGem, shimmeringParticlesSuperior;
    int minFramesAliveAfterHittingFloor = 0;  // 0..60
    int maxFramesAliveAfterHittingFloor = 6;  // 0..60, exclusive
    bool stopPhysicsSimulationAfterFloorHit = true;
    int maxEggsUntilStoppingPhysics = 50;

    // ---- state
    int chickIndex = 0;
    const ChickData* chickType = nullptr;
    int roomIndex = 0;
    bool chickHuntRoast = false, chickenGoBoomRoast = false;
    bool temporarilyNoValue = false;
    bool isGoldenEgg = false, isGoldenRoast = false;
    bool isAnOmelette = false;
    OmeletteLevelType omeletteLevel = OmeletteLevelType::WHITE;
    bool isPermanentlyInvisible = false;
    HSVColor whiteHSVColor{0, 1, 1, 1}, silverHSVColor{0, 0, 1, 1}, goldenHSVColor{54, 207, 0.95f, 1};
    float maxSpeed = 8;
    static constexpr int MAX_EGGS_UNTIL_MAKING_PERMANENTLY_INVISIBLE = 100;

    // ---- class-wide
    static inline int eggAmount = 0;
    static inline std::vector<int> visibleEggCountPerRoom;
    static inline int sellEffectsShown = 0;
    static constexpr int MAX_SELL_EFFECTS_PER_BATCH = 35;
    static inline int omeletteEffectsShown = 0;
    static constexpr int MAX_OMELETTE_EFFECTS_PER_BATCH = 25;
    static inline int lastGoldenEggRoomIndex = 0;
    static inline bool initialPoolSpawnComplete = false;
    static inline int firstEnabledCount = 0, firstDisabledCount = 0;
    static inline bool layerToggle = false;
    static void ResetEggCounts(int numberOfRooms);
    // Back to a fresh process (tests).
    static void ResetClassValues();

    // ---- operations
    int ChickIndex() const { return chickIndex; }
    void SetChickIndex(int index);
    void SetShimmeringType(ShimmeringType t);
    const MoneyValue& EggValue() const { return eggValue; }
    int RoomIndex() const { return roomIndex; }
    void SetRoom(int newRoomIndex);
    bool IsGoldenEgg() const { return isGoldenEgg; }
    bool IsGoldenRoast() const { return isGoldenRoast; }
    bool IsAnOmelette() const { return isAnOmelette; }
    OmeletteLevelType OmeletteLevel() const { return omeletteLevel; }
    bool TemporarilyNoValue() const { return temporarilyNoValue; }

    void MakeInvisible(bool makeInvisible, bool checkShimmering);
    void MakeNonColliding();
    void UseEggSprite();
    void UseOmeletteSprite();
    void ChangeSprite(const std::string& sprite);
    void CheckShimmeringStatus();
    void DisableShimmeringParticles(bool keepMetal, bool keepGem, bool keepSuperior);

    void TurnToGoldenEgg();
    void TurnToGoldenRoast();
    void CheckForGoldenRoast(bool guaranteedGoldenRoast);

    float GetValue() const;
    // Sells the egg through the controller and starts its removal; the coins credited.
    float OnCollect();
    // The collect effect and removal of a sale whose coins the caller credits itself.
    void CollectWithoutPayment();

    void EggToOmeletteTransformation(OmeletteLevelType level);
    bool CanCurrentlyTurnIntoAnOmelette() const;

    // ---- state the pile and tests read
    bool landed() const { return landed_; }
    int floorContacts() const { return floorContacts_; }
    bool updating() const { return !stopUpdating_; }
    bool settledOnPile() const { return settled_; }
    bool beingDestroyed() const { return destroying_; }
    bool turningIntoOmelette() const { return turning_; }
    int frameBudget() const { return frameBudget_; }
    bool visible() const;

    // SellableItem
    float SaleValue() const override { return GetValue(); }
    bool IsRoast() const override { return isRoast; }
    bool IsWithoutValue() const override { return temporarilyNoValue; }

    // ---- lifecycle
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;

private:
    void ResetForReuse();
    void StartRemoval();
    void Detach();
    void SetSortingOrder(int order);
    void Tint(const HSVColor& c);
    void ShowCollectEffect();
    // The frozen pile (PileSurface): where a freezing egg comes to lie, whether a falling
    // one reached its top, and whether one lies deep enough inside it to stop drawing.
    void SettleOnPile(Rigidbody2D& b);
    void LeavePile();
    bool ReachedPileTop(const Rigidbody2D& b) const;
    bool BuriedInPile() const;
    // Hides an egg at rest that the heap has covered (past the visible-egg limit).
    void HideIfBuried();
    // Every egg at rest in a room looks whether the heap now covers it.
    static void RecheckBuriedEggs(int room);
    static constexpr float kBuriedDepth = 0.45f;
    Routine LayerSwitch();
    Routine DelayedRemoval();
    Routine OmeletteRoutine();

    bool firstEnableSeen_ = false, firstDisableSeen_ = false;
    bool countedActive_ = false;
    bool countedVisible_ = false;  // counted in its room's visible eggs
    int countedRoom_ = -1;
    bool landed_ = false;
    int floorContacts_ = 0;
    int framesSinceLanding_ = 0;
    int frameBudget_ = 0;
    bool stopUpdating_ = false;
    bool destroying_ = false;
    bool turning_ = false;
    bool canTurnIntoOmelette_ = true;
    float angularDrag_ = 0.05f;
    RoutineHandle layerSwitch_;
    bool settled_ = false;  // lies in its room's PileSurface
    int settledRoom_ = 0;
    int settledDepthIndex_ = 0;
};

}  // namespace cw
