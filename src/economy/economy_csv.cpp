/*
 * Writes the economy formulas' results as CSV rows for a fixed set of rooms, levels and coin
 * totals. PrintEconomyCsv runs the real GameEconomy over a TableContext, whose answers are
 * constants apart from the chicken types and two coin totals. The caller's loops set those totals
 * before asking for the rows that depend on them.
 */
#include "economy/economy_csv.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "core/content/item_database.h"
#include "economy/game_economy.h"

namespace cw {
namespace {

// A fresh player (no prestige reset, no boosts) with chosen coin totals: what the
// designers' tables assume.
class TableContext : public EconomyContext {
public:
    // Keeps a reference, so the database must outlive the context.
    explicit TableContext(const ItemDatabase& db) : db_(db) {}
    float lifetimeSoft = 0;
    float sinceLastPrestige = 0;

    bool HasState() const override { return true; }
    float SoftMoneyEarnedSinceLastPrestige() const override { return sinceLastPrestige; }
    float LifetimeSoftMoneyEarned() const override { return lifetimeSoft; }
    float LifetimePrestigeMoneyEarned() const override { return 0; }
    float PrestigeBalance() const override { return 0; }
    int PrestigeResetsUsed() const override { return 0; }
    bool ReachedRoomBrowser() const override { return true; }
    bool IsAdBoostEnabled() const override { return false; }
    int UnlockedRoomCount() const override { return 1; }
    const Room* GetRoom(int) const override { return nullptr; }
    const ChickData* GetChickData(int index) const override {
        if (index < 0 || index >= static_cast<int>(db_.chickTypes.size())) return nullptr;
        return &db_.chickTypes[index];
    }
    float CalculatedProfitBoost() const override { return 1; }
    float NestGoldenEggChance(const ItemSlot&) const override { return 0; }
    const ChickData* ChickenInSlot(const ItemSlot&) const override { return nullptr; }
    bool HasPlayView() const override { return false; }
    void CollectEggPileNow() override {}
    float MissionPileValue(MissionPile) const override { return 0; }
    void RemoveMissionPile(MissionPile) override {}
    std::string CurrentMissionIcon() const override { return {}; }
    std::shared_ptr<RewardItem> RandomAbilityReward(int) override { return nullptr; }

private:
    const ItemDatabase& db_;
};

// Whole numbers as plain integers (prices reach the billions); anything else with
// enough digits to tell floats apart.
std::string Number(double v) {
    char buf[64];
    // The 1e15 limit keeps the cast within long long and stays where a double still holds whole
    // numbers exactly. 2500000000 prints in full, 3e15 prints as 3e+15, and NaN or infinity also
    // takes the second branch.
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15)
        std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(v));
    else
        std::snprintf(buf, sizeof buf, "%.9g", v);
    return buf;
}

// b arrives as finished text so that tables with a single key can leave that column empty.
void Row(std::ostream& out, const char* table, double a, const std::string& b, double value) {
    out << table << ',' << Number(a) << ',' << b << ',' << Number(value) << '\n';
}

}  // namespace

int PrintEconomyCsv(std::ostream& out, const ItemDatabase& db) {
    // ctx is declared before economy, which receives its address, so it is also destroyed after
    // it.
    TableContext ctx(db);
    GameEconomy economy(&ctx);
    constexpr int kRooms = 7;

    out << "table,a,b,value\n";
    for (int r = 0; r < kRooms; ++r) Row(out, "room_soft", r, "", economy.CalculateRoomPriceSoft(r).amount);
    for (int r = 0; r < kRooms; ++r) Row(out, "room_hard", r, "", economy.CalculateRoomPriceHard(r).amount);
    // Ten levels for each of seven rooms give 70 rows, with the room in column a and the level in
    // column b.
    for (int r = 0; r < kRooms; ++r)
        for (int level : {1, 2, 5, 10, 25, 50, 100, 200, 500, 800})
            Row(out, "nest_upgrade", r, Number(level),
                economy.CalculateNextNestUpgradeLevelPrice(level, r).amount);
    // Column b is the chicken's position in the database; an empty database gives no rows here.
    for (int r = 0; r < kRooms; ++r)
        for (size_t i = 0; i < db.chickTypes.size(); ++i)
            Row(out, "egg_price", r, Number(static_cast<double>(i)),
                economy.CalculateEggPrice(r, &db.chickTypes[i]).amount);
    // The total is set before the formula is called and also printed as column a. The last one,
    // 1000000000, stays set while the prize rows below are made.
    for (float lifetime : {4000.f, 4300.f, 40000.f, 15848932.f, 100000000.f, 1000000000.f}) {
        ctx.lifetimeSoft = lifetime;
        Row(out, "prestige_gain", lifetime, "", economy.GetPrestigeMoneyGainedAmount().amount);
    }
    for (float earned : {0.f, 10000.f, 10000000.f, 200000000.f}) {
        ctx.sinceLastPrestige = earned;
        Row(out, "prize_multiplier", earned, "",
            economy.GetPrizeMultiplier(GameEconomy::PRIZE_MULTIPLIER_MAX));
    }
    // Flushing first lets a failed write of buffered text show in the stream state; the result is
    // 0 on success and 1 on failure.
    out.flush();
    return out.good() ? 0 : 1;
}

}  // namespace cw
