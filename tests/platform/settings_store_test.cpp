/*
 * Runs SettingsStore against real files, with a fresh TempDir in each test. Values saved through
 * one store are read back through another built on the same path, so the comparison covers the
 * file's format as well as the memory. LogCapture is created ahead of the call whose message is
 * wanted. The last test uses the shared default store, whose path comes from the data folder, so
 * each change of folder goes with a ResetDefault.
 */
#include "platform/settings_store.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/log.h"
#include "platform/data_dir.h"
#include "platform/files.h"
#include "temp_dir.h"

namespace cw::platform {
namespace {

using test::TempDir;

TEST(SettingsStoreTest, ValuesSurviveASaveAndAReload) {
    TempDir dir;
    std::string path = dir / "settings.json";
    {
        // Lives only in this block, so it is destroyed before the second store opens the path.
        SettingsStore s(path);
        EXPECT_FALSE(s.HasKey("AppSettings"));
        EXPECT_EQ(s.GetString("AppSettings", "none"), "none");
        s.SetString("AppSettings", R"({"sound":true,"music":false})");
        s.SetString("name", "Hühnerhof \"quoted\"\n");
        s.SetString("gone", "x");
        s.DeleteKey("gone");
        ASSERT_TRUE(s.Save());
    }
    SettingsStore again(path);
    EXPECT_EQ(again.GetString("AppSettings"), R"({"sound":true,"music":false})");
    EXPECT_EQ(again.GetString("name"), "Hühnerhof \"quoted\"\n");
    EXPECT_FALSE(again.HasKey("gone"));
}

TEST(SettingsStoreTest, ACorruptFileIsSetAsideAndTheStoreStartsEmpty) {
    // Cut off inside a string, valid JSON with an array instead of an object on top, and bytes
    // that are no JSON.
    for (std::string bad : {"{\"AppSettings\": \"trunc", "[1,2,3]", "\x01\x02garbage"}) {
        TempDir dir;
        std::string path = dir / "settings.json";
        ASSERT_TRUE(Files::WriteAtomic(path, bad));
        LogCapture log;
        SettingsStore s(path);
        EXPECT_FALSE(s.HasKey("AppSettings"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "not readable")) << bad;
        auto names = dir.Names();
        ASSERT_EQ(names.size(), 1u);
        // rfind with position 0 tests for a prefix; the ending of the new name is left open.
        EXPECT_EQ(names[0].rfind("settings.json.unreadable-", 0), 0u);
        EXPECT_EQ(*Files::ReadText(dir / names[0]), bad);  // nothing lost

        s.SetString("k", "v");
        ASSERT_TRUE(s.Save());
        EXPECT_EQ(SettingsStore(path).GetString("k"), "v");
    }
}

TEST(SettingsStoreTest, ValuesThatAreNotTextsAreKeptAsTheirJson) {
    TempDir dir;
    ASSERT_TRUE(Files::WriteAtomic(dir / "s.json", std::string_view(R"({"n":5,"o":{"a":[1]},"t":"x"})")));
    SettingsStore s(dir / "s.json");
    EXPECT_EQ(s.GetString("n"), "5");
    EXPECT_EQ(s.GetString("o"), R"({"a":[1]})");
    EXPECT_EQ(s.GetString("t"), "x");
}

TEST(SettingsStoreTest, AFailedSaveIsReported) {
    TempDir dir;
    // Nobody creates this folder, so the write fails.
    SettingsStore s(dir / "missing-folder/settings.json");
    s.SetString("k", "v");
    LogCapture log;
    EXPECT_FALSE(s.Save());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not save the settings"));
}

TEST(SettingsStoreTest, TheDefaultStoreLivesInTheDataFolder) {
    TempDir dir;
    SetDataDir(dir.path);
    SettingsStore::ResetDefault();
    SettingsStore::Default().SetString("AppSettings", "{}");
    ASSERT_TRUE(SettingsStore::Default().Save());
    EXPECT_EQ(SettingsStore::Default().path(), dir / "settings.json");
    EXPECT_EQ(SettingsStore(dir / "settings.json").GetString("AppSettings"), "{}");

    TempDir other;
    SetDataDir(other.path);
    // Drops the store built for the first folder, so the next Default() takes its path from the
    // new one.
    SettingsStore::ResetDefault();
    EXPECT_FALSE(SettingsStore::Default().HasKey("AppSettings"));
    SettingsStore::ResetDefault();
    SetDataDir("");
}

}  // namespace
}  // namespace cw::platform
