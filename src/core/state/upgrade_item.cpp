/*
 * Binds an upgrade's saved index to its type and answers price, maximum and completion from that
 * type and the current level. These queries first call EnsureType, which tries to bind a missing
 * type from the shared database, so they can modify the item and log an error.
 */
#include "core/state/upgrade_item.h"

#include "core/content/item_database.h"
#include "core/state/content_binding.h"
#include "engine/log.h"

namespace cw {

UpgradeItem::UpgradeItem(const UpgradeData* givenType) {
    if (!givenType) {
        Log::Error("ERROR _givenType null in UpgradeItem constructor.");
        return;
    }
    type = AssetRef<UpgradeData>(givenType, kUpgradeAssetIdBase + givenType->dataIndex);
    upgradeDataIndex = givenType->dataIndex;
    currentLevel = 0;
}

bool UpgradeItem::SetTypeFromDB(const ItemDatabase& db) {
    const UpgradeData* found = db.GetUpgradeData(upgradeDataIndex);
    // Overwrites any earlier binding, even when the lookup found nothing.
    type = AssetRef<UpgradeData>(found, kUpgradeAssetIdBase + upgradeDataIndex);
    return found != nullptr;
}

void UpgradeItem::SetTypeFromDB() {
    if (ContentBinding::database) SetTypeFromDB(*ContentBinding::database);
}

bool UpgradeItem::EnsureType() {
    if (type) return true;
    Log::Error("UpgradeItem.type is null. Trying to fix...");
    SetTypeFromDB();
    return static_cast<bool>(type);
}

MoneyValue UpgradeItem::GetCurrentPrice() {
    if (!EnsureType()) return MoneyValue(Currency::HARD, 999999);
    return type->GetPrice(currentLevel);
}

bool UpgradeItem::IsMaxLevel() {
    if (!EnsureType()) return true;
    return currentLevel >= type->maxLevel;
}

float UpgradeItem::CompletionPercent() {
    // The zero check prevents a division by zero. Level 3 of 12 gives 0.25; a level above maxLevel
    // gives more than 1.
    if (!EnsureType() || type->maxLevel == 0) return 0;
    return static_cast<float>(currentLevel) / static_cast<float>(type->maxLevel);
}

}  // namespace cw
