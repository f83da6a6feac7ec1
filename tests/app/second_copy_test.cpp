// The game program itself: a second copy on a data folder in use stops before touching it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/data_lock.h"
#include "run_program.h"
#include "session/session_fixture.h"

namespace cw::test {
namespace {

std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

TEST(SecondCopy, SaysTheFolderIsInUseAndExitsWithStatusOne) {
    TempDataDir dir;
    const std::string folder = dir.path().string();
    // A first copy plays a little and saves.
    ProgramResult first = RunGame("--headless --seconds 2 --data-dir " + folder);
    ASSERT_EQ(first.status, 0) << first.output;
    const std::string save = ReadAll(dir.path() / "cluckwerk");
    ASSERT_FALSE(save.empty());

    // While it is running (this test holds its lock), a second copy stops.
    {
        platform::DataDirLock running = platform::DataDirLock::Acquire(folder);
        ASSERT_TRUE(running.held());
        ProgramResult second = RunGame("--headless --seconds 2 --data-dir " + folder);
        EXPECT_EQ(second.status, 1);
        EXPECT_NE(second.output.find("already using the data folder " + folder), std::string::npos)
            << second.output;
        EXPECT_EQ(ReadAll(dir.path() / "cluckwerk"), save);  // the save is left alone
    }
    // Once the first copy has gone, the game starts again.
    EXPECT_EQ(RunGame("--headless --seconds 1 --data-dir " + folder).status, 0);
}

}  // namespace
}  // namespace cw::test
