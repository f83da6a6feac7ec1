// The game program itself: a second copy on a data folder in use stops before touching it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/data_lock.h"
#include "session/session_fixture.h"

namespace cw::test {
namespace {

struct Result {
    int status = -1;
    std::string output;  // standard error and output
};

Result RunGame(const std::string& args) {
    Result r;
    const std::string cmd = std::string(CW_BINARY_DIR) + "/cluckwerk " + args + " 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 512> buf{};
    while (size_t n = std::fread(buf.data(), 1, buf.size(), p)) r.output.append(buf.data(), n);
    const int st = ::pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

TEST(SecondCopy, SaysTheFolderIsInUseAndExitsWithStatusOne) {
    TempDataDir dir;
    const std::string folder = dir.path().string();
    // A first copy plays a little and saves.
    Result first = RunGame("--headless --seconds 2 --data-dir " + folder);
    ASSERT_EQ(first.status, 0) << first.output;
    const std::string save = ReadAll(dir.path() / "cluckwerk");
    ASSERT_FALSE(save.empty());

    // While it is running (this test holds its lock), a second copy stops.
    {
        platform::DataDirLock running = platform::DataDirLock::Acquire(folder);
        ASSERT_TRUE(running.held());
        Result second = RunGame("--headless --seconds 2 --data-dir " + folder);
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
