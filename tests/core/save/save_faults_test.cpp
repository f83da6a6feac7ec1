// What happens to the player's farm when the save files or the disk misbehave.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "core/save/game_state_serializer.h"
#include "core/save/save_status.h"
#include "core/state/game_state.h"
#include "core/state/state_check.h"
#include "save_fixture.h"

namespace cw {
namespace {

namespace Files = platform::Files;
using test::SaveFolderTest;

// A farm in progress: 777 coins, a chicken in the first nest.
std::unique_ptr<GameState> Farm(float coins = 777) {
    // The coin amount doubles as a marker: tests give each save its own amount and read it back to
    // tell which file a load took, for example 500 for the backup and 900 for the damaged main
    // file.
    auto s = std::make_unique<GameState>();
    s->firstTimePlaying = false;
    s->startTutorialComplete = true;
    s->forceRecreateRoomsOnce = false;
    s->softMoneyAmount.amount = coins;
    // The next line indexes slot 0 at once, so it relies on a Room being constructed with its
    // slots already filled in.
    s->rooms.push_back(std::make_shared<Room>());
    s->rooms[0]->itemSlots[0]->SetItem(std::make_shared<ChickItem>());
    return s;
}

// A new game: no coins, no rooms yet; what the game saves after a failed load.
std::unique_ptr<GameState> NewGame() {
    // Unlike Farm(), this leaves the tutorial flag, coins and rooms at their defaults.
    auto s = std::make_unique<GameState>();
    s->firstTimePlaying = false;
    return s;
}

// Gives the tests short names for one save, "cluckwerk", and its backup. Save and Load work in the
// current data folder, while Main, Backup and Aside build on the fixture's own Path. Tests that
// switch folders with SetDataDir therefore use platform::DataPath, so that they look where the
// serializer writes.
class SaveFaultTest : public SaveFolderTest {
protected:
    std::string Main() const { return Path("cluckwerk"); }
    std::string Backup() const { return Path("cluckwerk.bak"); }
    bool Save(GameState& s) { return GameStateSerializer::SerializeGameState(&s, "cluckwerk", "1.0"); }
    std::unique_ptr<GameState> Load() { return GameStateSerializer::DeserializeGameState("cluckwerk"); }
    std::vector<uint8_t> Bytes(const std::string& path) {
        // A file that cannot be read gives the same empty vector as an empty file. Tests therefore
        // assert that a set-aside path was found before they compare its bytes.
        return Files::ReadAll(path).value_or(std::vector<uint8_t>{});
    }
    // The one file set aside under `label` ("unreadable", "unloaded"); empty when none or several.
    std::string Aside(const std::string& name, const std::string& label) {
        // The dot and label directly after the name keep the two files apart:
        // "cluckwerk.unreadable-" does not match "cluckwerk.bak.unreadable-". Since two matches
        // also give an empty string, a non-empty result proves that exactly one file was set
        // aside.
        auto names = NamesStartingWith(name + "." + label + "-");
        return names.size() == 1 ? Path(names[0]) : std::string();
    }
    // Makes the files at `paths` unreadable (EACCES), as permissions would: the file, not
    // its name, is locked, so once it was moved away a new file under that name reads
    // again. An unmovable one also refuses renames and links (another user's file in a
    // folder with the sticky bit).
    void Lock(std::vector<std::string> paths, bool movable) {
        // The set lives behind a shared pointer because the hook outlives this call and changes
        // the set later; copies of the hook would still share one list of locked names.
        auto locked = std::make_shared<std::set<std::string>>(paths.begin(), paths.end());
        Files::SetFaultHook([locked, movable](Files::Step step, const std::string& p) {
            // A hook answers with an errno value to make the step fail, or 0 to let it go ahead.
            if (!locked->count(p)) return 0;
            if (step == Files::Step::Read) return EACCES;
            // Reads were refused above, so this refuses every other step on the path as well, not
            // just renames and links.
            if (!movable) return EACCES;
            if (step == Files::Step::Rename || step == Files::Step::Link) locked->erase(p);
            return 0;
        });
    }
};

// Each damaged document is enciphered properly and is valid JSON, so it passes the file checks and
// is refused only when it is turned into a game state. The farm with 500 coins is saved first and
// the damaged one with 900 second, which leaves the good one as the backup. A load that gives 500
// therefore came from the backup.
TEST_F(SaveFaultTest, ASaveThatCannotContinueTheFarmIsSetAsideAndTheBackupLoads) {
    // `damage` edits the JSON of a sound farm, and `why` is the reason expected in the log right
    // after "cannot continue a farm: ". The empty object lacks all the keys, yet its expected
    // reason names "firstTimePlaying", so that flag has to be reported first.
    struct Case {
        const char* what;
        std::function<void(Json&)> damage;
        const char* why;
    } cases[] = {
        {"empty object", [](Json& j) { j = Json::object(); }, "\"firstTimePlaying\" is missing"},
        {"no tutorial flag", [](Json& j) { j.erase("startTutorialComplete"); },
         "\"startTutorialComplete\" is missing"},
        {"no first-time flag", [](Json& j) { j.erase("firstTimePlaying"); },
         "\"firstTimePlaying\" is missing"},
        {"flag as text", [](Json& j) { j["startTutorialComplete"] = "yes"; },
         "\"startTutorialComplete\" is not true or false"},
        {"coins as text", [](Json& j) { j["softMoneyAmount"] = "lots"; },
         "\"softMoneyAmount\" is not an amount"},
        {"no rooms", [](Json& j) { j.erase("rooms"); }, "\"rooms\" is missing"},
        {"rooms not a list", [](Json& j) { j["rooms"] = 3; }, "\"rooms\" is not a list"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A folder for each case keeps set-aside files and backups of earlier cases out of the
        // search below.
        platform::SetDataDir(Path(c.what));
        std::string main = platform::DataPath("cluckwerk");
        auto good = Farm(500);
        ASSERT_TRUE(GameStateSerializer::SerializeGameState(good.get(), "cluckwerk", "1.0"));
        Json bad = *Farm(900);
        c.damage(bad);
        ASSERT_TRUE(
            GameStateSerializer::SerializeJson(bad.dump(), "cluckwerk"));  // the good one becomes the backup
        // Read before the load, because the load moves this file to another name.
        auto badBytes = *Files::ReadAll(main);

        log.Clear();
        auto loaded = GameStateSerializer::DeserializeGameState("cluckwerk");
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->softMoneyAmount.amount, 500);  // the backup's farm
        EXPECT_TRUE(log.Contains(LogLevel::Error, Str("cannot continue a farm: ", c.why)));
        std::string asidePath;
        // The prefix leaves out files set aside from the backup, whose names go on with ".bak"
        // after "cluckwerk".
        for (auto& e : std::filesystem::directory_iterator(platform::DataDir()))
            if (e.path().filename().string().rfind("cluckwerk.unreadable-", 0) == 0) asidePath = e.path();
        ASSERT_FALSE(asidePath.empty());
        EXPECT_EQ(*Files::ReadAll(asidePath), badBytes);

        // Two timed saves later the farm is in both files and the bad one is still kept.
        loaded->softMoneyAmount.amount = 510;
        // The load moved the bad main file away, so this save finds no main file to turn into the
        // backup. It writes 510 as the main file, and the next save writes 520 and makes 510 the
        // backup.
        ASSERT_TRUE(GameStateSerializer::SerializeGameState(loaded.get(), "cluckwerk", "1.0"));
        loaded->softMoneyAmount.amount = 520;
        ASSERT_TRUE(GameStateSerializer::SerializeGameState(loaded.get(), "cluckwerk", "1.0"));
        EXPECT_EQ(GameStateSerializer::DeserializeGameState("cluckwerk")->softMoneyAmount.amount, 520);
        // Renaming the backup over the main file makes the next load read it as the main save,
        // which shows that the backup is complete by itself.
        ASSERT_TRUE(Files::Rename(main + ".bak", main));
        EXPECT_EQ(GameStateSerializer::DeserializeGameState("cluckwerk")->softMoneyAmount.amount, 510);
        EXPECT_EQ(*Files::ReadAll(asidePath), badBytes);
    }
}

TEST_F(SaveFaultTest, ANewGameAfterAFailedLoadNeverTakesThePlaceOfTheSaves) {
    // Both files hold states the game cannot use: a new game starts, and both stay on disk.
    auto farm = Farm();
    ASSERT_TRUE(Save(*farm));
    ASSERT_TRUE(GameStateSerializer::SerializeJson("{}", "cluckwerk"));  // the farm is the backup now
    // This second unusable document pushes "{}" into the backup, so the farm is now in neither
    // file. A document that deciphers and parses still becomes the backup, even though no game can
    // continue from it.
    ASSERT_TRUE(GameStateSerializer::SerializeJson(R"({"firstTimePlaying":false})", "cluckwerk"));
    // Both files are moved by the load, so their bytes have to be taken first.
    auto mainBytes = Bytes(Main()), backupBytes = Bytes(Backup());
    EXPECT_FALSE(Load());
    ASSERT_FALSE(Aside("cluckwerk", "unreadable").empty());
    ASSERT_FALSE(Aside("cluckwerk.bak", "unreadable").empty());
    EXPECT_EQ(Bytes(Aside("cluckwerk", "unreadable")), mainBytes);
    EXPECT_EQ(Bytes(Aside("cluckwerk.bak", "unreadable")), backupBytes);

    auto fresh = NewGame();
    // Three saves run through the whole rotation: the first creates the main file, the second
    // turns it into a backup, and the third replaces a backup that already exists. The set-aside
    // files must survive each of these.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Save(*fresh)) << i;
    EXPECT_EQ(Bytes(Aside("cluckwerk", "unreadable")), mainBytes);
    EXPECT_EQ(Bytes(Aside("cluckwerk.bak", "unreadable")), backupBytes);
}

// The backup holds a sound farm of 300 coins but is refused during the one load that needs it. The
// player then starts anew, and the normal rotation of later saves would replace that farm unless
// the game remembers that it never got to load it.
TEST_F(SaveFaultTest, AGoodBackupThatCouldNotBeOpenedAtStartIsKeptNotReplaced) {
    auto farm = Farm(300);
    ASSERT_TRUE(Save(*farm));
    ASSERT_TRUE(GameStateSerializer::SerializeJson("{}", "cluckwerk"));
    auto backupBytes = Bytes(Backup());
    Lock({Backup()}, true);  // for this start only (a passing fault: busy disk, permissions fixed later)
    EXPECT_FALSE(Load());
    // From here the backup can be read again, which is why it is expected under "unloaded" rather
    // than "unreadable": nothing is wrong with its contents.
    Files::SetFaultHook({});

    auto fresh = NewGame();
    ASSERT_TRUE(Save(*fresh));
    // The second save is the critical one, since it turns the first new save into the backup. The
    // old backup must have left that name by then.
    ASSERT_TRUE(Save(*fresh));
    std::string kept = Aside("cluckwerk.bak", "unloaded");
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(Bytes(kept), backupBytes);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "which the game could not load at start"));
}

TEST_F(SaveFaultTest, AnUnreadableSaveIsSetAsideBeforeAnythingIsWrittenInItsPlace) {
    // Only the save is unreadable: the backup loads, and the first save moves the
    // unreadable file aside instead of renaming over it. The backup stays the one loaded.
    auto first = Farm(100), second = Farm(200);
    ASSERT_TRUE(Save(*first));
    ASSERT_TRUE(Save(*second));
    // At this point the main file holds 200 coins and the backup 100.
    auto mainBytes = Bytes(Main()), backupBytes = Bytes(Backup());
    Lock({Main()}, true);
    auto loaded = Load();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->softMoneyAmount.amount, 100);
    loaded->softMoneyAmount.amount = 150;
    // The old main file cannot be checked, so it must not become the backup. Afterwards 150 is in
    // the main file, 100 is still in the backup, and the file with 200 lies set aside.
    ASSERT_TRUE(Save(*loaded));
    Files::SetFaultHook({});
    std::string aside = Aside("cluckwerk", "unreadable");
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(Bytes(aside), mainBytes);
    EXPECT_EQ(Bytes(Backup()), backupBytes);
    EXPECT_EQ(Load()->softMoneyAmount.amount, 150);

    // Both unreadable: a new game starts; its saves move both files aside first.
    platform::SetDataDir(Path("both"));
    ASSERT_TRUE(Save(*first));
    ASSERT_TRUE(Save(*second));
    mainBytes = Bytes(platform::DataPath("cluckwerk"));
    backupBytes = Bytes(platform::DataPath("cluckwerk.bak"));
    Lock({platform::DataPath("cluckwerk"), platform::DataPath("cluckwerk.bak")}, true);
    EXPECT_FALSE(Load());
    auto fresh = NewGame();
    ASSERT_TRUE(Save(*fresh));
    // One save replaces only the main file; the second also needs the backup's name, so both
    // locked files are put to the test.
    ASSERT_TRUE(Save(*fresh));
    Files::SetFaultHook({});
    std::vector<std::vector<uint8_t>> kept;
    for (auto& e : std::filesystem::directory_iterator(platform::DataDir()))
        if (e.path().filename().string().find(".unreadable-") != std::string::npos)
            kept.push_back(Bytes(e.path()));
    ASSERT_EQ(kept.size(), 2u);
    // A directory iterator gives its entries in no fixed order, so either pairing is accepted.
    EXPECT_TRUE((kept[0] == mainBytes && kept[1] == backupBytes) ||
                (kept[1] == mainBytes && kept[0] == backupBytes));
}

// With reads and renames both refused, the save can neither check the old file nor get it out of
// the way. Failing is the only outcome that keeps the 200 coins in the main file, even though the
// backup loaded well.
TEST_F(SaveFaultTest, AnUnreadableSaveThatCannotBeMovedIsLeftAndTheSaveFails) {
    auto farm = Farm(100);
    ASSERT_TRUE(Save(*farm));
    ASSERT_TRUE(Save(*Farm(200)));
    auto mainBytes = Bytes(Main());
    Lock({Main()}, false);
    auto loaded = Load();
    ASSERT_TRUE(loaded);  // the backup
    EXPECT_FALSE(Save(*loaded));
    Files::SetFaultHook({});
    EXPECT_EQ(Bytes(Main()), mainBytes);
    // Checked with ASSERT because the next line dereferences the optional.
    ASSERT_TRUE(SaveStatus::CurrentFailure());
    EXPECT_EQ(SaveStatus::CurrentFailure()->reason,
              "the old save cannot be moved out of the way (Permission denied)");
}

TEST_F(SaveFaultTest, RealPermissionsAreHandledLikeTheSeam) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root; the seam tests cover this";
    auto farm = Farm(100);
    ASSERT_TRUE(Save(*farm));
    ASSERT_TRUE(Save(*Farm(200)));
    auto mainBytes = Bytes(Main());
    // Mode 0 stops the owner from reading the file but not from renaming it, since a rename needs
    // write permission on the folder. This is the movable case of Lock.
    ASSERT_EQ(chmod(Main().c_str(), 0), 0);
    auto loaded = Load();
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(Save(*loaded));
    std::string aside = Aside("cluckwerk", "unreadable");
    ASSERT_FALSE(aside.empty());
    // The file keeps its mode when it is renamed, so the test has to make it readable again before
    // comparing.
    ASSERT_EQ(chmod(aside.c_str(), 0600), 0);
    EXPECT_EQ(Bytes(aside), mainBytes);

    // A read-only folder: every save fails, the files stay.
    ASSERT_EQ(chmod(dir.path.c_str(), 0500), 0);
    EXPECT_FALSE(Save(*loaded));
    // Restored before the ASSERT below, which would leave the test at once and keep the folder
    // locked when it has to be cleaned up.
    ASSERT_EQ(chmod(dir.path.c_str(), 0700), 0);
    ASSERT_TRUE(SaveStatus::CurrentFailure());
    EXPECT_EQ(SaveStatus::CurrentFailure()->reason, "Permission denied");
}

// Timed saves go on while the disk is broken, so the player must hear of a failure once when it
// starts and once when it ends, not at each attempt. The attempts themselves are still counted.
TEST_F(SaveFaultTest, SavesThatKeepFailingAreReportedOnceWithTheirReason) {
    struct Case {
        const char* what;
        std::function<void(SaveFaultTest&)> breakIt;
        const char* reason;
    } cases[] = {
        {"disk full",
         [](SaveFaultTest&) {
             // Only the Write step fails; reading the old save still works, so the failure comes
             // from writing the new one.
             Files::SetFaultHook(
                 [](Files::Step s, const std::string&) { return s == Files::Step::Write ? ENOSPC : 0; });
         },
         "No space left on device"},
        {"read-only folder",
         [](SaveFaultTest&) {
             Files::SetFaultHook(
                 [](Files::Step s, const std::string&) { return s == Files::Step::Write ? EROFS : 0; });
         },
         "Read-only file system"},
        {"folder in the way",
         [](SaveFaultTest&) {
             // Both files go first, because a folder cannot be created under a name a file holds.
             // The backup may not exist after a single save; remove() then just returns false.
             std::filesystem::remove(platform::DataPath("cluckwerk"));
             std::filesystem::remove(platform::DataPath("cluckwerk.bak"));
             std::filesystem::create_directories(platform::DataPath("cluckwerk/inside"));
         },
         "a folder is in the way of the save file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform::SetDataDir(Path(c.what));
        // The status is shared by the whole process, so failures counted in an earlier case would
        // spoil the count of five below.
        SaveStatus::Reset();
        // Records what listeners are told, in order: a Failure when saving starts to fail and an
        // empty optional when it works again.
        auto told = std::make_shared<std::vector<std::optional<SaveStatus::Failure>>>();
        int id = SaveStatus::AddListener(
            [told](const std::optional<SaveStatus::Failure>& f) { told->push_back(f); });
        // Removes the listener when the scope ends, also when an ASSERT returns early, so that it
        // does not stay registered for later cases and tests.
        struct Unlisten {
            int id;
            ~Unlisten() { SaveStatus::RemoveListener(id); }
        } unlisten{id};
        auto farm = Farm(100);
        ASSERT_TRUE(Save(*farm));
        auto before = Bytes(platform::DataPath("cluckwerk"));
        c.breakIt(*this);
        log.Clear();
        for (int i = 0; i < 5; ++i) {
            // Each attempt carries a new amount, from 101 to 105, as it would in a running game.
            farm->softMoneyAmount.amount += 1;
            EXPECT_FALSE(Save(*farm));
        }
        EXPECT_EQ(log.Count("Your progress can't be saved: "), 1);
        ASSERT_EQ(told->size(), 1u);
        ASSERT_TRUE((*told)[0]);
        EXPECT_EQ((*told)[0]->reason, c.reason);
        EXPECT_EQ(SaveStatus::FailedAttempts(), 5u);
        // In the folder case there is no old file left to compare.
        if (!Files::IsFolder(platform::DataPath("cluckwerk"))) {
            EXPECT_EQ(Bytes(platform::DataPath("cluckwerk")), before);
        }

        // Fixed (space freed, folder writable, folder removed): the next save works and
        // the failure ends.
        Files::SetFaultHook({});
        if (Files::IsFolder(platform::DataPath("cluckwerk")))
            std::filesystem::remove_all(platform::DataPath("cluckwerk"));
        EXPECT_TRUE(Save(*farm));
        EXPECT_FALSE(SaveStatus::CurrentFailure());
        // The two entries are the one failure and its end; the five failed attempts added nothing
        // in between.
        ASSERT_EQ(told->size(), 2u);
        EXPECT_FALSE((*told)[1]);
    }
}

// Values are corrected in two ways. Some that fit their type but are too large are cut to the
// limit: upgrade level 2147483647 becomes 800. Others fall back to a default: level 1e12, which
// does not fit an int, becomes 1. Fitting the type does not guarantee a cut, as stress 7 becomes
// 0, not 1.
TEST_F(SaveFaultTest, NumbersOutOfRangeAreBroughtIntoRangeAndSaveBackTheSame) {
    // `put` plants one bad value in the JSON of a sound farm, and `fine` checks the field it
    // should turn into. In the calendar case the two constants join to 0x7FFFFFFFFFFFFFFF, the
    // largest signed 64-bit number.
    struct Case {
        const char* what;
        std::function<void(Json&)> put;
        std::function<bool(const GameState&)> fine;
    } cases[] = {
        {"int from 1e300", [](Json& j) { j["wheelSpinsLeft"] = 1e300; },
         [](const GameState& s) { return s.wheelSpinsLeft == 2; }},
        {"upgrade level at int max",
         [](Json& j) { j["rooms"][0]["itemSlots"][0]["upgradeLevel"] = 2147483647; },
         [](const GameState& s) { return s.rooms[0]->itemSlots[0]->upgradeLevel == 800; }},
        {"upgrade level 1e12", [](Json& j) { j["rooms"][0]["itemSlots"][0]["upgradeLevel"] = 1e12; },
         [](const GameState& s) { return s.rooms[0]->itemSlots[0]->upgradeLevel == 1; }},
        {"negative star level", [](Json& j) { j["rooms"][0]["itemSlots"][0]["starLevel"] = -4; },
         [](const GameState& s) { return s.rooms[0]->itemSlots[0]->starLevel == 0; }},
        {"tap time at int64 min",
         [](Json& j) { j["rooms"][0]["itemSlots"][0]["_item"]["state"]["_lastTapTime"] = INT64_MIN; },
         [](const GameState& s) { return s.rooms[0]->itemSlots[0]->_item->state._lastTapTime == 0; }},
        {"play time 1e30", [](Json& j) { j["statistics"]["_lifetimePlayTime"] = 1e30; },
         [](const GameState& s) { return s.statistics._lifetimePlayTime == 0; }},
        {"play time beyond a century", [](Json& j) { j["statistics"]["_lifetimePlayTime"] = INT64_MAX; },
         [](const GameState& s) { return s.statistics._lifetimePlayTime == StateCheck::kMaxDurationTicks; }},
        {"offline cooldown 3e38", [](Json& j) { j["cheatPrevention"]["offlineEarningsCooldownLeft"] = 3e38; },
         [](const GameState& s) { return s.cheatPrevention.offlineEarningsCooldownLeft == 0; }},
        {"coins 1e39", [](Json& j) { j["softMoneyAmount"]["amount"] = 1e39; },
         [](const GameState& s) { return s.softMoneyAmount.amount == 0; }},
        {"negative gems", [](Json& j) { j["hardMoneyAmount"]["amount"] = -5; },
         [](const GameState& s) { return s.hardMoneyAmount.amount == 0; }},
        {"taps at int max", [](Json& j) { j["statistics"]["lifetimeTaps"] = 2147483647; },
         [](const GameState& s) { return s.statistics.lifetimeTaps == StateCheck::kMaxCounter; }},
        {"stress above one",
         [](Json& j) { j["rooms"][0]["itemSlots"][0]["_item"]["state"]["stressProgress"] = 7; },
         [](const GameState& s) { return s.rooms[0]->itemSlots[0]->_item->state.stressProgress == 0; }},
        {"enum from 1e20", [](Json& j) { j["rooms"][0]["roomType"] = 1e20; },
         [](const GameState& s) { return s.rooms[0]->roomType == Room::RoomType::BARN; }},
        {"date beyond the calendar",
         [](Json& j) { j["_lastPauseTime"] = 0x4000000000000000LL | 0x3FFFFFFFFFFFFFFFLL; },
         [](const GameState& s) { return s._lastPauseTime == 0; }},
        {"a short gift week",
         [](Json& j) {
             // One entry where the game expects seven. The list must be filled up to seven without
             // losing the first day, which is true.
             j["taskSaveData"] = {{"dailyGiftDays", {true}}};
         },
         [](const GameState& s) {
             return s.taskSaveData->dailyGiftDays.size() == 7 && s.taskSaveData->dailyGiftDays[0];
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Json j = *Farm(321);
        c.put(j);
        ASSERT_TRUE(GameStateSerializer::SerializeJson(j.dump(), "cluckwerk"));
        log.Clear();
        auto loaded = Load();
        ASSERT_TRUE(loaded);
        EXPECT_TRUE(c.fine(*loaded)) << Json(*loaded).dump();
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "out of range"));
        // This case overwrites the coins themselves, so 321 cannot survive there.
        if (std::string(c.what) != "coins 1e39")
            EXPECT_EQ(loaded->softMoneyAmount.amount, 321);  // the rest stays
        // The state saves and loads back to itself, without further changes.
        ASSERT_TRUE(Save(*loaded));
        log.Clear();
        auto again = Load();
        ASSERT_TRUE(again);
        EXPECT_EQ(Json(*again), Json(*loaded));
        EXPECT_FALSE(log.Contains("out of range"));
    }
}

}  // namespace
}  // namespace cw
