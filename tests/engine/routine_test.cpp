/*
 * Tests coroutines that run on a component and are resumed by the engine's frames. The routines
 * write a line to the runner's log as they pass each point, and the tests step frames by hand and
 * compare that log or its length. This shows both what ran and in which frame, for waits on time,
 * frames, conditions and nested routines. Other tests check how a routine ends when it is stopped
 * or its owner is deactivated or destroyed.
 */
#include <string>
#include <vector>

#include "support/headless.h"

namespace cw {
namespace {

class Runner : public Component {
public:
    std::vector<std::string> log;
    // Negative until WaitFive resumes; the test that steps frames until then relies on this as its
    // stop condition.
    double resumedAt = -1;

    Routine WaitFive() {
        log.push_back("begin");
        co_await Wait::Seconds(5);
        resumedAt = Engine::Current().gameClock();
        log.push_back("end");
    }
    // Logs once when started and then once per frame, so the log holds the number of frames
    // resumed plus one.
    Routine Forever() {
        while (true) {
            log.push_back("tick");
            co_await Wait::NextFrame();
        }
    }
    Routine Child() {
        log.push_back("child-begin");
        co_await Wait::NextFrame();
        log.push_back("child-end");
    }
    Routine Parent() {
        log.push_back("parent-begin");
        co_await Child();
        log.push_back("parent-end");
    }
    // Waits on each kind in turn. The flag is read through the caller's pointer at each check, so
    // it must outlive the routine.
    Routine Kinds(bool* flag) {
        co_await Wait::FixedStep();
        log.push_back("fixed");
        co_await Wait::EndOfFrame();
        log.push_back("end-of-frame");
        co_await Wait::Until([flag] { return *flag; });
        log.push_back("until");
        co_await Wait::RealSeconds(1);
        log.push_back("real");
    }
};

class RoutineTest : public test::HeadlessTest {
protected:
    Runner* runner = nullptr;
    GameObject* go = nullptr;
    RoutineTest() {
        go = CreateObject("runner");
        runner = go->AddComponent<Runner>();
    }
};

TEST_F(RoutineTest, RunsSynchronouslyUpToItsFirstWait) {
    // No frame is run here: "begin" can only come from StartRoutine itself.
    auto h = runner->StartRoutine(runner->WaitFive());
    EXPECT_EQ(runner->log, (std::vector<std::string>{"begin"}));
    EXPECT_TRUE(h.running());
}

TEST_F(RoutineTest, GameSecondsResumeOnFirstFrameAtOrAfterTarget) {
    Advance(10.0, 0.1);
    // Read from the clock and not assumed to be 10, since a hundred steps of 0.1 do not add up
    // exactly.
    double start = engine.gameClock();
    runner->StartRoutine(runner->WaitFive());
    // Frames of 0.3 s: 10 -> 10.3 ... 14.8, 15.1. First frame at or after 15 is 15.1.
    while (runner->resumedAt < 0) Frame(0.3);
    EXPECT_GE(runner->resumedAt, start + 5 - 1e-9);
    // Less than one frame late; the lower bound above allows for rounding in the sum.
    EXPECT_LT(runner->resumedAt, start + 5 + 0.3);
}

TEST_F(RoutineTest, PauseHoldsGameTimeWaits) {
    runner->StartRoutine(runner->WaitFive());
    engine.SetPaused(true);
    // At 60 frames a second this is about ten seconds, twice the wait.
    Frames(600);
    EXPECT_EQ(runner->log.size(), 1u);
    engine.SetPaused(false);
    Advance(5.1);
    EXPECT_EQ(runner->log.back(), "end");
}

TEST_F(RoutineTest, StopsWhenOwnerDeactivatedOrDestroyed) {
    runner->StartRoutine(runner->Forever());
    Frames(2);
    // Counted before the deactivation, so later ticks from the old routine would show as a
    // difference.
    size_t ticks = runner->log.size();
    go->SetActive(false);
    Frames(3);
    go->SetActive(true);
    Frames(3);
    EXPECT_EQ(runner->log.size(), ticks);  // reactivation does not bring it back

    runner->StartRoutine(runner->Forever());
    Destroy(go);
    Frames(3);
    // Zero covers both routines: the one stopped by deactivation and the one whose owner was
    // destroyed.
    EXPECT_EQ(engine.routineCount(), 0u);
}

TEST_F(RoutineTest, DisablingTheComponentDoesNotStopRoutines) {
    runner->StartRoutine(runner->Forever());
    runner->SetEnabled(false);
    Frames(2);
    // One tick at the start and one for each of the two frames.
    EXPECT_EQ(runner->log.size(), 3u);
}

TEST_F(RoutineTest, NestedRoutineRunsInsideItsParent) {
    runner->StartRoutine(runner->Parent());
    EXPECT_EQ(runner->log, (std::vector<std::string>{"parent-begin", "child-begin"}));
    Frame();
    // The parent goes on in the same frame in which its child ends, without waiting for another.
    EXPECT_EQ(runner->log,
              (std::vector<std::string>{"parent-begin", "child-begin", "child-end", "parent-end"}));
}

TEST_F(RoutineTest, EveryWaitKindResumes) {
    bool flag = false;
    runner->StartRoutine(runner->Kinds(&flag));
    // A frame of 0.02 s is long enough for one fixed step, and the end of that same frame
    // satisfies the next wait.
    Frame(0.02);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"fixed", "end-of-frame"}));
    Frames(3);
    EXPECT_EQ(runner->log.size(), 2u);
    flag = true;
    Frame();
    EXPECT_EQ(runner->log.back(), "until");
    // Half a second is too short for the one-second wait; the 40 frames after it bring the total
    // to about 1.17 s.
    Frames(30);
    EXPECT_EQ(runner->log.back(), "until");
    Frames(40);
    EXPECT_EQ(runner->log.back(), "real");
}

TEST_F(RoutineTest, StopRoutineByHandleAndStartOnInactiveObjectRefused) {
    auto h = runner->StartRoutine(runner->Forever());
    runner->StopRoutine(h);
    Frames(2);
    EXPECT_EQ(runner->log.size(), 1u);
    go->SetActive(false);
    auto refused = runner->StartRoutine(runner->Forever());
    EXPECT_FALSE(refused.running());
    // This is the fixture's log of engine messages, not the runner's list of strings.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "inactive"));
}

TEST_F(RoutineTest, ARoutineThatDestroysItsOwnerIsSafe) {
    struct SelfKill : Component {
        Routine Run() {
            co_await Wait::NextFrame();
            // Called from inside the running routine, which then goes on to its next wait; it must
            // be dropped there and not resumed.
            Destroy(&gameObject());
            co_await Wait::NextFrame();
            ADD_FAILURE() << "resumed after its owner was destroyed";
        }
    };
    auto* s = CreateObject("k")->AddComponent<SelfKill>();
    s->StartRoutine(s->Run());
    Frames(4);
    EXPECT_EQ(engine.routineCount(), 0u);
}

}  // namespace
}  // namespace cw
