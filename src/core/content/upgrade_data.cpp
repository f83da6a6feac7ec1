/*
 * Reads the "upgrades" list into db.upgradeTypes and names the boost types. Each array entry
 * yields one record, good or bad, so a record's index equals its position in the file. CheckRules
 * later depends on that when it compares dataIndex.
 */
#include "core/content/upgrade_data.h"

#include <set>

#include "core/content/content_reader.h"
#include "core/content/content_sections.h"
#include "core/content/item_database.h"

namespace cw {
namespace {
// Indexed by BoostType value and also given to ReadEnum, so the order must match the enumeration.
const char* const kBoostNames[] = {"PROFIT", "STRESS", "TAPPOWER", "ENERGY"};
}

const char* BoostTypeName(BoostType t) {
    int i = static_cast<int>(t);
    return i >= 0 && i < 4 ? kBoostNames[i] : "";
}

void ReadUpgradeSection(const Json& value, ContentErrors& errors, ItemDatabase& db) {
    if (!value.is_array()) {
        errors.Add("upgrades", "must be a list of upgrade types");
        return;
    }
    std::set<std::string> ids;
    for (size_t i = 0; i < value.size(); ++i) {
        UpgradeData u;
        u.dataIndex = static_cast<int>(i);
        RecordReader r(errors, "upgrades[" + std::to_string(i) + "]", value[i]);
        if (!r.isObject()) {
            // A default record holds the place: if entry 1 is not an object, entry 2 still lands
            // at index 2.
            db.upgradeTypes.push_back(u);
            continue;
        }
        r.Read("title", u.title, true);
        r.SetTitle(u.title);
        r.Read("description", u.description);
        r.Read("sprite", u.sprite);
        if (r.Read("basePrice", u.basePrice)) {
            // Splitting the check gives 0 or -5 the "above 0" message, while 2e9 gets the range
            // message.
            if (!(u.basePrice.amount > 0))
                r.RequireAbove("basePrice", u.basePrice.amount, 0);
            else
                r.RequireBetween("basePrice", u.basePrice.amount, 0, 1e9);
        }
        if (r.Read("maxLevel", u.maxLevel)) r.RequireBetween("maxLevel", u.maxLevel, 1, 10000);
        r.Read("dataIndex", u.dataIndex);
        r.ReadEnum("boostType", u.boostType, kBoostNames);
        if (r.Read("analyticsItemId", u.analyticsItemId, true)) {
            if (u.analyticsItemId.empty())
                r.Fail("analyticsItemId", "must not be empty");
            else if (!ids.insert(u.analyticsItemId).second)
                r.Fail("analyticsItemId", "\"" + u.analyticsItemId + "\" is used by an earlier upgrade");
        }
        r.RejectUnknownKeys();
        db.upgradeTypes.push_back(u);
    }
}

}  // namespace cw
