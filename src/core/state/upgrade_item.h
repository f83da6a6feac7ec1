#pragma once
// A bought global upgrade: one per upgrade type, in database order.
#include "core/content/upgrade_data.h"
#include "core/state/json_refs.h"

namespace cw {

class ItemDatabase;

struct UpgradeItem {
    AssetRef<UpgradeData> type;  // re-bound from upgradeDataIndex after loading
    int currentLevel = 0;        // 0..maxLevel
    int upgradeDataIndex = 0;    // position of its type in the database

    UpgradeItem() = default;
    // Level 0 of the type.
    explicit UpgradeItem(const UpgradeData* givenType);

    bool SetTypeFromDB(const ItemDatabase& db);
    // The same with the game's database; nothing when there is none.
    void SetTypeFromDB();
    // The type's price for the current level; 999999 gems when no type can be bound.
    MoneyValue GetCurrentPrice();
    // currentLevel >= maxLevel (true when no type can be bound).
    bool IsMaxLevel();
    // currentLevel / maxLevel (0 when no type can be bound).
    float CompletionPercent();

private:
    bool EnsureType();
};
CW_JSON_RECORD(UpgradeItem, type, currentLevel, upgradeDataIndex)

}  // namespace cw
