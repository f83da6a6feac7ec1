#pragma once
// One global upgrade type. Its position in ItemDatabase::upgradeTypes is its index, and
// dataIndex repeats it. What an upgrade does is chosen by boostType.
#include <string>

#include "core/money/cluckwerk_utility.h"
#include "core/money/money_value.h"

namespace cw {

enum class BoostType : int { PROFIT = 0, STRESS = 1, TAPPOWER = 2, ENERGY = 3 };
template <>
inline constexpr int kEnumValueCount<BoostType> = 4;
const char* BoostTypeName(BoostType t);

struct UpgradeData {
    std::string title;
    std::string description;
    std::string sprite;                       // icon sprite name
    MoneyValue basePrice{Currency::HARD, 1};  // price at level 0
    int maxLevel = 10;
    int dataIndex = 0;
    BoostType boostType = BoostType::PROFIT;
    std::string analyticsItemId;  // reported to analytics when bought

    // A new value in basePrice's currency: basePrice + level.
    MoneyValue GetPrice(int level) const {
        return MoneyValue(basePrice.currency(), basePrice.amount + static_cast<float>(level));
    }
};

}  // namespace cw
