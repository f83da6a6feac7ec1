/*
 * Checks where the program looks for its art and in which order: beside the installed program,
 * through a pointer file, in the user's data folder, then in the system data folders. Machine lays
 * out a small folder tree, an AssetLookup describes it to FindAssets, and the AssetSearch that
 * comes back holds the chosen folder and the places tried. Since the lookup carries the paths as
 * plain values, the table cases need no changes to the real environment. The last test instead
 * asks for the assets of the running build.
 */
#include "platform/asset_root.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "temp_dir.h"

namespace cw::platform {
namespace {

namespace fs = std::filesystem;

// A machine in a folder: an installed prefix, a source tree with a build tree inside, a home
// and two system data folders. Each case says which of them hold art.
struct Machine {
    test::TempDir root;
    std::string At(const std::string& rel) const { return root / rel; }
    // An empty sprites folder is enough to make a place count as art.
    void Art(const std::string& rel) const { fs::create_directories(At(rel) + "/sprites"); }
    // The text is a path relative to programDir: "../../assets" in src/build/release leads to
    // src/assets. The temporary stream closes at the end of its statement, so the file is complete
    // before the search reads it.
    void Pointer(const std::string& programDir, const std::string& text) const {
        fs::create_directories(At(programDir));
        std::ofstream(At(programDir) + "/" + kAssetsPointerFile) << text;
    }
};

TEST(AssetRoot, LooksInOrderAndTakesTheFirstFolderWithArt) {
    // The installed program lives in prefix/bin, the build tree's in src/build/release (with
    // its pointer file). Folders are relative to the machine unless they start with '!'.
    const std::string installed = "prefix/bin", built = "src/build/release";
    struct Case {
        const char* what;
        std::string program;
        std::vector<std::string> art;  // folders holding sprites/
        std::string xdgHome, xdgDirs;
        std::string expected;  // "" when nothing is found
    };
    const std::vector<Case> cases = {
        {"installed layout first",
         installed,
         {"prefix/share/cluckwerk", "home/.local/share/cluckwerk"},
         "",
         "",
         "prefix/share/cluckwerk"},
        {"build tree through its pointer", built, {"src/assets", "sys/cluckwerk"}, "", "sys", "src/assets"},
        {"source moved away: the home's data",
         built,
         {"home/.local/share/cluckwerk"},
         "",
         "",
         "home/.local/share/cluckwerk"},
        {"XDG_DATA_HOME replaces the home's default",
         installed,
         {"home/.local/share/cluckwerk", "xdg/cluckwerk"},
         "xdg",
         "",
         "xdg/cluckwerk"},
        {"a relative XDG_DATA_HOME is ignored",
         installed,
         {"home/.local/share/cluckwerk"},
         "!relative",
         "",
         "home/.local/share/cluckwerk"},
        {"XDG_DATA_DIRS in order, relative entries skipped",
         installed,
         {"sys/cluckwerk", "sys2/cluckwerk"},
         "",
         "!rel:sys3:sys2/:sys",
         "sys2/cluckwerk"},
        {"a folder with sounds but no sprites/ is not the art", installed, {}, "", "sys3", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        for (auto& a : c.art) m.Art(a);
        // Present in every case as a decoy: in "!rel:sys3:sys2/:sys" the search passes the
        // relative entry and this folder without sprites, then stops at sys2.
        fs::create_directories(m.At("sys3/cluckwerk/sounds"));
        // The line ending must be stripped from the path, or the build tree case would not find
        // src/assets.
        m.Pointer(built, "../../assets\r\n");
        // An empty setting stays empty, a '!' entry loses its mark and stays relative, and the
        // rest move under the machine's root.
        auto place = [&](const std::string& p) {
            return p.empty() ? p : p[0] == '!' ? p.substr(1) : m.At(p);
        };
        std::string dirs;
        // Splits at the colons because each entry needs its own root. The last entry ends at
        // size(), which puts start at size() + 1 and ends the loop.
        for (size_t start = 0; !c.xdgDirs.empty() && start <= c.xdgDirs.size();) {
            size_t end = c.xdgDirs.find(':', start);
            if (end == std::string::npos) end = c.xdgDirs.size();
            dirs += (dirs.empty() ? "" : ":") + place(c.xdgDirs.substr(start, end - start));
            start = end + 1;
        }
        // With no folders given, a place that does not exist stands in, since an empty list would
        // bring in the real system defaults.
        AssetLookup in{m.At(c.program) + "/", "../share/cluckwerk", place(c.xdgHome), m.At("home"),
                       dirs.empty() ? m.At("nowhere") : dirs};
        AssetSearch found = FindAssets(in);
        EXPECT_EQ(found.dir, c.expected.empty() ? "" : m.At(c.expected));
        ASSERT_FALSE(found.tried.empty());
        if (!found.dir.empty()) {
            // The search stops at its first hit, so the chosen folder is the last one tried.
            EXPECT_EQ(found.tried.back(), found.dir);
        }
    }
}

TEST(AssetRoot, NothingFoundNamesEveryPlaceInOrder) {
    Machine m;
    m.Pointer("build", "../src/assets");
    fs::create_directories(m.At("sys/cluckwerk/sounds"));
    // The same system folder is given twice to show that it is listed once.
    AssetLookup in{m.At("build"), "../share/cluckwerk", "", m.At("home"), m.At("sys") + ":" + m.At("sys")};
    AssetSearch found = FindAssets(in);
    EXPECT_EQ(found.dir, "");
    const std::vector<std::string> expected = {m.At("share/cluckwerk"), m.At("src/assets"),
                                               m.At("home/.local/share/cluckwerk"), m.At("sys/cluckwerk")};
    EXPECT_EQ(found.tried, expected);  // each place once, paths tidied
    std::string message = AssetsNotFoundMessage(found);
    for (auto& place : expected) EXPECT_NE(message.find(place), std::string::npos) << message;

    // Without a program folder and XDG settings only the system defaults are left.
    AssetSearch bare = FindAssets(AssetLookup{});
    EXPECT_EQ(bare.tried.front(), "/usr/local/share/cluckwerk");
}

TEST(AssetRoot, TheBuildTreeFindsTheSourceAssets) {
    const AssetSearch& found = ProgramAssets();
    ASSERT_FALSE(found.dir.empty()) << AssetsNotFoundMessage(found);
    // Compares the folders themselves and not their spelling, so a symbolic link passes. It throws
    // on a path that does not exist, hence the check for an empty result first.
    EXPECT_TRUE(fs::equivalent(found.dir, std::string(CW_SOURCE_DIR) + "/assets")) << found.dir;
}

}  // namespace
}  // namespace cw::platform
