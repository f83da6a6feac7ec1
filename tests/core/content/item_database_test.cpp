/*
 * Tests the loading of game content: the default text must load and form a sensible progression,
 * and damaged content must be refused with messages that name the place. Changes to single records
 * go through ErrorsAfter, which edits a parsed copy of the default content and loads it again as
 * text. Since the unchanged content loads without messages, those that appear come from the edit.
 * Raw text is used where the input is malformed, holds a number too large for a double, or is
 * huge.
 */
#include "core/content/item_database.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>

#include "core/content/content_reader.h"
#include "engine/log.h"

namespace cw {
namespace {

// Parses afresh on each call, so a test can change its document without affecting the others.
Json DefaultDoc() {
    return Json::parse(ItemDatabase::DefaultContentText());
}

// Loads a changed copy of the default content and returns the messages.
std::vector<std::string> ErrorsAfter(const std::function<void(Json&)>& change, bool* loaded = nullptr) {
    Json doc = DefaultDoc();
    change(doc);
    std::vector<std::string> errors;
    // The document goes back to text so that the change passes through the same parsing and checks
    // as a real file.
    auto db = ItemDatabase::LoadFromText(doc.dump(), "content.json", errors);
    // Reported separately from the messages, because a test may need to know that the load was
    // refused and not just that something was said.
    if (loaded) *loaded = db.has_value();
    return errors;
}

// Matches part of a message, so an expectation may leave out the file name in front or the actual
// value at the end.
bool HasMessage(const std::vector<std::string>& errors, const std::string& text) {
    for (const auto& e : errors)
        if (e.find(text) != std::string::npos) return true;
    return false;
}

// One message per line, for the output of a failed expectation.
std::string Joined(const std::vector<std::string>& errors) {
    std::string s;
    for (const auto& e : errors) s += e + "\n";
    return s;
}

TEST(DefaultContent, LoadsCleanWithElevenTypesInOrder) {
    std::vector<std::string> errors;
    auto db = ItemDatabase::LoadDefault(errors);
    // Must stop the test here, since everything below dereferences db.
    ASSERT_TRUE(db) << Joined(errors);
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(db->chickTypes.size(), 11u);
    for (int i = 0; i < 11; ++i) {
        const ChickData& c = db->chickTypes[static_cast<size_t>(i)];
        // Position, databaseIndex and enum value have to agree for every type; inserting a chicken
        // in the middle of the list shifts all three for those after it.
        EXPECT_EQ(c.databaseIndex, i);
        EXPECT_EQ(static_cast<int>(c.chickType), i);
        // Compares addresses: the lookup returns a pointer into the list, not a copy.
        EXPECT_EQ(db->GetChickData(i), &c);
    }
    // Valid indices run from 0 to 10, so 11 is the first one past the end. Both sides of the range
    // give null.
    EXPECT_EQ(db->GetChickData(11), nullptr);
    EXPECT_EQ(db->GetChickData(-1), nullptr);
    for (size_t i = 0; i < db->upgradeTypes.size(); ++i)
        EXPECT_EQ(db->upgradeTypes[i].dataIndex, static_cast<int>(i));
}

TEST(DefaultContent, GivesAProgressionCurve) {
    std::vector<std::string> errors;
    auto db = ItemDatabase::LoadDefault(errors);
    ASSERT_TRUE(db);
    const auto& c = db->chickTypes;
    // The first chicken is affordable with the 25 starting coins.
    EXPECT_LE(c[0].basePrice.amount, 25);
    EXPECT_EQ(c[0].lockedUntilRoomIndexAtLeast, 0);
    // The last type is held back until the last room, so there is something new to unlock right to
    // the end.
    EXPECT_EQ(c.back().lockedUntilRoomIndexAtLeast, kRoomCatalogueSize - 1);
    // Room 0 offers more than one type (its nests can earn a star).
    EXPECT_EQ(c[1].lockedUntilRoomIndexAtLeast, 0);
    std::vector<bool> roomAddsAType(kRoomCatalogueSize, false);
    for (size_t i = 0; i < c.size(); ++i) {
        // Used as an index without a check here; the loader has already refused a lock outside the
        // rooms.
        roomAddsAType[static_cast<size_t>(c[i].lockedUntilRoomIndexAtLeast)] = true;
        // The first type has no predecessor to compare with.
        if (i == 0) continue;
        // Despite its name, layEggFreq is the time between eggs, so dividing by it gives coins per
        // second. A white chicken with 1 coin every 5 s earns 0.2, and the next type must then
        // earn more than 0.3.
        float earnPrev = c[i - 1].eggValue.amount / c[i - 1].layEggFreq;
        float earn = c[i].eggValue.amount / c[i].layEggFreq;
        EXPECT_GT(earn, earnPrev * 1.5f) << c[i].title;  // a meaningful step in earnings
        EXPECT_GT(c[i].basePrice.amount, c[i - 1].basePrice.amount) << c[i].title;
        // The highest price of any chicken stays far from the 32-bit money limit.
        int room = kRoomCatalogueSize - 1;
        // The factor is 3 times the last room index. With seven rooms that is 18, so a base price
        // has to stay below about 111 million. The bound of 2.0e9 lies just under the largest
        // 32-bit signed value, 2,147,483,647.
        EXPECT_LT(c[i].basePrice.amount * 3 * room, 2.0e9f);
    }
    // Each room has to unlock at least one type; a gap would leave a room that brings no new
    // chicken.
    for (int r = 0; r < kRoomCatalogueSize; ++r)
        EXPECT_TRUE(roomAddsAType[static_cast<size_t>(r)]) << "room " << r;
    // Every kind of boost can be bought.
    for (int b = 0; b < kEnumValueCount<BoostType>; ++b) {
        // Starts again for each boost, so an upgrade found for one cannot count for the next.
        bool found = false;
        for (const auto& u : db->upgradeTypes) found |= static_cast<int>(u.boostType) == b;
        EXPECT_TRUE(found) << BoostTypeName(static_cast<BoostType>(b));
    }
    // These records are found by name, so renaming them in the content makes the lookup return
    // null.
    EXPECT_NE(db->FindColor("MissionChickHunt"), nullptr);
    EXPECT_NE(db->FindCharacter("Farmer"), nullptr);
}

// Each case damages one aspect of the default content, then expects the load to be refused with a
// message that leads to the exact spot.
TEST(ContentValidation, BrokenRecordsNameFileRecordAndField) {
    struct Case {
        // Identifies the case in the output when an expectation fails.
        const char* what;
        std::function<void(Json&)> change;
        // A part of the expected message; further messages from the same change are allowed.
        const char* message;
    };
    // Records are addressed by position, and the name in brackets is the title at that position in
    // the default content. Reordering or renaming default records therefore means updating these
    // messages too. Values are chosen to break one rule at a time: a lay time of 0 lies below the
    // minimum of 0.1, and 86400 lies above the maximum of 3600.
    const Case cases[] = {
        {"zero egg value", [](Json& d) { d["chickens"][3]["eggValue"] = 0; },
         "content.json: chickens[3] (Blue): eggValue must be above 0"},
        {"negative price", [](Json& d) { d["chickens"][2]["basePrice"] = -5; },
         "content.json: chickens[2] (Brown): basePrice must be above 0"},
        {"price in gems",
         [](Json& d) {
             // A price can be a plain number or an object; the object form is needed here to name
             // a currency.
             d["chickens"][1]["basePrice"] = Json{{"amount", 5}, {"currency", "HARD"}};
         },
         "content.json: chickens[1] (Green): basePrice must be in coins (SOFT)"},
        {"lock goes down", [](Json& d) { d["chickens"][5]["lockedUntilRoomIndexAtLeast"] = 0; },
         "content.json: chickens[5] (Silver): lockedUntilRoomIndexAtLeast must not be below an earlier"},
        {"lock beyond the rooms", [](Json& d) { d["chickens"][10]["lockedUntilRoomIndexAtLeast"] = 7; },
         "chickens[10] (Diamond): lockedUntilRoomIndexAtLeast must be between 0 and 6"},
        {"first type locked",
         [](Json& d) {
             // Raises every lock to at least 1 and leaves higher ones alone: 0 becomes 1, 6 stays
             // 6. The order still never goes down, so the rule about the first type is the one
             // that is broken.
             for (auto& c : d["chickens"])
                 c["lockedUntilRoomIndexAtLeast"] = std::max(1, c["lockedUntilRoomIndexAtLeast"].get<int>());
         },
         "chickens[0] (White): lockedUntilRoomIndexAtLeast must be 0 for the first chicken type"},
        {"wrong index", [](Json& d) { d["chickens"][4]["databaseIndex"] = 3; },
         "content.json: chickens[4] (Red): databaseIndex must be 4, its position in the list (is 3)"},
        {"types swapped",
         [](Json& d) { std::swap(d["chickens"][6]["chickType"], d["chickens"][5]["chickType"]); },
         "chickens[5] (Silver): chickType must be SILVER at this position (is GOLDEN)"},
        {"too few types", [](Json& d) { d["chickens"].erase(10); },
         "content.json: chickens: must list 11 chicken types"},
        {"missing field", [](Json& d) { d["chickens"][0].erase("layEggFreq"); },
         "content.json: chickens[0] (White): layEggFreq is missing"},
        {"typo", [](Json& d) { d["chickens"][7]["eggvalue"] = 3; },
         "chickens[7] (Platinum): \"eggvalue\" is not a field of this record"},
        {"text for a number", [](Json& d) { d["chickens"][8]["layEggFreq"] = "fast"; },
         "chickens[8] (Emerald): layEggFreq must be a number"},
        {"unknown enum name", [](Json& d) { d["chickens"][9]["shimmeringType"] = "GLITTER"; },
         "chickens[9] (Ruby): shimmeringType \"GLITTER\" is not one of NONE, METAL, GEM, SUPERIOR"},
        {"chance above one", [](Json& d) { d["chickens"][0]["goldenRoastChance"] = 1.5; },
         "chickens[0] (White): goldenRoastChance must be between 0 and 1"},
        {"saturation beyond scale", [](Json& d) { d["chickens"][1]["hsvColor"]["saturation"] = 2000; },
         "chickens[1] (Green): hsvColor: saturation must be between 0 and 1024"},
        {"bad backup colour", [](Json& d) { d["chickens"][1]["hsvColor"]["backupColor"] = "green"; },
         "chickens[1] (Green): hsvColor: backupColor must be a colour"},
        {"zero lay time", [](Json& d) { d["chickens"][2]["layEggFreq"] = 0; },
         "chickens[2] (Brown): layEggFreq must be between 0.1 and 3600 (is 0)"},
        {"price beyond a float", [](Json& d) { d["chickens"][0]["basePrice"] = 1e39; },
         "chickens[0] (White): basePrice must be an amount that fits a float"},
        {"price near a double's top", [](Json& d) { d["chickens"][1]["basePrice"] = 1e300; },
         "chickens[1] (Green): basePrice must be an amount that fits a float"},
        {"price too high to play", [](Json& d) { d["chickens"][1]["basePrice"] = 1e20; },
         "chickens[1] (Green): basePrice must be between 0 and "},
        {"egg value beyond a float",
         [](Json& d) {
             // 1e39 is an ordinary double but exceeds the largest float, about 3.4e38. In the
             // object form the message also names the inner field, amount.
             d["chickens"][2]["eggValue"] = {{"amount", 1e39}};
         },
         "chickens[2] (Brown): eggValue: amount must be a number that fits a float"},
        {"subnormal lay time", [](Json& d) { d["chickens"][3]["layEggFreq"] = 1e-40; },
         "chickens[3] (Blue): layEggFreq must be a number that fits a float"},
        {"lay time of a day", [](Json& d) { d["chickens"][3]["layEggFreq"] = 86400; },
         "chickens[3] (Blue): layEggFreq must be between 0.1 and 3600 (is 86400)"},
        {"hatching for a year", [](Json& d) { d["chickens"][4]["eggStateDuration"] = 3e7; },
         "chickens[4] (Red): eggStateDuration must be between 0 and 86400"},
        {"never awake", [](Json& d) { d["chickens"][4]["sleepDelayMinutes"] = 0.001; },
         "chickens[4] (Red): sleepDelayMinutes must be between 0.05 and 1440"},
        {"upgrade price beyond a float",
         [](Json& d) {
             // The same limit applies to upgrade prices, which are read from another kind of
             // record.
             d["upgrades"][0]["basePrice"] = {{"amount", 1e39}};
         },
         "upgrades[0] (Golden Grain): basePrice: amount must be a number that fits a float"},
        {"colour part beyond a float",
         [](Json& d) {
             // A colour part is also stored more narrowly than a double, so 1e300 has to be
             // refused before conversion.
             d["colors"][0]["color"] = {1e300, 0, 0};
         },
         "colors[0] (MissionHyperactive): color must be [r, g, b]"},
        {"upgrade index", [](Json& d) { d["upgrades"][1]["dataIndex"] = 0; },
         "content.json: upgrades[1] (Soft Straw): dataIndex must be 1"},
        {"upgrade level", [](Json& d) { d["upgrades"][0]["maxLevel"] = 0; },
         "upgrades[0] (Golden Grain): maxLevel must be between 1 and 10000 (is 0)"},
        {"upgrade boost", [](Json& d) { d["upgrades"][0]["boostType"] = 4; },
         "upgrades[0] (Golden Grain): boostType 4 is not one of 0..3"},
        {"same analytics id",
         [](Json& d) { d["upgrades"][2]["analyticsItemId"] = d["upgrades"][0]["analyticsItemId"]; },
         "upgrades[2] (Strong Fingers): analyticsItemId \"upgrade_golden_grain\" is used by an earlier "
         "upgrade"},
        {"no upgrades", [](Json& d) { d["upgrades"] = Json::array(); },
         "content.json: upgrades: must list at least one upgrade type"},
        {"record not an object", [](Json& d) { d["upgrades"][1] = 5; },
         "content.json: upgrades[1]: must be an object"},
        {"missing section", [](Json& d) { d.erase("chickens"); },
         "content.json: the \"chickens\" section is missing"},
        {"duplicate colour", [](Json& d) { d["colors"][1]["name"] = d["colors"][0]["name"]; },
         "colors[1] (MissionHyperactive): name \"MissionHyperactive\" is used by an earlier record"},
        {"unknown currency", [](Json& d) { d["currencies"]["GOLD"] = Json::object(); },
         "content.json: currencies: \"GOLD\" is not one of SOFT, HARD, PRESTIGE"},
    };
    for (const auto& c : cases) {
        // Starts as true, so the check below fails if the helper does not write the result.
        bool loaded = true;
        auto errors = ErrorsAfter(c.change, &loaded);
        EXPECT_FALSE(loaded) << c.what;
        EXPECT_TRUE(HasMessage(errors, c.message)) << c.what << ":\n" << Joined(errors);
    }
}

// Loading must not stop at the first problem, so that the author of a content file can correct
// everything in one pass.
TEST(ContentValidation, EveryProblemIsReportedAtOnce) {
    auto errors = ErrorsAfter([](Json& d) {
        d["chickens"][0]["eggValue"] = 0;
        d["chickens"][6]["layEggFreq"] = -1;
        d["upgrades"][0]["title"] = 3;
        d["chickens"][5]["lockedUntilRoomIndexAtLeast"] = 0;  // a rule across records
    });
    // The exact count matters: four changes give four messages, so none is lost and a bad field
    // causes no follow-up message elsewhere.
    EXPECT_EQ(errors.size(), 4u) << Joined(errors);
    EXPECT_TRUE(HasMessage(errors, "chickens[5] (Silver): lockedUntilRoomIndexAtLeast must not be below"));
}

TEST(ContentValidation, NotJsonSaysWhere) {
    std::vector<std::string> errors;
    // The list opened on the second line is still open when the brace on the third line arrives,
    // which is where the parser must report the error.
    auto db = ItemDatabase::LoadFromText("{\n  \"chickens\": [\n  }", "mod.json", errors);
    EXPECT_FALSE(db);
    ASSERT_EQ(errors.size(), 1u);
    // rfind with start position 0 can only match at the beginning, so this tests that the message
    // starts with the text.
    EXPECT_EQ(errors[0].rfind("mod.json: not valid JSON: ", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find("line 3"), std::string::npos) << errors[0];
    errors.clear();
    // Valid JSON, but the top level is a list, so this gets past the parser and fails the check on
    // the document's shape.
    EXPECT_FALSE(ItemDatabase::LoadFromText("[1, 2]", "mod.json", errors));
    EXPECT_TRUE(HasMessage(errors, "mod.json: must be one JSON object"));
}

// 1e400 is above the largest double, about 1.8e308, so the number cannot be held at all and has to
// be reported from the text itself.
TEST(ContentValidation, ANumberTooLargeForADoubleSaysWhere) {
    // Anywhere in the file: a record's field, a list, a section nobody reads.
    for (std::string text :
         {std::string(R"({"chickens": [{"title": "White", "basePrice": 1e400}]})"),
          std::string("{\n\"upgrades\": [1, 2,\n  [1e400]]}"), std::string(R"({"spinWheel": -1e400})")}) {
        // Adds the input to the output of any failure inside the loop.
        SCOPED_TRACE(text);
        std::vector<std::string> errors;
        EXPECT_FALSE(ItemDatabase::LoadFromText(text, "mod.json", errors));
        ASSERT_EQ(errors.size(), 1u) << Joined(errors);
        EXPECT_EQ(errors[0].rfind("mod.json: line ", 0), 0u) << errors[0];
        // Also matches the negative number, because the text after its minus sign is the same.
        EXPECT_NE(errors[0].find("1e400 is too large"), std::string::npos) << errors[0];
    }
    std::vector<std::string> errors;
    ItemDatabase::LoadFromText("{\n\"upgrades\": [1, 2,\n  [1e400]]}", "mod.json", errors);
    // The third line is two spaces, a bracket and then the number, which puts the number at column
    // 4. Both counts start at 1.
    EXPECT_TRUE(HasMessage(errors, "mod.json: line 3, column 4: the number 1e400")) << Joined(errors);
}

TEST(ContentValidation, AHugeBrokenFileStopsAfterAFewHundredMessages) {
    // 990,000 records that are not objects, each one a problem.
    std::string text = R"({"upgrades": [)";
    // The first element has no comma in front, so the list reads 5,5,5 and so on.
    for (int i = 0; i < 990'000; ++i) text += i ? ",5" : "5";
    text += R"(], "chickens": []})";
    std::vector<std::string> errors;
    EXPECT_FALSE(ItemDatabase::LoadFromText(text, "huge.json", errors));
    // The stored messages are capped, and one closing line sums up the rest, hence the one extra.
    ASSERT_EQ(errors.size(), ContentErrors::kMaxMessages + 1);
    EXPECT_EQ(errors[0], "huge.json: upgrades[0]: must be an object");
    EXPECT_EQ(errors.back().rfind("huge.json: ... and ", 0), 0u) << errors.back();
    EXPECT_NE(errors.back().find(" more problems"), std::string::npos);
    // Cuts off the fixed beginning; stol then reads the digits and stops at the space after them.
    long more = std::stol(errors.back().substr(std::string("huge.json: ... and ").size()));
    // Stored and summarised problems must add up to the 990,000 records. The cast keeps the
    // subtraction signed.
    EXPECT_EQ(more, 990'000 - static_cast<long>(ContentErrors::kMaxMessages));

    // A file too large to be content is refused before it is parsed.
    std::vector<std::string> big;
    // One byte over the limit of 16,777,216. The text is only spaces, which would be a syntax
    // error if it were parsed.
    EXPECT_FALSE(
        ItemDatabase::LoadFromText(std::string(ItemDatabase::kMaxContentBytes + 1, ' '), "big.json", big));
    // A single message, about the size, shows that no parse error was added.
    ASSERT_EQ(big.size(), 1u);
    EXPECT_TRUE(HasMessage(big, "big.json: is 16777217 bytes; a content file may hold at most"));
}

TEST(ContentValidation, OptionalAndUnknownSectionsAreTolerated) {
    // Must exist before the load, since the warning goes to the log and not into the list of
    // errors.
    LogCapture log;
    // Starts as false here, because this load is expected to succeed.
    bool loaded = false;
    auto errors = ErrorsAfter(
        [](Json& d) {
            d.erase("characters");
            d.erase("colors");
            d.erase("currencies");
            // An unknown section is only warned about, whereas an unknown field inside a record is
            // an error.
            d["spinWheel"] = Json::array();
        },
        &loaded);
    EXPECT_TRUE(loaded) << Joined(errors);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "content.json: section \"spinWheel\" is not used"));
}

TEST(ContentValidation, OptionalFieldsTakeTheirDefaults) {
    Json doc = DefaultDoc();
    // The fields are removed from every chicken, so no record can supply a value for another.
    for (auto& c : doc["chickens"]) {
        c.erase("goldenRoastChance");
        c.erase("databaseIndex");
        c.erase("hsvColor");
    }
    doc["upgrades"][0].erase("basePrice");
    doc["upgrades"][0].erase("maxLevel");
    std::vector<std::string> errors;
    auto db = ItemDatabase::LoadFromText(doc.dump(), "content.json", errors);
    ASSERT_TRUE(db) << Joined(errors);
    EXPECT_FLOAT_EQ(db->chickTypes[4].goldenRoastChance, 0.01f);
    // The missing index is filled in from the position in the list; a fixed default would not give
    // 4 here.
    EXPECT_EQ(db->chickTypes[4].databaseIndex, 4);
    EXPECT_EQ(db->chickTypes[4].hsvColor, HSVColor());
    // An upgrade without a price costs 1 in the HARD currency, unlike chickens, whose prices must
    // be in SOFT.
    EXPECT_EQ(db->upgradeTypes[0].basePrice.currency(), Currency::HARD);
    EXPECT_EQ(db->upgradeTypes[0].basePrice.amount, 1);
    EXPECT_EQ(db->upgradeTypes[0].maxLevel, 10);
}

TEST(ContentFiles, AFileIsNamedByItsPath) {
    std::string path = std::string(CW_BINARY_DIR) + "/content_test_broken.json";
    Json doc = DefaultDoc();
    doc["chickens"][3]["eggValue"] = -2;
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // it is loaded below.
    std::ofstream(path) << doc.dump(2);
    std::vector<std::string> errors;
    EXPECT_FALSE(ItemDatabase::LoadFromFile(path, errors));
    EXPECT_TRUE(HasMessage(errors, path + ": chickens[3] (Blue): eggValue must be above 0 (is -2)"))
        << Joined(errors);
    // Removes the test's file and at the same time sets up the second half, where the same path
    // can no longer be read.
    std::remove(path.c_str());
    errors.clear();
    EXPECT_FALSE(ItemDatabase::LoadFromFile(path, errors));
    EXPECT_TRUE(HasMessage(errors, path + ": cannot be read"));
}

TEST(UpgradeData, PriceGrowsByOnePerLevelInItsCurrency) {
    UpgradeData u;  // 1 gem by default
    // With a base of 1, level 3 costs 4, in the currency of the base price.
    MoneyValue p = u.GetPrice(3);
    EXPECT_EQ(p.currency(), Currency::HARD);
    EXPECT_EQ(p.amount, 4);
    EXPECT_EQ(u.basePrice.amount, 1);  // a new value, the base stays
}

TEST(Currencies, TheFileCanReplaceTheIcons) {
    std::vector<std::string> errors;
    auto db = ItemDatabase::LoadFromText(DefaultDoc().dump(), "content.json", errors);
    ASSERT_TRUE(db);
    // Works on a copy, so the loaded database keeps its own icons.
    ItemDatabase changed = *db;
    // Index 1 is the entry for HARD, as the text expected below shows.
    changed.currencies[1] = CurrencyData{"Rubies", "RubyIcon", ""};
    // Loading alone does not change how money is printed; the database's currencies take effect
    // with this call.
    changed.InstallCurrencies();
    EXPECT_EQ(MoneyValue(Currency::HARD, 3).ToString(), "<sprite=\"RubyIcon\" index=\"0\"> 3");
    // The installed currencies are shared by the whole process, so without this later tests would
    // print the changed icon.
    Currencies::Reset();
}

}  // namespace
}  // namespace cw
