/*
 * Saves GameState objects into a test folder and loads them back, covering round trips, incomplete
 * JSON, unusable input and deletion. Saving stamps the given version into the state and writes it
 * under a name; loading returns a state, or null when no usable save exists. The fixture supplies
 * the folder, its paths and the captured log.
 */
#include "core/save/game_state_serializer.h"

#include <gtest/gtest.h>

#include "core/state/game_state.h"
#include "save_fixture.h"

namespace cw {
namespace {

namespace Files = platform::Files;
using GameStateSaveTest = test::SaveFolderTest;

TEST_F(GameStateSaveTest, AStateComesBackWithTheVersionThatSavedIt) {
    GameState state;
    state.firstTimePlaying = false;
    state.softMoneyAmount.amount = 1234.5f;
    state.wheelSpinsLeft = 7;
    // This lies above 2^53 with low bits set, so it would change if the JSON path ever turned it
    // into a double.
    state._lastPauseTime = 0x4000000000000123;
    ASSERT_TRUE(GameStateSerializer::SerializeGameState(&state, "cluckwerk", "2.3.1"));
    EXPECT_EQ(state.gameVersion, "2.3.1");

    auto loaded = GameStateSerializer::DeserializeGameState("cluckwerk");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->gameVersion, "2.3.1");
    // Comparing the JSON forms covers every serialized field without listing them.
    EXPECT_EQ(Json(*loaded), Json(state));
    EXPECT_EQ(*GameStateSerializer::DeserializeJson("cluckwerk"), Json(state).dump());  // compact

    // The same state saved twice gives the same bytes.
    ASSERT_TRUE(GameStateSerializer::SerializeGameState(&state, "again", "2.3.1"));
    // Equal bytes mean that neither the file name nor anything varying between saves, such as the
    // time, goes into the content.
    EXPECT_EQ(*Files::ReadAll(Path("again")), *Files::ReadAll(Path("cluckwerk")));
}

TEST_F(GameStateSaveTest, MissingKeysKeepTheirDefaultsAndUnknownOnesAreIgnored) {
    GameState saved;
    saved.firstTimePlaying = false;
    saved.startTutorialComplete = true;
    saved.softMoneyAmount.amount = 640;
    // Both values differ from the defaults and their keys are erased below, so finding true and 2
    // after loading proves that the defaults filled the gaps.
    saved.forceRecreateRoomsOnce = false;
    saved.wheelSpinsLeft = 0;
    Json j = saved;
    j.erase("forceRecreateRoomsOnce");
    j.erase("wheelSpinsLeft");
    j["someday"] = 1;
    ASSERT_TRUE(GameStateSerializer::SerializeJson(j.dump(), "cluckwerk"));
    auto loaded = GameStateSerializer::DeserializeGameState("cluckwerk");
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(loaded->firstTimePlaying);
    EXPECT_TRUE(loaded->forceRecreateRoomsOnce);
    EXPECT_EQ(loaded->wheelSpinsLeft, 2);
    EXPECT_EQ(loaded->softMoneyAmount.amount, 640);
}

TEST_F(GameStateSaveTest, BadInputGivesANewGameAndKeepsTheOldFile) {
    EXPECT_FALSE(GameStateSerializer::SerializeGameState(nullptr, "cluckwerk", "1"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ERROR GameStateSerializer given GameState is null"));
    EXPECT_FALSE(Files::Exists(Path("cluckwerk")));
    EXPECT_EQ(GameStateSerializer::DeserializeGameState("cluckwerk"), nullptr);

    ASSERT_TRUE(Files::WriteAtomic(Path("cluckwerk"), std::vector<uint8_t>(17, 0x42)));
    EXPECT_EQ(GameStateSerializer::DeserializeGameState("cluckwerk"), nullptr);
    // The rejected file survives under a new name, exactly once, so its bytes can still be
    // examined.
    EXPECT_EQ(NamesStartingWith("cluckwerk.unreadable-").size(), 1u);
}

TEST_F(GameStateSaveTest, DeletingRemovesTheSaveAndItsBackup) {
    GameState state;
    ASSERT_TRUE(GameStateSerializer::SerializeGameState(&state, "", "1"));
    state.wheelSpinsLeft = 0;
    // An empty name is saved as "undefined". The second save is needed because it turns the first
    // into the .bak file, giving the deletion two files to remove.
    ASSERT_TRUE(GameStateSerializer::SerializeGameState(&state, "", "1"));
    EXPECT_TRUE(Files::Exists(Path("undefined.bak")));
    // Deleting with an empty name logs an error yet still goes ahead on the "undefined" files.
    GameStateSerializer::DeleteSerializedState("");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "DeleteSerializedState() No filename specified!"));
    EXPECT_TRUE(dir.Names().empty());
    EXPECT_EQ(GameStateSerializer::DeserializeGameState(""), nullptr);
    GameStateSerializer::DeleteSerializedState("");  // nothing there: nothing happens
}

}  // namespace
}  // namespace cw
