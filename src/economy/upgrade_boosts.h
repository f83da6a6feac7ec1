#pragma once
// The four boosts that the global upgrades give, and buying one upgrade level.
#include <functional>
#include <string>
#include <vector>

#include "core/money/money_value.h"
#include "core/state/upgrade_item.h"

namespace cw {

struct BoostValues {
    float profit = 1;
    float tap = 1;
    float stress = 1;
    float energy = 1;
};

// Walks the saved list in order and applies each bound item's level by its type's boost
// type: profit, tap power and energy add per level; stress is set (the last stress
// upgrade in the list wins) and never goes below the lowest stress boost.
BoostValues CalculateBoosts(const std::vector<UpgradeItem>& upgrades);

struct UpgradePurchaseSteps {
    std::function<void(const MoneyValue& price)> removeMoney;
    // The upgrade's analytics id and the price of the level after this one.
    std::function<void(const std::string& analyticsItemId, const MoneyValue& nextPrice)> logPurchase;
    std::function<void()> recalculateBoosts;
};

// Buys one level (the caller has checked the balance): removes the current price, adds
// the level, reports it and recalculates the boosts.
void PurchaseUpgradeLevel(UpgradeItem& item, const UpgradePurchaseSteps& steps);

}  // namespace cw
