/*
 * Exercises whole-file reads and writes on a real file system, and the choice of the data folder.
 * Writes go to a path through a temporary file, so the tests look at what is left in the folder as
 * well as at the target's contents. Missing files come back as empty optionals, and failed
 * operations as false. The data folder depends on a process-wide setting and on environment
 * variables, so its fixture saves and restores both.
 */
#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "engine/log.h"
#include "platform/data_dir.h"
#include "temp_dir.h"

namespace cw::platform {
namespace {

using test::TempDir;

TEST(FilesTest, WriteAtomicCreatesAndReplacesWholeFiles) {
    TempDir dir;
    std::string path = dir / "save";
    EXPECT_FALSE(Files::Exists(path));
    EXPECT_FALSE(Files::ReadAll(path).has_value());

    ASSERT_TRUE(Files::WriteAtomic(path, std::string_view("first version, rather long")));
    EXPECT_EQ(*Files::ReadText(path), "first version, rather long");
    // Zero bytes in the middle and at the end show that length is kept, not cut at a terminator.
    // The data is also shorter than the first version, so leftover old bytes would show.
    std::vector<uint8_t> bytes = {0, 1, 2, 255, 0};
    ASSERT_TRUE(Files::WriteAtomic(path, bytes));
    EXPECT_EQ(*Files::ReadAll(path), bytes);
    // An empty file is still a file: it reads as an empty string, unlike the missing file above,
    // which gives no value.
    ASSERT_TRUE(Files::WriteAtomic(path, std::string_view("")));
    EXPECT_EQ(*Files::ReadText(path), "");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"save"});  // no temporary file left

    EXPECT_TRUE(Files::Rename(path, dir / "other"));
    EXPECT_FALSE(Files::Exists(path));
    EXPECT_TRUE(Files::Delete(dir / "other"));
    // Deleting reports whether there was something to delete, so the second call returns false.
    EXPECT_FALSE(Files::Delete(dir / "other"));
    EXPECT_FALSE(Files::Rename(dir / "missing", dir / "x"));
}

TEST(FilesTest, AFailedWriteReportsWhyAndLeavesTheOldTargetAlone) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(Files::WriteAtomic(dir / "no-such-folder/save", std::string_view("x"), &error));
    EXPECT_NE(error.find("no-such-folder"), std::string::npos) << error;

    // A folder in the way of the target cannot be replaced by a file.
    std::filesystem::create_directory(dir / "save");
    // The inner folder is a witness: if the failed write had cleared the target, it would be gone.
    std::filesystem::create_directory(dir / "save/inside");
    // Emptied so that the message from the first failure cannot satisfy the next check.
    error.clear();
    EXPECT_FALSE(Files::WriteAtomic(dir / "save", std::string_view("x"), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(std::filesystem::is_directory(dir / "save/inside"));
    // The failed write must also remove its own temporary file, leaving one name in the folder.
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"save"});
}

TEST(FilesTest, TemporaryFilesOfDeadWritersAreCleanedUp) {
    TempDir dir;
    pid_t child = fork();
    // _exit ends the child at once, without running the exit handlers and stream flushes it
    // inherited from the test process.
    if (child == 0) _exit(0);
    // Until it is waited for, an ended child keeps its pid as a zombie and would still look alive.
    waitpid(child, nullptr, 0);  // its pid is now free
    // Temporary names are the target, ".tmp-", the writer's pid and a number. The three files
    // differ in one point each: dead writer, living writer, and dead writer but another target.
    std::string dead = dir / Str("save.tmp-", child, "-3");
    std::string alive = dir / "save.tmp-1-0";  // pid 1 always runs
    std::string unrelated = dir / "other.tmp-" + std::to_string(child) + "-0";
    for (auto& p : {dead, alive, unrelated}) ASSERT_TRUE(Files::WriteAtomic(p, std::string_view("partial")));

    // Writing the target is what triggers the cleaning; only leftovers of this same target with a
    // dead writer may go.
    ASSERT_TRUE(Files::WriteAtomic(dir / "save", std::string_view("whole")));
    EXPECT_FALSE(Files::Exists(dead));
    EXPECT_TRUE(Files::Exists(alive));
    EXPECT_TRUE(Files::Exists(unrelated));
}

TEST(FilesTest, SetAsideKeepsEveryUnreadableFileUnderItsOwnName) {
    TempDir dir;
    std::string path = dir / "cluckwerk";
    ASSERT_TRUE(Files::WriteAtomic(path, std::string_view("first")));
    // Setting aside moves the file away and returns its new path. The same path is then filled and
    // moved again, so a fixed name would overwrite the first copy.
    auto a = Files::SetAside(path);
    ASSERT_TRUE(Files::WriteAtomic(path, std::string_view("second")));
    auto b = Files::SetAside(path);
    ASSERT_TRUE(a && b);
    EXPECT_NE(*a, *b);
    // rfind with start 0 matches only at the beginning, so this is a "starts with" test.
    EXPECT_EQ(a->rfind(path + ".unreadable-", 0), 0u) << *a;
    EXPECT_EQ(*Files::ReadText(*a), "first");
    EXPECT_EQ(*Files::ReadText(*b), "second");
    EXPECT_FALSE(Files::Exists(path));
    // With nothing left at the path, no name is returned.
    EXPECT_FALSE(Files::SetAside(path).has_value());
}

// Records the two environment variables before each test and puts them back after it, since both
// are shared by the whole process.
class DataDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"XDG_DATA_HOME", "HOME"})
            if (const char* v = std::getenv(name)) saved_[name] = v;
    }
    void TearDown() override {
        for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
            auto it = saved_.find(name);
            // Absence from the map means the variable was not set before, so it is removed instead
            // of being left empty.
            if (it == saved_.end())
                unsetenv(name);
            else
                setenv(name, it->second.c_str(), 1);
        }
        // Drops the folder in use, so a later test does not inherit a path from this one.
        SetDataDir("");
    }
    std::map<std::string, std::string> saved_;
    TempDir dir;
};

TEST_F(DataDirTest, TheFlagWinsAndTheFolderIsCreated) {
    // Neither "a" nor "b" exists yet, so the whole chain must be created. The trailing slash is
    // dropped, which keeps joined paths free of "//".
    SetDataDir(dir / "a/b/");
    EXPECT_EQ(DataDir(), dir / "a/b");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "a/b"));
    EXPECT_EQ(DataPath("cluckwerk"), dir / "a/b/cluckwerk");
}

TEST_F(DataDirTest, DefaultsFollowTheXdgRules) {
    // An empty folder clears the override, so the next DataDir() call chooses from the environment
    // set below.
    SetDataDir("");
    setenv("HOME", (dir / "home").c_str(), 1);
    setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);
    EXPECT_EQ(DataDir(), dir / "xdg/cluckwerk");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "xdg/cluckwerk"));

    SetDataDir("");                          // forget the folder in use
    setenv("XDG_DATA_HOME", "relative", 1);  // not absolute: ignored
    EXPECT_EQ(DataDir(), dir / "home/.local/share/cluckwerk");
    // An unset variable leads to the same place under HOME as the relative one did.
    unsetenv("XDG_DATA_HOME");
    SetDataDir("");
    EXPECT_EQ(DataPath("settings.json"), dir / "home/.local/share/cluckwerk/settings.json");
}

}  // namespace
}  // namespace cw::platform
