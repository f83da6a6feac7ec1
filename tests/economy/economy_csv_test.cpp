/*
 * Runs the economy's CSV export over a small two-chick database and compares chosen cells with
 * known numbers. Parse turns the text into a map from table name to a second map, whose key is the
 * two middle columns joined by their comma. Tables that use one argument leave the second column
 * empty, so their keys end in a comma, as in "4300,". Lookups go through operator[], so an absent
 * row reads as an empty string and fails its comparison.
 */
#include "economy/economy_csv.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "core/content/item_database.h"

namespace cw {
namespace {

// table -> "a,b" -> value
std::map<std::string, std::map<std::string, std::string>> Parse(const std::string& csv, std::string& header) {
    std::map<std::string, std::map<std::string, std::string>> t;
    std::istringstream in(csv);
    std::getline(in, header);
    std::string line;
    while (std::getline(in, line)) {
        // Cutting at the first and the last comma keeps both middle columns together:
        // "nest_upgrade,0,10,11" gives the key "0,10" and the value "11". A row needs at least two
        // commas for this to work, and a repeated key keeps the later value.
        size_t c1 = line.find(','), c3 = line.rfind(',');
        t[line.substr(0, c1)][line.substr(c1 + 1, c3 - c1 - 1)] = line.substr(c3 + 1);
    }
    return t;
}

TEST(EconomyCsv, ReproducesTheDesignTables) {
    ItemDatabase db;
    ChickData white;
    white.basePrice = MoneyValue(Currency::SOFT, 50);
    white.eggValue = MoneyValue(Currency::SOFT, 4);
    ChickData green = white;
    // Differs from white in price alone, so "1,1" in egg_price checks the chick column: 1250 x 3
    // for room 1 is 3750.
    green.basePrice.amount = 1250;
    db.chickTypes = {white, green};
    std::ostringstream out;
    EXPECT_EQ(PrintEconomyCsv(out, db), 0);
    std::string header;
    auto t = Parse(out.str(), header);
    EXPECT_EQ(header, "table,a,b,value");

    const char* coins[7] = {"0", "10000", "79000", "5900000", "71000000", "320000000", "1100000000"};
    const char* gems[7] = {"0", "25", "94", "400", "910", "1700", "3000"};
    for (int r = 0; r < 7; ++r) {
        EXPECT_EQ(t["room_soft"][std::to_string(r) + ","], coins[r]);
        EXPECT_EQ(t["room_hard"][std::to_string(r) + ","], gems[r]);
    }
    EXPECT_EQ(t["nest_upgrade"].size(), 70u);
    EXPECT_EQ(t["nest_upgrade"]["0,1"], "2");
    EXPECT_EQ(t["nest_upgrade"]["0,10"], "11");
    EXPECT_EQ(t["nest_upgrade"]["0,100"], "107");
    EXPECT_EQ(t["nest_upgrade"]["1,10"], "31");
    EXPECT_EQ(t["nest_upgrade"]["3,10"], "317");
    EXPECT_EQ(t["nest_upgrade"]["4,1"], "117");
    EXPECT_EQ(t["nest_upgrade"]["6,10"], "11414");
    EXPECT_EQ(t["nest_upgrade"]["6,100"], "114065");

    // Seven rooms times the two chicks above.
    EXPECT_EQ(t["egg_price"].size(), 14u);
    EXPECT_EQ(t["egg_price"]["0,0"], "50");
    EXPECT_EQ(t["egg_price"]["2,0"], "300");
    EXPECT_EQ(t["egg_price"]["6,0"], "900");
    EXPECT_EQ(t["egg_price"]["1,1"], "3750");

    EXPECT_EQ(t["prestige_gain"]["4000,"], "0");
    EXPECT_EQ(t["prestige_gain"]["4300,"], "5");
    EXPECT_EQ(t["prestige_gain"]["40000,"], "10");
    EXPECT_EQ(t["prestige_gain"]["15848932,"], "70");
    EXPECT_EQ(t["prestige_gain"]["100000000,"], "129");
    EXPECT_EQ(t["prestige_gain"]["1000000000,"], "279");

    EXPECT_EQ(t["prize_multiplier"]["0,"], "1");
    EXPECT_EQ(t["prize_multiplier"]["10000,"], "2");
    EXPECT_EQ(t["prize_multiplier"]["10000000,"], "1001");
    EXPECT_EQ(t["prize_multiplier"]["200000000,"], "15000");
}

}  // namespace
}  // namespace cw
