/*
 * Checks the file layer below the game state: SerializeJson enciphers a document, keeps the
 * previous good file as the backup and puts the new one in place, and DeserializeJson goes the
 * other way and falls back to the backup. The tests damage files directly on disk between these
 * calls, then look at what loads, what was set aside and what was logged. Documents carry a
 * number, so a loaded text shows which save it came from. The order of saves matters throughout,
 * because each good save moves the one before it into the backup.
 */
#include "core/save/save_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "core/save/game_state_serializer.h"
#include "platform/save_key.h"
#include "save_fixture.h"

namespace cw {
namespace {

namespace Files = platform::Files;
using test::SaveFolderTest;

// The same number gives the same text, so results can be compared exactly. The umlaut takes two
// bytes in UTF-8, which would show up a mix of characters and bytes in the length.
std::string Doc(int n) {
    return Str(R"({"gameVersion":"1.2","n":)", n, R"(,"name":"Hühner"})");
}

std::string Hex(std::span<const uint8_t> bytes) {
    std::string out;
    // Two digits and the closing zero that snprintf writes.
    char b[3];
    for (uint8_t v : bytes) {
        // The padding to two digits matters: 10 must become "0a", or the key given to openssl
        // would be too short and its digits shifted.
        std::snprintf(b, sizeof b, "%02x", v);
        out += b;
    }
    return out;
}

using SaveJsonTest = SaveFolderTest;

TEST_F(SaveJsonTest, TheFileIsTheCipherTextOfTheDocumentAndNothingElse) {
    ASSERT_TRUE(GameStateSerializer::SerializeJson(Doc(1), "cluckwerk"));
    auto bytes = *Files::ReadAll(Path("cluckwerk"));
    // CBC works on blocks of 16 bytes and pads the last one. Doc(1) has 44 bytes, so its file has
    // 48.
    EXPECT_EQ(bytes.size() % 16, 0u);
    EXPECT_GE(bytes.size(), Doc(1).size());
    EXPECT_EQ(*GameStateSerializer::DeserializeJson("cluckwerk"), Doc(1));

    // Any AES tool with the build's key and vector reads it back.
    std::string cmd = Str("openssl enc -d -aes-256-cbc -K ", Hex(platform::SaveKey()), " -iv ",
                          Hex(platform::SaveIv()), " -in '", Path("cluckwerk"), "'");
    // Needs the openssl command on the machine that runs the tests. With -K and -iv it expects no
    // salt header, so extra bytes in front of the cipher text would spoil the result.
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[256];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    // pclose waits for openssl and gives its exit status; 0 also means that it accepted the
    // padding of the last block.
    EXPECT_EQ(pclose(p), 0);
    EXPECT_EQ(out, Doc(1));
    EXPECT_TRUE(nlohmann::json::parse(out).is_object());

    // The same document gives the same bytes under another name.
    ASSERT_TRUE(GameStateSerializer::SerializeJson(Doc(1), "copy"));
    // Equal bytes show that neither the file name nor anything random goes into the cipher text.
    EXPECT_EQ(*Files::ReadAll(Path("copy")), bytes);
}

TEST_F(SaveJsonTest, TheNormalLogGetsThePathAndSizeButNeverTheDocument) {
    // This text has 41 bytes, which padding brings to 48. The size in the log is therefore that of
    // the file, not that of the document.
    std::string secret = R"({"marker":"only-for-the-development-log"})";
    ASSERT_TRUE(GameStateSerializer::SerializeJson(secret, "cluckwerk"));
    ASSERT_TRUE(GameStateSerializer::DeserializeJson("cluckwerk"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, Str("saved GameState at: ", Path("cluckwerk"), " (48 bytes)")));
    EXPECT_TRUE(
        log.Contains(LogLevel::Info, Str("loading GameState at: ", Path("cluckwerk"), " (48 bytes)")));
    int devCopies = 0;
    for (auto& e : log.entries()) {
        bool hasDoc = e.text.find("only-for-the-development-log") != std::string::npos;
        if (e.level == LogLevel::Dev)
            devCopies += hasDoc;
        else
            EXPECT_FALSE(hasDoc) << e.text;
    }
    // One copy comes from saving and one from loading. Builds that do not keep the development log
    // must have none.
    EXPECT_EQ(devCopies, Log::kDevLogKept ? 2 : 0);
}

TEST_F(SaveJsonTest, NoFileMeansNoneAndAnEmptyNameBecomesUndefined) {
    EXPECT_FALSE(GameStateSerializer::DeserializeJson("cluckwerk"));
    EXPECT_TRUE(log.Contains(Str("no save file found at ", Path("cluckwerk"))));

    // An empty name is logged as an error, but the save still goes through. Loading maps it to the
    // same "undefined", so the two calls find each other's file.
    ASSERT_TRUE(GameStateSerializer::SerializeJson(Doc(2), ""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SerializeGameState() No filename specified!"));
    EXPECT_TRUE(Files::Exists(Path("undefined")));
    EXPECT_EQ(*GameStateSerializer::DeserializeJson(""), Doc(2));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "DeserializeGameState() No filename specified!"));
}

TEST_F(SaveJsonTest, EachSaveKeepsThePreviousGoodOneAsTheBackup) {
    for (int n = 1; n <= 3; ++n) ASSERT_TRUE(GameStateSerializer::SerializeJson(Doc(n), "cluckwerk"));
    EXPECT_EQ(*GameStateSerializer::DeserializeJson("cluckwerk"), Doc(3));
    // After three saves the main file holds 3 and the backup 2, while 1 is gone. Moving the backup
    // over the main file lets the normal load read it.
    ASSERT_TRUE(Files::Rename(Path("cluckwerk.bak"), Path("cluckwerk")));
    EXPECT_EQ(*GameStateSerializer::DeserializeJson("cluckwerk"), Doc(2));
}

TEST_F(SaveJsonTest, AnUnreadableSaveIsSetAsideAndTheBackupLoads) {
    // A fixed seed gives the same bytes in each run. 96 bytes are six whole blocks, so the size
    // alone does not give them away.
    std::mt19937 rng(7);
    std::vector<uint8_t> random(96);
    for (auto& b : random) b = static_cast<uint8_t>(rng());
    // The cases fail at different points. Doc(11) makes a file of 48 bytes: the first 17 are no
    // whole number of blocks, while cutting off 16 leaves two sound blocks without the padding at
    // the end.
    struct Case {
        const char* what;
        std::function<std::vector<uint8_t>(const std::vector<uint8_t>& good)> bad;
    } cases[] = {
        {"truncated",
         [](const std::vector<uint8_t>& g) { return std::vector<uint8_t>(g.begin(), g.begin() + 17); }},
        {"cut at a block",
         [](const std::vector<uint8_t>& g) { return std::vector<uint8_t>(g.begin(), g.end() - 16); }},
        {"random", [&](const std::vector<uint8_t>&) { return random; }},
        {"empty", [](const std::vector<uint8_t>&) { return std::vector<uint8_t>{}; }},
    };
    for (bool withBackup : {true, false}) {
        for (auto& c : cases) {
            SCOPED_TRACE(Str(c.what, withBackup ? " with a backup" : " without a backup"));
            platform::SetDataDir(Path(Str(c.what, withBackup)));
            std::string main = platform::DataPath("cluckwerk");
            if (withBackup) {
                ASSERT_TRUE(GameStateSerializer::SerializeJson(Doc(10), "cluckwerk"));
            }
            ASSERT_TRUE(GameStateSerializer::SerializeJson(Doc(11), "cluckwerk"));
            auto bad = c.bad(*Files::ReadAll(main));
            // Writes past the serializer, so the damaged bytes replace the main file without any
            // rotation and the backup still holds Doc(10).
            ASSERT_TRUE(Files::WriteAtomic(main, bad));
            if (!withBackup) Files::Delete(main + ".bak");

            log.Clear();
            auto loaded = GameStateSerializer::DeserializeJson("cluckwerk");
            if (withBackup) {
                ASSERT_TRUE(loaded);
                EXPECT_EQ(*loaded, Doc(10));
                EXPECT_TRUE(log.Contains(LogLevel::Warning, "Loaded the previous save"));
            } else {
                EXPECT_FALSE(loaded);  // a new game
            }
            EXPECT_TRUE(
                log.Contains(LogLevel::Error, "cannot be read; it was kept as " + main + ".unreadable-"));
            // After the load the main name is free, even when the backup was used: loading does
            // not copy the backup into its place.
            EXPECT_FALSE(Files::Exists(main));
            std::vector<std::string> aside;
            for (auto& e : std::filesystem::directory_iterator(platform::DataDir()))
                if (e.path().filename().string().rfind("cluckwerk.unreadable-", 0) == 0)
                    aside.push_back(e.path());
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_EQ(*Files::ReadAll(aside[0]), bad);  // kept byte for byte

            // The next save starts a fresh main file and leaves the set-aside file alone.
            ASSERT_TRUE(GameStateSerializer::SerializeJson(Doc(12), "cluckwerk"));
            EXPECT_EQ(*GameStateSerializer::DeserializeJson("cluckwerk"), Doc(12));
            EXPECT_EQ(*Files::ReadAll(aside[0]), bad);
        }
    }
}

TEST_F(SaveJsonTest, AnUnreadableSaveIsNeverOverwrittenNorMadeTheBackup) {
    ASSERT_TRUE(GameStateSerializer::SerializeJson(Doc(1), "cluckwerk"));
    ASSERT_TRUE(GameStateSerializer::SerializeJson(Doc(2), "cluckwerk"));
    // These 17 bytes are no whole number of blocks. Nothing loads the file before the next save,
    // so the save itself has to notice the damage.
    ASSERT_TRUE(Files::WriteAtomic(Path("cluckwerk"), std::string_view("not a cipher text")));
    ASSERT_TRUE(GameStateSerializer::SerializeJson(Doc(3), "cluckwerk"));
    auto aside = NamesStartingWith("cluckwerk.unreadable-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(*Files::ReadText(Path(aside[0])), "not a cipher text");
    EXPECT_EQ(*GameStateSerializer::DeserializeJson("cluckwerk"), Doc(3));
    // The damaged file had replaced Doc(2), and it must not push Doc(1) out of the backup either.
    ASSERT_TRUE(Files::Rename(Path("cluckwerk.bak"), Path("cluckwerk")));
    EXPECT_EQ(*GameStateSerializer::DeserializeJson("cluckwerk"), Doc(1));  // the last good one before
}

TEST_F(SaveJsonTest, ADocumentThatIsNotAnObjectCountsAsUnreadable) {
    // Saving accepts these texts; only loading demands an object. The lengths 5, 16 and 11 differ,
    // so each text gets its own folder.
    for (std::string text : {"[1,2]", "{\"unterminated\":", "\"just text\""}) {
        platform::SetDataDir(Path(Str("case", text.size())));
        ASSERT_TRUE(GameStateSerializer::SerializeJson(text, "cluckwerk"));
        EXPECT_FALSE(GameStateSerializer::DeserializeJson("cluckwerk")) << text;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "does not hold a JSON document"));
    }
}

TEST_F(SaveJsonTest, AFailedWriteIsReportedAndLeavesTheOldSave) {
    ASSERT_TRUE(GameStateSerializer::SerializeJson(Doc(1), "cluckwerk"));
    auto before = *Files::ReadAll(Path("cluckwerk"));

    // Nothing to encipher: refused, nothing written.
    EXPECT_FALSE(GameStateSerializer::SerializeJson("", "cluckwerk"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Error: missing argument \"plainText\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not encipher the game state"));
    EXPECT_EQ(*Files::ReadAll(Path("cluckwerk")), before);

    // A folder where the file should go cannot be replaced.
    std::filesystem::create_directories(Path("blocked/inside"));
    EXPECT_FALSE(GameStateSerializer::SerializeJson(Doc(2), "blocked"));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Your progress can't be saved: a folder is in the way of the save file"));
    EXPECT_TRUE(std::filesystem::is_directory(Path("blocked/inside")));
    // A failure under one name leaves the save under another name loadable.
    EXPECT_EQ(*GameStateSerializer::DeserializeJson("cluckwerk"), Doc(1));
}

}  // namespace
}  // namespace cw
