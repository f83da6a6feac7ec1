// Without a display the game says so and how to play, instead of running where nobody sees.
#include <gtest/gtest.h>

#include "run_program.h"
#include "session/session_fixture.h"

namespace cw::test {
namespace {

// Unsets the display variables for the child process only, so the test gives the same result on a
// desktop. The trailing space lets a command follow directly.
const std::string kNoDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ";

TEST(NoDisplay, PlayScriptAndGameSayHowToPlay) {
    ProgramResult script = RunProgram(kNoDisplay + "bash " + CW_SOURCE_DIR + "/scripts/play.sh");
    EXPECT_EQ(script.status, 1);
    EXPECT_NE(script.output.find("There is no display here"), std::string::npos) << script.output;
    EXPECT_NE(script.output.find("xvfb-run -a"), std::string::npos);
    EXPECT_NE(script.output.find("--headless --seconds 600 --autoplay"), std::string::npos);

    // The game is started without --headless, so it has to try to open a window; --seconds 5
    // limits the run if one does open.
    TempDataDir dir;
    ProgramResult game =
        RunProgram(kNoDisplay + CW_BINARY_DIR + "/cluckwerk --seconds 5 --data-dir " + dir.path().string());
    EXPECT_EQ(game.status, 1);
    EXPECT_NE(game.output.find("No display to open the window on"), std::string::npos) << game.output;
    EXPECT_NE(game.output.find("xvfb-run -a"), std::string::npos);
}

}  // namespace
}  // namespace cw::test
