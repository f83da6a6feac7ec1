#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "core/save/game_state_serializer.h"
#include "save_fixture.h"

namespace cw {
namespace {

using test::SaveFolderTest;

// Documents of very different sizes, so that kills land inside long writes too.
std::string Document(long long n) {
    static const size_t sizes[] = {10, 4000, 60000};
    return nlohmann::json{{"n", n}, {"filler", std::string(sizes[n % 3], 'x')}}.dump();
}

long long NumberIn(const std::string& json) {
    return nlohmann::json::parse(json).at("n").get<long long>();
}

// Saves documents first, first+1, ... for ever, reporting each finished save on `fd`.
[[noreturn]] void SaveForever(long long first, int fd) {
    Log::SetStderr(false);
    for (long long n = first;; ++n) {
        if (!GameStateSerializer::SerializeJson(Document(n), "cluckwerk")) _exit(3);
        if (write(fd, &n, sizeof n) != sizeof n) _exit(4);
    }
}

using SaveDurabilityTest = SaveFolderTest;

TEST_F(SaveDurabilityTest, KillingTheGameMidSaveNeverCostsMoreThanTheSaveInFlight) {
    std::mt19937 rng(20260401);
    long long onDisk = -1;  // none yet
    for (int round = 0; round < 50; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        long long first = (round + 1) * 1'000'000LL;
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            SaveForever(first, fds[1]);
        }
        close(fds[1]);
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(200, 60000)(rng)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process stopped by itself, status " << status;

        long long finished = -1, n;
        while (read(fds[0], &n, sizeof n) == sizeof n) finished = n;
        close(fds[0]);

        auto json = GameStateSerializer::DeserializeJson("cluckwerk");
        // The last finished save, or the one that was being written when the kill came.
        std::vector<long long> allowed = finished < 0 ? std::vector<long long>{onDisk, first}
                                                      : std::vector<long long>{finished, finished + 1};
        if (!json) {
            ASSERT_EQ(onDisk, -1) << "round " << round << ": the save was lost";
            ASSERT_EQ(finished, -1);
            continue;
        }
        long long loaded = NumberIn(*json);
        ASSERT_TRUE(loaded == allowed[0] || loaded == allowed[1])
            << "round " << round << ": loaded " << loaded << ", finished " << finished;
        onDisk = loaded;

        // The backup is a whole save too, never newer than the main one.
        std::string main = Path("cluckwerk");
        if (platform::Files::Exists(main + ".bak")) {
            ASSERT_TRUE(platform::Files::Rename(main, Path("held")));
            auto backup = GameStateSerializer::DeserializeJson("cluckwerk");
            ASSERT_TRUE(backup) << "round " << round;
            EXPECT_LE(NumberIn(*backup), loaded);  // equal when the kill came between the two writes
            ASSERT_TRUE(platform::Files::Rename(Path("held"), main));
        }
    }
    EXPECT_GE(onDisk, 0) << "no save ever finished";
    EXPECT_TRUE(NamesStartingWith("cluckwerk.unreadable-").empty()) << "a save was left unreadable";
    EXPECT_LE(NamesStartingWith("cluckwerk.tmp-").size(), 2u);  // at most the last kill's leftovers
}

}  // namespace
}  // namespace cw
