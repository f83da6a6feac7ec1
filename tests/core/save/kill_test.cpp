// Kills the real game (cluckwerk --headless --autoplay) at random moments, saves included,
// and checks after every kill that the farm on disk is whole and never went back, and at
// the end that the next start continues it. scripts/kill_campaign.sh runs thousands of
// rounds (CW_KILL_ROUNDS, CW_KILL_SEED); the suite runs a few.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "core/save/game_state_serializer.h"
#include "core/state/game_state.h"
#include "save_fixture.h"

namespace cw {
namespace {

using Clock = std::chrono::steady_clock;

long EnvNumber(const char* name, long fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

// Starts the game on the folder; its output goes to the folder's run.log.
pid_t StartGame(const std::string& exe, const std::string& dir, int seconds, unsigned seed) {
    pid_t pid = fork();
    if (pid != 0) return pid;
    int out = ::open((dir + "/run.log").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (out >= 0) {
        dup2(out, 1);
        dup2(out, 2);
    }
    std::string secs = std::to_string(seconds), s = std::to_string(seed);
    execl(exe.c_str(), exe.c_str(), "--headless", "--seconds", secs.c_str(), "--autoplay", "--data-dir",
          dir.c_str(), "--seed", s.c_str(), static_cast<char*>(nullptr));
    _exit(127);
}

// Waits for the game; true when it ended by itself with status 0.
bool Finished(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct Progress {
    int sessions = 0;
    int64_t playTicks = 0;
    int eggsSold = 0;
    int taps = 0;
};

Progress Of(const GameState& s) {
    return {s.statistics.playSessionCount, s.statistics._lifetimePlayTime, s.statistics.lifetimeEggsSold,
            s.statistics.lifetimeTaps};
}

using KillTest = test::SaveFolderTest;

TEST_F(KillTest, KillingTheRealGameAtAnyMomentNeverCostsTheFarm) {
    const std::string exe = std::string(CW_BINARY_DIR) + "/cluckwerk";
    if (access(exe.c_str(), X_OK) != 0) GTEST_SKIP() << exe << " is not built";
    const long rounds = EnvNumber("CW_KILL_ROUNDS", 6);
    std::mt19937 rng(static_cast<unsigned>(EnvNumber("CW_KILL_SEED", 20261224)));
    const int gameSeconds = 90;  // six timed saves and the one at quit

    // A first whole run gives the farm and how long a run takes on this build.
    auto t0 = Clock::now();
    ASSERT_TRUE(Finished(StartGame(exe, dir.path, gameSeconds, 1))) << "the game did not run; see run.log";
    const auto runTime = Clock::now() - t0;
    auto first = GameStateSerializer::DeserializeGameState("cluckwerk");
    ASSERT_TRUE(first);
    Progress last = Of(*first);
    ASSERT_EQ(last.sessions, 1);

    int killed = 0, midWrite = 0;
    for (long round = 0; round < rounds; ++round) {
        SCOPED_TRACE(Str("round ", round));
        const auto delay = std::chrono::duration_cast<std::chrono::microseconds>(runTime) *
                           std::uniform_real_distribution<double>(0.05, 1.1)(rng);
        pid_t pid = StartGame(exe, dir.path, gameSeconds, static_cast<unsigned>(round + 2));
        std::this_thread::sleep_for(delay);
        if (kill(pid, SIGKILL) == 0) {
            int status = 0;
            waitpid(pid, &status, 0);
            if (WIFSIGNALED(status)) ++killed;
        }
        if (!NamesStartingWith("cluckwerk.tmp-").empty()) ++midWrite;  // the kill came inside a save

        ASSERT_TRUE(NamesStartingWith("cluckwerk.unreadable-").empty()) << "a kill left an unreadable save";
        ASSERT_TRUE(NamesStartingWith("cluckwerk.bak.unreadable-").empty())
            << "a kill left an unreadable backup";
        log.Clear();
        auto state = GameStateSerializer::DeserializeGameState("cluckwerk");
        ASSERT_TRUE(state) << "the farm was lost";
        ASSERT_FALSE(log.Contains("Loaded the previous save")) << "the main save was damaged";
        Progress now = Of(*state);
        // The session in flight may not have saved yet; nothing may go back.
        ASSERT_GE(now.sessions, last.sessions);
        ASSERT_LE(now.sessions, last.sessions + 1);
        ASSERT_GE(now.playTicks, last.playTicks);
        ASSERT_GE(now.eggsSold, last.eggsSold);
        ASSERT_GE(now.taps, last.taps);
        ASSERT_FALSE(state->firstTimePlaying);
        last = now;
    }

    // The next start continues the farm: one more session on top of the last one saved.
    ASSERT_TRUE(Finished(StartGame(exe, dir.path, 20, 99)));
    auto next = GameStateSerializer::DeserializeGameState("cluckwerk");
    ASSERT_TRUE(next);
    EXPECT_EQ(next->statistics.playSessionCount, last.sessions + 1);
    EXPECT_GE(next->statistics.lifetimeEggsSold, last.eggsSold);
    std::printf("[ kill     ] %ld rounds, %d killed while running, %d inside a save\n", rounds, killed,
                midWrite);
}

}  // namespace
}  // namespace cw
