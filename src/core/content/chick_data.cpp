/*
 * Turns the "chickens" list of the content into ItemDatabase::chickTypes and maps the two enums to
 * their names. Each entry goes through its own RecordReader, and a numeric range is checked only
 * after the field was read, so a missing or mistyped field gives one message instead of two.
 * Problems are collected, not thrown, and a faulty entry is still appended. The caller must
 * therefore look at the ContentErrors before using the list.
 */
#include "core/content/chick_data.h"

#include "core/content/content_reader.h"
#include "core/content/content_sections.h"
#include "core/content/item_database.h"

namespace cw {
namespace {
// The order must follow ChickType, because ChickTypeName uses the enum's value as the index.
const char* const kChickTypeNames[] = {"WHITE",  "GREEN",    "BROWN",   "BLUE", "RED",    "SILVER",
                                       "GOLDEN", "PLATINUM", "EMERALD", "RUBY", "DIAMOND"};
const char* const kShimmeringNames[] = {"NONE", "METAL", "GEM", "SUPERIOR"};

// Tuning ranges: anything outside makes the game unplayable (or its numbers overflow).
constexpr double kMaxChickPrice = 1e12;  // coins; room and level factors grow it further
constexpr double kMaxEggValue = 1e10;    // coins per egg before multipliers
constexpr double kMinLayEggFreq = 0.1;   // seconds (nests use at least 0.5)
constexpr double kMaxLayEggFreq = 3600;
constexpr double kMinSleepDelayMinutes = 0.05;
constexpr double kMaxSleepDelayMinutes = 24 * 60;
constexpr double kMaxEggStateDuration = 24 * 3600;  // seconds

void RequireCoins(RecordReader& r, const char* field, const MoneyValue& v, double most) {
    if (v.currency() != Currency::SOFT) r.Fail(field, "must be in coins (SOFT)");
    // Negated so that NaN lands here too. Zero needs its own message: "between 0 and ..." would
    // read as if 0 were accepted.
    if (!(v.amount > 0))
        r.RequireAbove(field, v.amount, 0);
    else
        r.RequireBetween(field, v.amount, 0, most);
}
}  // namespace

const char* ChickTypeName(ChickType t) {
    int i = static_cast<int>(t);
    return i >= 0 && i < kChickTypeCount ? kChickTypeNames[i] : "";
}
const char* ShimmeringTypeName(ShimmeringType t) {
    int i = static_cast<int>(t);
    return i >= 0 && i < 4 ? kShimmeringNames[i] : "";
}

void ReadChickenSection(const Json& value, ContentErrors& errors, ItemDatabase& db) {
    if (!value.is_array()) {
        errors.Add("chickens", "must be a list of chicken types");
        return;
    }
    for (size_t i = 0; i < value.size(); ++i) {
        ChickData c;
        // The position stands unless the record gives its own databaseIndex further down.
        c.databaseIndex = static_cast<int>(i);
        RecordReader r(errors, "chickens[" + std::to_string(i) + "]", value[i]);
        // The reader's constructor has already reported this. A default entry fills the slot so
        // that later chickens keep their index: if entry 1 is bad, entry 2 is still chickTypes[2].
        if (!r.isObject()) {
            db.chickTypes.push_back(c);
            continue;
        }
        r.Read("title", c.title, true);
        // Later messages name the chicken as well, for example "chickens[1] (Green)".
        r.SetTitle(c.title);
        r.Read("description", c.description);
        r.Read("inGamePrefab", c.inGamePrefab, true);
        r.Read("roastPrefab", c.roastPrefab, true);
        if (r.Read("basePrice", c.basePrice, true)) RequireCoins(r, "basePrice", c.basePrice, kMaxChickPrice);
        if (r.Read("eggValue", c.eggValue, true)) RequireCoins(r, "eggValue", c.eggValue, kMaxEggValue);
        if (r.Read("goldenRoastChance", c.goldenRoastChance))
            r.RequireBetween("goldenRoastChance", c.goldenRoastChance, 0, 1);
        if (r.Read("extraGoldenEggChance", c.extraGoldenEggChance))
            r.RequireBetween("extraGoldenEggChance", c.extraGoldenEggChance, 0, 1);
        if (r.Read("sleepDelayMinutes", c.sleepDelayMinutes, true))
            r.RequireBetween("sleepDelayMinutes", c.sleepDelayMinutes, kMinSleepDelayMinutes,
                             kMaxSleepDelayMinutes);
        if (r.Read("layEggFreq", c.layEggFreq, true))
            r.RequireBetween("layEggFreq", c.layEggFreq, kMinLayEggFreq, kMaxLayEggFreq);
        if (r.Read("eggStateDuration", c.eggStateDuration, true))
            r.RequireBetween("eggStateDuration", c.eggStateDuration, 0, kMaxEggStateDuration);
        if (r.Read("lockedUntilRoomIndexAtLeast", c.lockedUntilRoomIndexAtLeast, true))
            r.RequireBetween("lockedUntilRoomIndexAtLeast", c.lockedUntilRoomIndexAtLeast, 0,
                             kRoomCatalogueSize - 1);
        r.ReadEnum("shimmeringType", c.shimmeringType, kShimmeringNames);
        r.Read("hsvColor", c.hsvColor);
        r.ReadEnum("chickType", c.chickType, kChickTypeNames, true);
        r.Read("databaseIndex", c.databaseIndex);
        // Has to come after the last Read, since a key counts as known once it has been asked for.
        r.RejectUnknownKeys();
        db.chickTypes.push_back(c);
    }
}

}  // namespace cw
