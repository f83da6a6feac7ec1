/*
 * Screens a loaded save in two stages that share no state. WhyUnusable reads the raw JSON and
 * stops at the first problem that rules the document out; ClampLoadedValues then works in place on
 * the GameState built from it. The second stage makes one Clamper and passes it through the money,
 * statistics, rooms, upgrades, tasks, abilities, missions and daily quests, so its tally covers
 * the whole save. Values are judged one by one against fixed limits, not against each other or the
 * content database.
 */
#include "core/state/state_check.h"

#include <cmath>

#include "core/state/game_state.h"
#include "engine/log.h"

namespace cw::StateCheck {
namespace {

using platform::DateTime;

// Holds the tally for one run. A value within its limits is left alone, without a count or a log
// line; one outside is replaced in place and reported through Note with its old and new text.
class Clamper {
public:
    // Values replaced so far; becomes the result of ClampLoadedValues.
    int changed = 0;

    // Moves v to the nearer end of lo..hi, both ends allowed: with 1..3, a 0 becomes 1 and a 7
    // becomes 3. Used for whole numbers; a NaN would fail both comparisons and end up as hi, so
    // floats go through Amount or Factor. All three arguments must have the same type for T to be
    // deduced.
    template <class T>
    void Range(const std::string& what, T& v, T lo, T hi) {
        if (v >= lo && v <= hi) return;
        T was = v;
        v = v < lo ? lo : hi;
        Note(what, Str(was), Str(v));
    }
    // A finite value that is too large drops to hi, while negatives, NaN and both infinities
    // become 0. With the default limit 5e30 turns into 1e30, but +infinity turns into 0.
    void Amount(const std::string& what, float& v, float hi = kMaxAmount) {
        if (std::isfinite(v) && v >= 0 && v <= hi) return;
        float was = v;
        v = std::isfinite(v) && v > 0 ? hi : 0.0f;
        Note(what, Str(was), Str(v));
    }
    // Replaces a bad value with the fallback instead of the nearest bound, since a ratio far out
    // of range says nothing about what it was. With 0..1 and fallback 0, a progress of 1.5 becomes
    // 0, not 1.
    void Factor(const std::string& what, float& v, float lo, float hi, float fallback) {
        if (std::isfinite(v) && v >= lo && v <= hi) return;
        float was = v;
        v = fallback;
        Note(what, Str(was), Str(v));
    }
    // A binary date (bits 62-63 are the kind): UTC and plain ones must hold a real date;
    // a local one may wrap just below the top (a zone west of UTC) and is read clamped.
    void Date(const std::string& what, int64_t& v) {
        const int64_t ticks = v & 0x3FFFFFFFFFFFFFFFLL;
        // The cast to unsigned makes the shift fill with zeros, so kind is 0 to 3; shifting a
        // negative signed value would spread its sign bit.
        const uint64_t kind = static_cast<uint64_t>(v) >> 62;
        // Bit 1 of the kind marks local dates (kinds 2 and 3), which pass whatever their ticks
        // are. Kinds 0 and 1 must stay at or below kMaxTicks.
        if ((kind & 2) || ticks <= DateTime::kMaxTicks) return;
        int64_t was = v;
        // Zero is kind 0 with no ticks, which passes this same check, so a second run changes
        // nothing.
        v = 0;
        Note(what, Str(was), "0");
    }
    // For fields that store bare ticks without kind bits: the whole number is compared, and one
    // that is too large becomes the last valid date, not 0 as in Date.
    void PlainTicks(const std::string& what, int64_t& v) { Range(what, v, int64_t{0}, DateTime::kMaxTicks); }
    void Duration(const std::string& what, int64_t& v) { Range(what, v, int64_t{0}, kMaxDurationTicks); }
    // The limit of 1,000,000,000 leaves more than 1.1 billion further steps before a 32-bit int
    // overflows at 2,147,483,647.
    void Counter(const std::string& what, int& v) { Range(what, v, 0, kMaxCounter); }

private:
    // Counts and logs together, so callers must come here once per replaced value and after the
    // new value is set.
    void Note(const std::string& what, const std::string& was, const std::string& now) {
        ++changed;
        Log::Warning(Str("The save's ", what, " of ", was, " is out of range; using ", now));
    }
};

// Checks the amount alone; the rest of the money value stays as loaded.
void ClampMoney(Clamper& c, const char* what, MoneyValue& m) {
    c.Amount(what, m.amount);
}

// Serves the regular tasks and those inside a daily quest. `where` is the path put before the
// index, giving log names such as taskSaveData.tasks[3].chickenId. Progress and target are limited
// separately, so progress may still exceed the target afterwards.
void ClampTasks(Clamper& c, const std::string& where, std::vector<Task>& tasks) {
    for (size_t i = 0; i < tasks.size(); ++i) {
        Task& t = tasks[i];
        std::string w = Str(where, "[", i, "].");
        c.Range(w + "taskId", t.taskId, 0, kMaxCounter);
        c.Range(w + "chickenId", t.chickenId, -1, kMaxCounter);
        c.Counter(w + "_currentLevel", t._currentLevel);
        c.Counter(w + "_numLevels", t._numLevels);
    }
}

}  // namespace

// The object check has to come first, because the key lookups below need an object. The returned
// text completes a sentence about the file and names the first problem found, not all of them.
std::optional<std::string> WhyUnusable(const Json& doc) {
    if (!doc.is_object()) return "it is not a JSON object";
    for (const char* key : {"firstTimePlaying", "startTutorialComplete"}) {
        auto it = doc.find(key);
        if (it == doc.end()) return Str("\"", key, "\" is missing");
        if (!it->is_boolean()) return Str("\"", key, "\" is not true or false");
    }
    auto money = doc.find("softMoneyAmount");
    if (money == doc.end()) return std::string("\"softMoneyAmount\" is missing");
    // The order matters: "amount" is read only once the value is known to be an object that
    // contains it.
    if (!money->is_object() || !money->contains("amount") || !(*money)["amount"].is_number())
        return std::string("\"softMoneyAmount\" is not an amount");
    auto rooms = doc.find("rooms");
    if (rooms == doc.end()) return std::string("\"rooms\" is missing");
    if (!rooms->is_array()) return std::string("\"rooms\" is not a list of rooms");
    // Null entries pass, since ClampLoadedValues skips missing rooms, and so does an empty list.
    for (const auto& r : *rooms)
        if (!r.is_object() && !r.is_null())
            return std::string("\"rooms\" holds something that is not a room");
    return std::nullopt;
}

// Lists and sub-records that may be absent are skipped when null, not created.
int ClampLoadedValues(GameState& s) {
    Clamper c;
    ClampMoney(c, "softMoneyAmount", s.softMoneyAmount);
    ClampMoney(c, "hardMoneyAmount", s.hardMoneyAmount);
    ClampMoney(c, "prestigeMoneyAmount", s.prestigeMoneyAmount);

    GameStatistics& st = s.statistics;
    // The pairs carry pointers, so writing through v changes the statistics themselves although
    // each pair is copied. The first element spells out std::pair to fix the type for the bare
    // braces after it.
    for (auto [name, v] : {std::pair{"lifetimeSoftMoneyEarned", &st.lifetimeSoftMoneyEarned},
                           {"lifetimeSoftMoneySpent", &st.lifetimeSoftMoneySpent},
                           {"lifetimeHardMoneyEarned", &st.lifetimeHardMoneyEarned},
                           {"lifetimeHardMoneySpent", &st.lifetimeHardMoneySpent},
                           {"lifeTimePrestigeMoneyEarned", &st.lifeTimePrestigeMoneyEarned},
                           {"prestigeMoneyEarnedLastReset", &st.prestigeMoneyEarnedLastReset},
                           {"devSoftMoneyAddedSinceLastPrestige", &st.devSoftMoneyAddedSinceLastPrestige},
                           {"devSoftMoneyAdded", &st.devSoftMoneyAdded},
                           {"devHardMoneyAdded", &st.devHardMoneyAdded},
                           {"lifetimeOfflineEarnings", &st.lifetimeOfflineEarnings},
                           {"softMoneyEarnedSinceLastPrestige", &st.softMoneyEarnedSinceLastPrestige}})
        c.Amount(Str("statistics.", name), *v);
    for (auto [name, v] : {std::pair{"lifetimeEggsSold", &st.lifetimeEggsSold},
                           {"lifetimeRoastsSold", &st.lifetimeRoastsSold},
                           {"lifetimePrestigeResetsUsed", &st.lifetimePrestigeResetsUsed},
                           {"lifetimeMissionsCompleted", &st.lifetimeMissionsCompleted},
                           {"lifetimeTaps", &st.lifetimeTaps},
                           {"freeAdSkips", &st.freeAdSkips},
                           {"playSessionCount", &st.playSessionCount}})
        c.Counter(Str("statistics.", name), *v);
    c.Duration("statistics._sessionPlayTime", st._sessionPlayTime);
    c.Duration("statistics._lifetimePlayTime", st._lifetimePlayTime);

    // A cooldown outside its range becomes 0, so even one that was too long ends up with no time
    // left instead of the maximum.
    c.Factor("cheatPrevention.dailyGiftCooldownLeft", s.cheatPrevention.dailyGiftCooldownLeft, 0,
             CheatPreventionData::COOLDOWN_MAX_DAILY_GIFT, 0);
    c.Factor("cheatPrevention.offlineEarningsCooldownLeft", s.cheatPrevention.offlineEarningsCooldownLeft, 0,
             CheatPreventionData::COOLDOWN_MAX_OFFLINE_EARNINGS, 0);

    c.Counter("wheelSpinsLeft", s.wheelSpinsLeft);
    c.Counter("adBoostUsesLeft", s.adBoostUsesLeft);
    c.Counter("userAppRatingPopupCount", s.userAppRatingPopupCount);
    c.Counter("completedQuest", s.completedQuest);
    c.Range("userAppRating", s.userAppRating, 0, 5);
    // -1 is a legal value for these two indices and for the login day below, so the lower bound
    // must not be raised to 0.
    c.Range("specialEggLastSpawnedIndex", s.specialEggLastSpawnedIndex, -1, kMaxCounter);
    c.Range("lastMissionIndex", s.lastMissionIndex, -1, kMaxCounter);
    c.Range("nestUpgradeMultiplierIndex", s.nestUpgradeMultiplierIndex, 0, 2);
    c.Range("lastLoginDayOfMonth", s.lastLoginDayOfMonth, -1, 31);
    c.Date("_spinwheelRefillStartTime", s._spinwheelRefillStartTime);
    c.Date("_adBoostStartTime", s._adBoostStartTime);
    c.Date("_freeHardMoneyRefillStartTime", s._freeHardMoneyRefillStartTime);
    c.Date("_lastPlayTime", s._lastPlayTime);
    c.Date("_lastPauseTime", s._lastPauseTime);
    c.Date("_notificationGiftsSetTime", s._notificationGiftsSetTime);
    // This field holds plain ticks, unlike the binary dates above, so it must not go through Date.
    c.PlainTicks("_userAppRatingLastPopupTime", s._userAppRatingLastPopupTime);
    c.Duration("_spinwheelRefillDuration", s._spinwheelRefillDuration);
    c.Duration("_adBoostDuration", s._adBoostDuration);
    c.Duration("_freeHardMoneyDelay", s._freeHardMoneyDelay);

    for (size_t r = 0; r < s.rooms.size(); ++r) {
        Room* room = s.rooms[r].get();
        if (!room) continue;  // the start-up repairs missing rooms
        std::string w = Str("rooms[", r, "].");
        // The temporary string lives until the end of the statement, which keeps the c_str()
        // pointer valid for the whole call.
        ClampMoney(c, (w + "softPrice").c_str(), room->softPrice);
        ClampMoney(c, (w + "hardPrice").c_str(), room->hardPrice);
        // A bad factor becomes 1, which leaves a product unchanged; 0 would wipe it out.
        c.Factor(w + "profitFactor", room->profitFactor, 0, 1e6f, 1);
        c.Range(w + "roomIndex", room->roomIndex, 0, kMaxCounter);
        c.Range(w + "roomLevel", room->roomLevel, 1, 3);
        // Range needs an int to refer to, so the enum is copied out, limited to 0..2 and written
        // back. A stored 5 comes back as type 2.
        int type = static_cast<int>(room->roomType);
        c.Range(w + "roomType", type, 0, 2);
        room->roomType = static_cast<Room::RoomType>(type);
        c.Range(w + "roomManagerIndex", room->roomManagerIndex, -1, kMaxCounter);
        for (size_t n = 0; n < room->itemSlots.size(); ++n) {
            ItemSlot* slot = room->itemSlots[n].get();
            if (!slot) continue;
            std::string ws = Str(w, "itemSlots[", n, "].");
            c.Range(ws + "upgradeLevel", slot->upgradeLevel, 1, kMaxNestUpgradeLevel);
            c.Range(ws + "starLevel", slot->starLevel, 0, kMaxStarLevel);
            ChickItem* chick = slot->_item.get();
            // An empty nest has no chicken to check, but its own levels were already handled
            // above.
            if (!chick) continue;
            c.Range(ws + "_item.chickDataIndex", chick->chickDataIndex, 0, kMaxCounter);
            c.Factor(ws + "_item.state.stressProgress", chick->state.stressProgress, 0, 1, 0);
            c.Factor(ws + "_item.state.hatchProgress", chick->state.hatchProgress, 0, 1, 0);
            c.PlainTicks(ws + "_item.state._lastTapTime", chick->state._lastTapTime);
            for (size_t m = 0; m < chick->mutations.size(); ++m) {
                c.Range(Str(ws, "_item.mutations[", m, "].mutationId"), chick->mutations[m].mutationId, 0,
                        kMaxCounter);
                // A listed mutation counts at least once, so a 0 becomes 1.
                c.Range(Str(ws, "_item.mutations[", m, "].mutationCount"), chick->mutations[m].mutationCount,
                        1, kMaxCounter);
            }
        }
    }
    // The level is not held to the type's maxLevel here, and the index may still point past the
    // database; UpgradeItem deals with both when its type is bound and its level compared.
    for (size_t i = 0; i < s.upgrades.size(); ++i) {
        if (!s.upgrades[i]) continue;
        c.Counter(Str("upgrades[", i, "].currentLevel"), s.upgrades[i]->currentLevel);
        c.Counter(Str("upgrades[", i, "].upgradeDataIndex"), s.upgrades[i]->upgradeDataIndex);
    }
    if (auto* t = s.taskSaveData.get()) {
        ClampTasks(c, "taskSaveData.tasks", t->tasks);
        c.Date("taskSaveData._nextDailyGiftDateTime", t->_nextDailyGiftDateTime);
        // A short week gains false days at the end and a long one loses its last days: 5 entries
        // get two more, 9 lose two. It counts as one change, and the warning comes before the
        // resize so that it shows the old size.
        if (t->dailyGiftDays.size() != 7) {
            c.changed++;
            Log::Warning(Str("The save's daily-gift week has ", t->dailyGiftDays.size(), " days; using 7"));
            t->dailyGiftDays.resize(7, false);
        }
    }
    if (auto* a = s.abilitySaveData.get())
        for (size_t i = 0; i < a->abilities.size(); ++i) {
            c.Range(Str("abilitySaveData.abilities[", i, "].abilityId"), a->abilities[i].abilityId, 0,
                    kMaxCounter);
            c.Counter(Str("abilitySaveData.abilities[", i, "].numberOfItems"), a->abilities[i].numberOfItems);
        }
    if (auto* m = s.missionData.get()) {
        // Current and highest level are each held to 1..25 on their own; a current level above the
        // highest one reached is left as it is.
        for (auto [name, v] : {std::pair{"hyperactiveCurrentLevel", &m->hyperactiveCurrentLevel},
                               {"hyperactiveMaxLevelReached", &m->hyperactiveMaxLevelReached},
                               {"chickensGoBoomCurrentLevel", &m->chickensGoBoomCurrentLevel},
                               {"chickensGoBoomMaxLevelReached", &m->chickensGoBoomMaxLevelReached},
                               {"chickHuntCurrentLevel", &m->chickHuntCurrentLevel},
                               {"chickHuntMaxLevelReached", &m->chickHuntMaxLevelReached}})
            c.Range(Str("missionData.", name), *v, 1, kMaxMissionLevel);
    }
    if (auto* d = s.dailyQuestData.get()) {
        // The limit of 1e7 seconds is about 115 days; anything beyond it, negative or not finite
        // is dropped to 0.
        c.Factor("dailyQuestData.questRewardChickenAwakeSecondsLeft", d->questRewardChickenAwakeSecondsLeft,
                 0, 1e7f, 0);
        for (size_t i = 0; i < d->dailyQuests.size(); ++i) {
            DailyQuest& q = d->dailyQuests[i];
            std::string w = Str("dailyQuestData.dailyQuests[", i, "].");
            c.Range(w + "dailyQuestId", q.dailyQuestId, 0, kMaxCounter);
            c.Date(w + "dailyQuestStartTime", q.dailyQuestStartTime);
            c.Date(w + "rewardStartTime", q.rewardStartTime);
            // Quest tasks follow the same limits as regular ones, logged under names such as
            // dailyQuestData.dailyQuests[2].tasks[0].taskId.
            ClampTasks(c, w + "tasks", q.tasks);
        }
    }
    return c.changed;
}

}  // namespace cw::StateCheck
