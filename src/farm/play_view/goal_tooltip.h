#pragma once
// The goal tooltip's decisions: what the tooltip says and where it points, from what the
// player has reached and can afford. Decided every 0.5 s by the play view.
#include <string>

namespace cw {

enum class TooltipTarget {
    None,
    SellButton,
    NextEmptyNest,
    UpgradesToggle,
    BestNest,
    CheapestNest,
    RoomBrowserNext,
    RoomBrowserPrevious,
    BuyRoomSoftButton,
    TaskReadyToCollect,
    TasksExitButton,
};

struct GoalTooltipInput {
    // progress (game state)
    bool startTutorialComplete = false;
    bool newEggTutorialComplete = false;
    bool nestUpgradesTutorialComplete = false;
    bool upgradeBuyButtonTutorialComplete = false;
    bool upgradeBuyButtonEggPurchased = false;
    bool reachedRoomBrowser = false;
    bool reachedFirstRoomPurchase = false;
    bool reachedNestUpgrades = false;
    bool reachedUpgradeBuyButton = false;
    bool room1Unlocked = false;
    // the screen
    bool missionOverlayOpen = false;
    bool playViewOnTop = false;
    bool upgradesViewVisible = false;
    bool currentRoomUnlocked = false;
    int roomIndex = 0;
    int roomChickenCount = 0;
    bool roomBrowserExists = false;
    bool tasksDialogOnTop = false;
    bool taskReadyToCollectExists = false;
    bool nextEmptyNestExists = false;
    bool cheapestNestExists = false;
    // money, all rounded
    float coins = 0;
    int pileEntries = 0;
    float pileValue = 0;
    float firstChickenPrice = 0;  // chicken type 0's base price
    float bestNestNextLevelPrice = 26;
    float bestNestNextStarCost = 326;
    float cheapestNestNextLevelPrice = 1e10f;
    float cheapestNestCost = 1e10f;
    float room1SoftPrice = 1e9f;
    // carried between rounds
    bool noMoreSellEggsTooltip = false;
    bool noMoreBuyMoreChickensTooltip = false;
};

struct GoalTooltipDecision {
    bool changed = true;  // false: leave the tooltip as it is
    bool visible = false;
    std::string text;
    bool textHidden = false;
    bool headerUnderRoomBrowser = false;
    TooltipTarget target = TooltipTarget::None;
    bool handShown = false;
    bool mirrored = false;
    bool neverShowAgain = false;  // disable the tooltip for good
    bool setReachedFirstRoomPurchase = false;
    // the hints' state for the next round
    bool noMoreSellEggsTooltip = false;
    bool noMoreBuyMoreChickensTooltip = false;
};

GoalTooltipDecision DecideGoalTooltip(const GoalTooltipInput& in);

}  // namespace cw
