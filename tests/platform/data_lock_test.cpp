// One copy of the game per data folder.
#include "platform/data_lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "temp_dir.h"

namespace cw::test {
namespace {

using platform::DataDirLock;

TEST(DataDirLock, OneHolderAtATimeAndTheSecondIsToldWho) {
    TempDir dir;
    {
        DataDirLock first = DataDirLock::Acquire(dir.path);
        ASSERT_TRUE(first.held()) << first.message();
        // Each acquisition opens the file anew, so a second one conflicts even here.
        DataDirLock second = DataDirLock::Acquire(dir.path);
        EXPECT_FALSE(second.held());
        EXPECT_TRUE(second.heldByAnother());
        EXPECT_NE(second.message().find("already using the data folder " + dir.path), std::string::npos);
        EXPECT_NE(second.message().find("process " + std::to_string(::getpid())), std::string::npos);
        // Moving the lock keeps it held.
        DataDirLock moved = std::move(first);
        EXPECT_TRUE(moved.held());
        EXPECT_FALSE(DataDirLock::Acquire(dir.path).held());
    }
    // Gone with its holder: the next copy may start.
    EXPECT_TRUE(DataDirLock::Acquire(dir.path).held());
}

TEST(DataDirLock, AFolderThatCannotHoldTheLockFileIsReportedAsSuch) {
    TempDir dir;
    const std::string missing = dir / "no/such/folder";
    DataDirLock lock = DataDirLock::Acquire(missing);
    EXPECT_FALSE(lock.held());
    EXPECT_FALSE(lock.heldByAnother());
    EXPECT_NE(lock.message().find("cannot be locked"), std::string::npos);
}

}  // namespace
}  // namespace cw::test
