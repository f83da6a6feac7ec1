/*
 * Turns saved upgrade levels into four boost factors, and runs the steps of a purchase in a fixed
 * order around the level change.
 */
#include "economy/upgrade_boosts.h"

#include "economy/boost_rules.h"

namespace cw {

BoostValues CalculateBoosts(const std::vector<UpgradeItem>& upgrades) {
    BoostValues b;
    for (const UpgradeItem& item : upgrades) {
        const UpgradeData* type = item.type.get();
        if (!type) continue;
        const float level = static_cast<float>(item.currentLevel);
        switch (type->boostType) {
            case BoostType::PROFIT:
                // Adds onto the starting 1: two profit upgrades at levels 2 and 3 give 1 plus five
                // times the per-level amount.
                b.profit += ProfitBoostPerLevel() * level;
                break;
            case BoostType::TAPPOWER:
                b.tap += TapBoostPerLevel() * level;
                break;
            case BoostType::STRESS:
                b.stress = StressBoostForLevel(item.currentLevel);
                break;
            case BoostType::ENERGY:
                b.energy += EnergyBoostPerLevel() * level;
                break;
        }
    }
    return b;
}

void PurchaseUpgradeLevel(UpgradeItem& item, const UpgradePurchaseSteps& steps) {
    // Read before the level rises; the same call further down gives the next level's price.
    const MoneyValue price = item.GetCurrentPrice();
    if (steps.removeMoney) steps.removeMoney(price);
    item.currentLevel += 1;
    if (steps.logPurchase)
        steps.logPurchase(item.type ? item.type->analyticsItemId : std::string(), item.GetCurrentPrice());
    // Runs last so that the boosts include the new level.
    if (steps.recalculateBoosts) steps.recalculateBoosts();
}

}  // namespace cw
