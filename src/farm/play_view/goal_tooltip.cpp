/*
 * Decides the goal tooltip purely from its input, without touching a game object, so equal inputs
 * give equal decisions. The rules are tried from top to bottom and the first match sets text,
 * target and hand, which makes their order the priority. An open mission overlay and finished
 * guidance come first, then selling, buying chickens, nest upgrades, the new egg, the first room
 * and the tasks dialog. Two hint switches travel in through the input and out through the
 * decision, so the caller has to feed them back in the next round.
 */
#include "farm/play_view/goal_tooltip.h"

namespace cw {

namespace {
// Leaves mirrored, textHidden and headerUnderRoomBrowser alone, so a caller can set those before
// or after this call.
void Point(GoalTooltipDecision& d, const char* text, TooltipTarget t, bool hand) {
    d.text = text;
    d.target = t;
    d.handShown = hand;
    d.visible = true;
}

// Selling is suggested only when it would be enough: for a cost of 100 with 60 coins, a pile worth
// 40 gives the reminder and one worth 39 gives the plain goal.
void SellCheck(GoalTooltipDecision& d, const GoalTooltipInput& in, float cost) {
    if (cost <= in.pileValue + in.coins)
        Point(d, "Reminder: sell eggs", TooltipTarget::SellButton, true);
    else
        Point(d, "Goal: earn coins", TooltipTarget::None, false);
}
}  // namespace

GoalTooltipDecision DecideGoalTooltip(const GoalTooltipInput& in) {
    GoalTooltipDecision d;
    d.noMoreSellEggsTooltip = in.noMoreSellEggsTooltip;
    d.noMoreBuyMoreChickensTooltip = in.noMoreBuyMoreChickensTooltip;
    // Returns without finish(), so both hint switches leave as they came in.
    if (in.missionOverlayOpen) {
        d.visible = false;
        return d;
    }
    bool sellOff = in.noMoreSellEggsTooltip, buyOff = in.noMoreBuyMoreChickensTooltip;

    if (in.newEggTutorialComplete && in.reachedRoomBrowser) {
        const bool viaRoom1 = in.upgradeBuyButtonEggPurchased && in.room1Unlocked;
        if ((in.reachedFirstRoomPurchase && in.upgradeBuyButtonEggPurchased) || viaRoom1) {
            d.neverShowAgain = true;
            // Room 1 can be unlocked while the progress flag is still unset; this asks the caller
            // to set it.
            d.setReachedFirstRoomPurchase = viaRoom1 && !in.reachedFirstRoomPurchase;
            d.visible = false;
            return d;
        }
        // Once the room browser is reached, the two early hints are silenced for this round and
        // the later goals get their turn.
        sellOff = buyOff = true;
    }

    auto finish = [&]() {
        // The switches follow the chicken count and are not latched: 9 chickens turn both on, and
        // a drop back to 8 turns them off again.
        d.noMoreSellEggsTooltip = d.noMoreBuyMoreChickensTooltip = in.roomChickenCount > 8;
        return d;
    };

    // The early reminder needs fewer than 10 coins, at least 5 pile entries and 10 coins in total:
    // 4 coins plus 5 eggs worth 6 qualifies, the same eggs worth 5 do not.
    if (in.upgradeBuyButtonTutorialComplete) {
        sellOff = buyOff = true;
    } else if (!sellOff && in.playViewOnTop && in.currentRoomUnlocked && in.coins < 10 &&
               in.pileEntries > 4 && in.coins + in.pileValue >= 10 && in.startTutorialComplete) {
        Point(d, "Reminder: sell eggs", TooltipTarget::SellButton, true);
        return finish();
    }

    if (!buyOff && in.playViewOnTop && in.roomChickenCount <= 8 && in.currentRoomUnlocked &&
        in.startTutorialComplete && !in.upgradesViewVisible) {
        if (in.coins >= in.firstChickenPrice) {
            if (in.nextEmptyNestExists)
                Point(d, "Goal: buy more chickens", TooltipTarget::NextEmptyNest, true);
            else
                Point(d, "Goal: have fun :)", TooltipTarget::None, false);
        } else {
            Point(d, "Goal: earn coins", TooltipTarget::None, false);
        }
    } else if (in.playViewOnTop && !in.newEggTutorialComplete && in.nestUpgradesTutorialComplete &&
               in.currentRoomUnlocked && in.startTutorialComplete && in.reachedNestUpgrades) {
        // With the upgrades view closed the whole cost up to the next star must be affordable;
        // with it open only the next single level counts.
        if (!in.upgradesViewVisible) {
            if (in.coins < in.bestNestNextStarCost)
                SellCheck(d, in, in.bestNestNextStarCost);
            else
                Point(d, "Goal: nest level 25", TooltipTarget::UpgradesToggle, true);
        } else if (in.coins < in.bestNestNextLevelPrice) {
            Point(d, "Goal: earn coins", TooltipTarget::UpgradesToggle, true);
        } else {
            Point(d, "Goal: nest level 25", TooltipTarget::BestNest, true);
        }
    } else if (in.playViewOnTop && in.reachedUpgradeBuyButton && in.upgradeBuyButtonTutorialComplete &&
               !in.upgradeBuyButtonEggPurchased && in.currentRoomUnlocked) {
        if (!in.cheapestNestExists) {
            // No nest to point at: the tooltip on screen is left as it is instead of being hidden.
            d.changed = false;
            return d;
        }
        if (in.upgradesViewVisible) {
            if (in.coins < in.cheapestNestNextLevelPrice)
                Point(d, "Goal: earn coins", TooltipTarget::UpgradesToggle, true);
            else
                Point(d, "Goal: Upgrade nest and buy new egg", TooltipTarget::CheapestNest, true);
        } else if (in.coins < in.cheapestNestCost) {
            SellCheck(d, in, in.cheapestNestCost);
        } else {
            Point(d, "Goal: Upgrade nest and buy new egg", TooltipTarget::UpgradesToggle, true);
        }
    } else if (in.playViewOnTop && !in.reachedFirstRoomPurchase && in.roomBrowserExists &&
               in.reachedRoomBrowser) {
        d.headerUnderRoomBrowser = true;
        // Three cases for a room price of 500: 500 coins point the way to the purchase, 300 coins
        // with a pile worth 100 are not enough, and 300 with a pile worth 200 lead to the sell
        // reminder.
        if (in.room1SoftPrice <= in.coins) {
            d.text = "Goal: new room";
            d.visible = true;
            d.handShown = true;
            if (in.roomIndex == 0)
                d.target = TooltipTarget::RoomBrowserNext;
            else if (in.roomIndex > 1) {
                // Beyond room 1 the way leads back, so the hand is mirrored; in room 1 itself it
                // points at the buy button.
                d.target = TooltipTarget::RoomBrowserPrevious;
                d.mirrored = true;
            } else {
                d.target = TooltipTarget::BuyRoomSoftButton;
            }
        } else if (in.room1SoftPrice > in.coins + in.pileValue) {
            d.visible = true;
            // The text is hidden and only a hand may show, guiding back to room 0. Returning here
            // skips finish(), so the hint switches stay unchanged.
            d.textHidden = true;
            if (in.roomIndex == 0) {
                d.handShown = false;
            } else {
                d.target = TooltipTarget::RoomBrowserPrevious;
                d.mirrored = true;
                d.handShown = true;
            }
            return d;
        } else {
            Point(d, "Reminder: sell eggs", TooltipTarget::SellButton, true);
        }
    } else if (in.tasksDialogOnTop) {
        // The text is empty on purpose: inside the tasks dialog only the hand is wanted.
        Point(
            d, "",
            in.taskReadyToCollectExists ? TooltipTarget::TaskReadyToCollect : TooltipTarget::TasksExitButton,
            true);
        d.mirrored = true;
    } else {
        d.visible = false;
    }
    return finish();
}

}  // namespace cw
