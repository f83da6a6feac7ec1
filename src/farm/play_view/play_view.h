#pragma once
// PlayView: the main screen. The room on screen with its grid of nests, the egg pile and
// the button that sells it, the overlay of a locked room with its buy buttons, the
// upgrades view (nests show their upgrade controls), the goal tooltip, the taps-per-minute
// check that clears the menus for furious tapping. While it exists it answers the
// session's questions about the farm floor (FarmFloor) and the nests' (NestHost).
//
// The farm floor is drawn in the world (room background, chickens, eggs); the nests and
// the controls are interface objects over it.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/money/money_value.h"
#include "engine/engine.h"
#include "farm/play_view/goal_tooltip.h"
#include "farm/play_view/play_view_flags.h"
#include "farm/slots/farm_services.h"
#include "ui/views/top_level_view.h"

namespace cw {

class Button;
class GoalTooltipWidget;
class Image;
class ItemSlotBehaviour;
class SellAllButtonBehaviour;
class SlotGrid;
class Text;
class Toggle;
struct ItemSlot;
struct Room;

class PlayView : public TopLevelView<PlayView>, public FarmFloor, public NestHost {
public:
    static constexpr const char* kViewName = "PlayView";

    // ---- designer settings
    Handle<SlotGrid> grid;
    std::vector<Handle<SlotGrid>> slotGrids;  // one per room, in room order
    Template itemSlotPrefab;
    std::vector<std::string> nestSprites;
    const Template* nestLevelUpParticlePrefab = nullptr;  // particles of a nest passing a star
    Handle<GoalTooltipWidget> tooltip;
    Handle<Text> roomPriceLabelSoft, roomPriceLabelHard;
    Handle<Button> buyRoomButtonSoft, buyRoomButtonHard;
    Handle<GameObject> lockedRoomOverlay, lockedRoomInfoContainer;
    Handle<Text> lockedRoomTitle;
    Handle<Image> lockedRoomIcon;
    Handle<Toggle> upgradesToggle;
    Handle<GameObject> nestUpgradesMultiplierButton;  // shown in the upgrades view of an unlocked room
    Handle<GameObject> panel;                         // the part moved off screen by MakeVisible
    std::string roomUnlockedMusic, superTapSound = "super_tap";

    // ---- class-wide values
    static inline auto& physEggs = PlayViewFlags::physEggs;
    static inline bool& upgradesViewVisible = PlayViewFlags::upgradesViewVisible;
    static inline bool& playViewHidden = PlayViewFlags::playViewHidden;
    static inline bool& disableRoomAndUpgradeButtons = PlayViewFlags::disableRoomAndUpgradeButtons;
    static inline bool& startDelayedEggQuest = PlayViewFlags::startDelayedEggQuest;
    static constexpr int MAX_STORED_TAPS = 10;
    static constexpr float MENU_HIDE_TAPS_PER_MINUTE = 340;

    // ---- state
    Room* CurrentRoom() const { return room_; }
    Handle<GameObject> collectPileButtonObject;
    std::deque<float> taps;
    int currentRoomChickenCount = 0;
    bool missionEnabled = false;
    float lastSoftMoneyAmt = -1;
    bool menusHidden = false;
    // tooltip state
    bool neverShowTooltip = false, noMoreSellEggsToolTip = false, noMoreBuyMoreChickensTooltip = false;
    bool showTooltip = false;
    Handle<GameObject> nextEmptySlot;
    Handle<ItemSlotBehaviour> bestNest, cheapestNest;
    float toolTipNextNestLevelCost = 26, toolTipTotalNestLevelCost = 326;
    float toolTipNextNestLevelCostCheapestNest = 9999999, toolTipTotalNestLevelCostCheapestNest = 1e8f;
    float cheapestNestStarUpgradePrice = 1e8f;
    Handle<ItemSlotBehaviour> secondBestNest;
    float secondBestNestNextLevelCost = 9999999, secondBestNestTotalCost = 1e8f;
    int secondBestNestRoomIndex = 0;
    GoalTooltipDecision lastTooltip;

    // ---- views and rooms
    void ShowRoom(Room* toRoom);
    bool IsRoomUnlocked(int roomIndex) const override;
    bool IsCurrentRoomUnlocked() const;
    bool IsKitchenUnlocked(int kitchenIndex) const { return IsRoomUnlocked(kitchenIndex); }
    bool AreWeCurrentlyInKitchen(int kitchenIndex) const;
    SlotGrid* GetSlotGrid(int roomIndex) const;
    MoneyValue GetRoomPriceSoft(int roomIndex) const;
    void OnBuyRoomSoftPressed();
    void OnBuyRoomHardPressed();
    void UpdateRoomBuyButtons();
    void ToggleUpgradesView(bool state) { OnToggleUpgradeViewPressed(state, false); }
    void OnToggleUpgradeViewPressed(bool state, bool overrideCooldown);
    bool CannotProceedToRoomOrUpgradeToggle(bool overrideCooldown, const std::string& methodName) const;
    void SetUpgradesViewVisible(bool state) override;
    // The back key closes the upgrades view first; on the bare farm it asks to leave.
    void OnBackPressed() override;
    void MakeVisible(bool visible) override;
    void ShowMenus();
    void HideMenus();
    void HideTopLevelMenus();

    // ---- nests
    ItemSlotBehaviour* CreateItemSlot(std::shared_ptr<ItemSlot> slot, int slotIndex);
    ItemSlotBehaviour* CreateItemSlot(std::shared_ptr<ItemSlot> slot, int slotIndex, SlotGrid* slotGrid);
    void UpdateCurrentRoomItemSlotsUI() override;
    ItemSlotBehaviour* GetItemSlotBehaviourWithGivenIndex(int slotIndex) const;
    std::vector<ItemSlotBehaviour*> GetRoomChickenSlots(int roomIndex) const;
    bool IsAnyChickenAsleepInGivenRoom(int roomIndex) const;
    void ForceEndChickenTaps();
    void OnSuperTap();
    void RegisterItemTap() override;
    void SetNextEmptySlotTooltip() override;
    // The best nest of a grid (highest star level, then level; the first wins ties),
    // compared with the best found by earlier calls.
    ItemSlotBehaviour* FindHighestLevelNestInGrid(SlotGrid* g, int roomIndex);
    ItemSlotBehaviour* FindCheapestNestToUpgradeWithGivenRoomIndex(
        int roomIndexToCheck, bool overridePreferenceToUpgradingNewChicken);

    // ---- the egg pile
    static void OnCollectPilePressed() { OnCollectPilePressed(false, false); }
    static void OnCollectPilePressed(bool overrideUpgradesViewCheck) {
        OnCollectPilePressed(overrideUpgradesViewCheck, false);
    }
    // Sells the pile (the sell button and the automatic sale). Works without a live view.
    static void OnCollectPilePressed(bool overrideUpgradesViewCheck, bool overrideMissionCheck);
    static MoneyValue CalculateCurrentEggPileValue();
    static MoneyValue GetNonChangingEggPileValue(bool countRoasts);
    static MoneyValue CalculateChickensGoBoomRoastsValue();
    static MoneyValue CalculateChickenHuntRoastsValue();
    static void QuietlyRemoveCurrentEggPile(bool onlyRemoveChickenHuntAndChickenGoBoomRoasts);
    bool CanAffordRoomSoftPriceAfterSellingEggs(int roomIndex) const;
    bool CanAffordFirstRoomSoftPrice() const;

    // ---- missions (overlays are theirs; these are the play view's side)
    void OnTempMissionStart(const std::string& missionName, float duration);
    void OnTempMissionComplete();
    void CheckRoomStatusForSuperTapMission();

    // ---- tutorials
    void ChangeRoomForGoldenEggTutorial();
    void TutorialChecks();
    void OnTopAfterDelayOnTrue() override { TutorialChecks(); }

    // ---- rounds (public for tests)
    void ProcessTapRate();
    void ProcessToolTip();
    GoalTooltipInput TooltipInput();

    // ---- lifecycle
    void Start() override;
    void OnOpened() override;
    void OnDestroy() override;

    // ---- the farm floor as the session sees it
    bool PlayViewOnTop() const override { return IsOnTop(); }
    // Shows the play view and closes the upgrades view if it is open.
    static void ShowPlayView();
    float EggPileValue() const override { return CalculateCurrentEggPileValue().amount; }
    void RemoveEggPileQuietly() override { QuietlyRemoveCurrentEggPile(false); }
    void CollectEggPileNow() override { OnCollectPilePressed(true, true); }
    float MissionPileValue(MissionPile pile) const override;
    void RemoveMissionPile(MissionPile pile) override {
        QuietlyRemoveCurrentEggPile(pile != MissionPile::Hyperactive);
    }
    void EndAllChickenTaps() override { ForceEndChickenTaps(); }
    void RefreshRoomPurchaseButtons() override { UpdateRoomBuyButtons(); }
    void CreateItemSlot(ItemSlot& slot, int slotIndex) override;

    // ---- the play view as the nests see it
    bool PlayViewHidden() const override { return playViewHidden; }
    bool UpgradesViewVisible() const override { return upgradesViewVisible; }
    void SpawnPhysEgg(const LaidEgg& egg) override;
    void SpawnRoast(const RoastRequest& roast) override;
    std::vector<std::string> NestSprites() const override;
    const Template* NestLevelUpParticlePrefab() const override { return nestLevelUpParticlePrefab; }
    // The screen itself: grids, sell button, locked-room overlay, upgrades toggle, tooltip.
    static void RegisterTemplate();
    // The nest object made in each grid container.
    static const Template& DefaultItemSlotPrefab();

protected:
    void EngineAwake() override;
    void EngineDestroyed() override;

private:
    Routine UpdateCoroutine();
    Routine ChickenCountRoutine();
    Routine SuperTapSounds();
    void ApplyTooltip(const GoalTooltipDecision& d);
    GameObject* TooltipTargetObject(TooltipTarget t) const;

    Room* room_ = nullptr;
    bool updateRunning_ = false;
    bool started_ = false;
};

}  // namespace cw
