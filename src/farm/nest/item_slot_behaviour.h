#pragma once
// ItemSlotBehaviour: the live object of one nest. It drives the life of the chicken in its
// ItemSlot: hatching from the egg, the lay countdown and the eggs it drops, taps, stress
// and the roast after too much of it, falling asleep and being woken, mutations and
// ability effects, and in the upgrades view the nest level and better-chicken purchases.
//
// Every nest runs its own update routine (a step of 0.05 s) whether or not its room is on
// screen; the play view only hides the visuals of rooms that are not shown.
//
// Touch: a finger pressing the nest starts a tap (a hold when it stays down), lifting the
// last finger ends it.
#include <memory>
#include <set>
#include <string>

#include "engine/engine.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/ui/pointer_events.h"
#include "farm/nest/nest_rules.h"
#include "farm/slots/item_slot_calculations.h"

namespace cw {

class Button;
class CanvasGroup;
class ColoredSpriteBehaviour;
class Image;
class ItemSpriteBehaviour;
class NestSpriteBehaviour;
class SlotUpgradeMilestoneEffects;
class Text;
class Timeri;
struct ChickItem;
struct ChickState;
struct ChickData;
struct ItemSlot;

// The effects of an ability that reach a nest.
enum class NestAbilityEffect { HATCH_SPEED, GOLDEN_ROAST, DESTRESS, OTHER };

class ItemSlotBehaviour : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    ItemSlotBehaviour();
    ~ItemSlotBehaviour() override;

    // ---- designer settings
    int slotIndex = 0;  // set by the play view
    int roomIndex = 0;  // set by the grid
    Handle<NestSpriteBehaviour> nestBehaviour;
    Handle<CanvasGroup> slotParentCanvasGroup;
    Handle<Button> plusButton;
    float spawnPlusButtonDelay = 3;
    Handle<GameObject> slotParent;     // its child "ItemContainer" carries the tutorial tags
    Handle<GameObject> itemContainer;  // where the chicken's sprite object is made
    Handle<Image> hatchBar, stressBar, eggStateBar;
    // Upgrades-view widgets.
    Handle<Text> starView;  // one star glyph per star level
    Handle<Image> upgradeBar;
    Handle<Text> upgradeLevelLabel, upgradePriceLabel;
    Handle<GameObject> upgradeControls;
    Handle<Button> upgradeButton;
    Handle<Image> nextEggImage;
    Handle<ColoredSpriteBehaviour> eggSpriteBehavior;
    Handle<GameObject> priceLabelPanel, upgradeLevelPanel;
    Handle<SlotUpgradeMilestoneEffects> milestoneEffects;
    // The better-chicken offer.
    Handle<GameObject> replaceChickenPanel;
    Handle<ColoredSpriteBehaviour> replaceChickenEggSpriteBehavior;
    Handle<Text> replaceChickenPriceLabel;
    Color replaceChickenPanelColor{1, 1, 1, 1};
    Color replaceChickenPanelCannotAffordColor{0.6f, 0.6f, 0.6f, 1};
    std::string replaceChickenSound = "replace_chicken";
    Template physEggPrefab;
    Template smallToLargeTextPrefab;
    std::string placeEggSound = "place_egg";
    std::string upgradePurchasedSound = "upgrade_purchased";
    Template upgradePurchasedParticlePrefab;
    std::string explodeOnHoldStartSound = "explode_on_hold_start";
    int wakeUpSteps = 3;
    bool isThisChickenGoBoomMissionSlot = false;

    // ---- class-wide
    // FORCE_PAUSE_ALL_PROCESSING and EXPLODE_ON_HOLD_SFX_ON_COOLDOWN are SessionFlags.
    static constexpr double UPDATE_STEP = 0.05;
    static constexpr float EGG_TAP_SPEED_UP = 0.3f;
    static constexpr float HOLD_TARGET_STRESS = NestRules::HOLD_TARGET_STRESS;

    // ---- run-time state
    std::shared_ptr<ItemSlot> slot;
    Handle<ItemSpriteBehaviour> currentSprite;
    std::unique_ptr<ItemSlotCalculations> isc;
    std::unique_ptr<Timeri> eggStateTimer, hatchTimer, sleepTimer;
    bool autoHatch = true;
    bool exploded = false;
    float explosionTime = 0;
    int wakeUpStepsCurrent = 0;
    bool tapStarted = false;
    bool touchDown = false;
    float touchDownStartTime = 0;
    float explodeOnHoldStartDelaySec = 1.3f, explodeOnHoldExplodeDelaySec = 1.3f;
    float explodeOnHoldStartDelaySecForChickenGoBoomMission = 0.1f;
    float explodeOnHoldExplodeDelaySecForChickenGoBoomMission = 0.1f;
    float explodeOnHoldStartTime = 0, explodeOnHoldStartStress = 0;
    bool explodeOnHoldCounterStarted = false, lastExplodeOnHoldCounterStarted = false;
    bool chickenGoBoomChickenReadyToExplode = false;
    Vec3 originalPosition;
    bool originalPositionSet = false;
    float goldenEggChance = 0;
    bool buyUpgradeOnCooldown = false;
    bool chickInNest = false, showingBuyNewChickenButton = false, upgradeControlsVisible = false;
    bool reachedMaxUpgradeLevel = false;
    bool chickenInActiveRoom = true;
    bool noStress = false;
    bool relaxedAbilityRunning = false, hatchSpeedAbilityRunning = false;
    bool turningToGoldenRoast = false;
    bool NextRoastGuaranteeGolden = false;
    bool IsMutated = false;
    float timeSinceLastTap = 9999999;
    bool startIsDone = false, updateCoroutineRunning = false;

    // ---- operations other parts call
    void SetSlot(std::shared_ptr<ItemSlot> s);
    void OnTouchEnter() { OnTouchEnter(false, 1.f); }
    void OnTouchEnter(bool managerTap, float extraTapPower);
    void OnTouchExit(bool managerTap);
    void ForceEndTap();
    void SuperTap();
    void SetSleeping(bool state);
    bool IsChickenSleeping() const;
    void ResetLastTapTime();
    void UpdateUI(bool checkForLockedRoom);
    void SetUpgradeControlsVisible(bool state);
    void UpdateMutations();
    void MakeSlotInteractable(bool interactable);
    void Mutate(int mutationId);
    void StartAbilityBoost(NestAbilityEffect effect, float effectMultiplier);
    int GetNestLevel() const;
    int GetNestStarLevel() const;
    float NextNestLevelPrice();
    float NextStarLevelPrice();
    int GetChickDatabaseIndex() const;
    bool HasNestReachedMaxLevel() const;
    bool IsEmptySlot() const;
    bool HasChickenInNest() const;
    float TimeSinceLastTap();
    void ForceWakeUpChicken();
    void RefreshSleep(bool zeroWakeUpSteps);
    void Explode(bool guaranteeGoldenRoast, bool quietExplosionSound = false);
    bool IsProcessingPaused() const;
    // Which kind of nest this is (a room's or the chickens-go-boom mission's): the one place
    // the rules and the display look for their differences.
    NestMode Mode() const;

    // ---- the nest's buttons
    void OnPlusButtonPressed();
    void OnBuyUpgradePressed();
    void OnReplaceChickenPressed();

    // The chicken in the nest, or null.
    ChickItem* Chick() const;
    const ChickData* ChickType() const;

    // ---- lifecycle and touch
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

    // The world point a laid egg appears at: in the straw of the nest picture, under the
    // chicken (the nest's own point where it has no picture).
    Vec3 LayingPoint() const;

private:
    void InitSlot();
    void Init();
    void InitSprite();
    bool FixChickData();
    void OnEggStateStart();
    void OnEggStateEnd();
    void OnChickStateStart();
    void OnTapped(bool disableTapSound, bool managerTap, float extraTapPower);
    void TapEgg();
    void TapSleeper(const ChickItem& c);
    void TapAwake(ChickState& st, bool disableTapSound, bool managerTap, float extraTapPower);
    void OnStartSleep(bool zeroWakeUpSteps, bool report);
    void OnEndSleep();
    void SetProcessing(bool state);
    void StartHatch();
    void OnLayEgg();
    void ProcessExplodeOnHold();
    void StartHoldCounter(float stress, float now);
    void SetChickenTag(const std::string& tag);
    void SetItemContainerTag(const std::string& tag);
    void Bounce();
    bool IsCurrentRoom() const;
    bool chickStartTapped_ = false;  // the last OnChickStateStart gave its silent tap
    bool skipEndSleepTap_ = false;   // set-up: the awake look without a second tap
    bool RoomUnlocked() const;
    HoldTiming HoldDelays() const;

    // The update routine and its step (item_slot_behaviour.cpp). Each step function returns
    // the seconds to wait before the next step.
    Routine UpdateCoroutine();
    double WaitBeforeStep() const;  // 0: the step may run
    double Step();
    double StepChick(ChickState& st);
    void StepEgg();
    double StepProcessing(ChickState& st);

    // The display (item_slot_display.cpp).
    void ShowSpriteAmbience();
    void ShowEggProgress(float progress);
    void ShowProcessingStep(float stress);
    void ShowReadyToBurst();
    void ShowIdle();
    void ShowHoldFlight(bool starts);
    void HideBars();
    void ShowChickWidgets(const ChickItem& c, const NestMode& mode);
    void ShowEmptyNestWidgets(const NestMode& mode);
    void PlaceSpriteForUpgradesView(bool showUpgrades);
    void ShowUpgradeControls();
    void ShowUpgradeProgress(int needed);
    void ShowMaxUpgradeLevel();
    void ShowBetterChickenOffer();
    void ApplyMutationLook(int mutationCount);
    Routine DelayedUpdateMutations();
    Routine HoldSoundCooldown();
    Routine BuyUpgradeCooldown();
    Routine HatchSpeedBarPulse();
    Routine RelaxedVisual();

    std::set<int> fingers_;  // pointers holding the nest down
    Color hatchBarColor_ = Color::White();
    Color stressBarColor_ = Color::White();
};

}  // namespace cw
