#include <gtest/gtest.h>

#include <memory>

#include "core/timers/timer_controller.h"
#include "core/timers/timeri.h"
#include "support/headless.h"

namespace cw {
namespace {

// A component that owns a countdown, as a nest does.
class TimedThing : public Component {
public:
    Timeri countdown{3};
};

class TimersTest : public test::HeadlessTest {
protected:
    TimersTest() {
        controllerObject = CreateObject("TimerController");
        controller = controllerObject->AddComponent<TimerController>();
        Frame();
    }
    // Frames of exactly one physics step, so the step in a frame sees the time before it.
    void Step(int n = 1) { Frames(n, Engine::kFixedStep); }

    GameObject* controllerObject;
    TimerController* controller;
};

TEST_F(TimersTest, ATimerIsDoneInTheFirstStepStrictlyAfterItsEnd) {
    Advance(10);
    Timeri t(5);
    EXPECT_EQ(controller->timers().size(), 1u);
    t.Start();
    float start = t.startTime;
    EXPECT_NEAR(start, 10, 0.05);
    EXPECT_TRUE(t.Running());

    // Stretch the duration so that the next step sees exactly `delay` seconds gone.
    Step(3);
    t.SetDuration(Time::time() - start);
    Step();
    EXPECT_FALSE(t.done) << "exactly at the end is not yet done";
    EXPECT_FLOAT_EQ(t.TimeLeft(), -(Time::time() - start - t.delay));
    Step();
    EXPECT_TRUE(t.done);
    EXPECT_EQ(t.doneTime, start + t.delay);
    EXPECT_GT(t.Progress(), 1);

    Step(10);
    EXPECT_TRUE(t.done);  // stays done until restarted or stopped
    EXPECT_EQ(t.doneTime, start + t.delay);
    t.Restart();
    EXPECT_FALSE(t.done);
    EXPECT_NEAR(t.Progress(), 0, 1e-6);
    t.Stop();
    EXPECT_FALSE(t.Running());
    Advance(t.delay + 1);
    EXPECT_FALSE(t.done);  // a stopped timer is never marked
}

TEST_F(TimersTest, ResumingSettingProgressAndSpeedingUp) {
    Advance(100);
    Timeri t(10);
    t.StartAt(0.5f);
    EXPECT_FLOAT_EQ(t.startTime, Time::time() - 5);
    EXPECT_FLOAT_EQ(t.Progress(), 0.5f);
    EXPECT_FLOAT_EQ(t.TimeLeft(), 5);

    t.SetProgress(0.25f);
    EXPECT_FLOAT_EQ(t.Progress(), 0.25f);
    t.SpeedUp(0.3f);
    EXPECT_NEAR(t.TimeLeft(), 7.5f - 0.3f, 1e-4);
    t.SetDuration(20);  // no restart: the same start, a longer countdown
    EXPECT_NEAR(t.TimeLeft(), 17.5f - 0.3f, 1e-4);
    EXPECT_TRUE(t.Running());

    // A speed-up past the end shows at once in Progress, and in `done` at the next step.
    t.SpeedUp(30);
    EXPECT_GT(t.Progress(), 1);
    EXPECT_FALSE(t.done);
    Step();
    EXPECT_TRUE(t.done);
    EXPECT_FLOAT_EQ(t.doneTime, t.startTime + 20);

    // A start in the future gives a negative progress.
    t.Start();
    t.SpeedUp(-5);
    EXPECT_LT(t.Progress(), 0);
    EXPECT_FALSE(Timeri().delay != 1);  // the default duration
}

TEST_F(TimersTest, TimersRunOnGameTimeWhichStandsStillWhilePaused) {
    Timeri t(1);
    t.Start();
    engine.SetPaused(true);
    Frames(200);
    EXPECT_FALSE(t.done);
    engine.SetPaused(false);
    Advance(1.1);
    EXPECT_TRUE(t.done);
}

TEST_F(TimersTest, AnOwnerThatGoesAwayTakesItsTimersWithIt) {
    GameObject* nest = CreateObject("Nest");
    auto* thing = nest->AddComponent<TimedThing>();
    ASSERT_EQ(controller->timers().size(), 1u);
    EXPECT_EQ(controller->timers()[0], &thing->countdown);
    thing->countdown.Start();
    Destroy(nest);
    Step();
    EXPECT_TRUE(controller->timers().empty());
    Advance(5);  // nothing is left to touch the freed timer

    // A timer kept in a record that outlives its object drops out once the object is gone.
    auto record = std::make_unique<Timeri>(2);
    GameObject* other = CreateObject("Other");
    record->SetOwner(*other);
    record->Start();
    Destroy(other);
    Step(2);
    EXPECT_TRUE(controller->timers().empty());
    EXPECT_FALSE(record->registered());
    Advance(3);
    EXPECT_FALSE(record->done);
}

TEST_F(TimersTest, RegisteringIsOnceOnlyAndUnregisteringIsSafe) {
    Timeri a(1), b(1);
    controller->Register(&a);
    EXPECT_EQ(controller->timers(), (std::vector<Timeri*>{&a, &b}));
    controller->Unregister(&a);
    controller->Unregister(&a);
    EXPECT_EQ(controller->timers(), std::vector<Timeri*>{&b});
    a.Start();
    Advance(2);
    EXPECT_FALSE(a.done);  // unregistered: never marked
    controller->Register(&a);
    Step();
    EXPECT_TRUE(a.done);
}

TEST_F(TimersTest, TheControllerCanGoFirst) {
    auto t = std::make_unique<Timeri>(1);
    Destroy(controllerObject);
    Frame();
    EXPECT_EQ(TimerController::Instance, nullptr);
    EXPECT_FALSE(t->registered());
    t.reset();  // no controller to tell: nothing happens
}

using TimersWithoutControllerTest = test::HeadlessTest;

TEST_F(TimersWithoutControllerTest, ATimerMadeBeforeTheControllerNeverFinishes) {
    Timeri early(0.5f);
    early.Start();
    CreateObject("TimerController")->AddComponent<TimerController>();
    Timeri late(0.5f);
    late.Start();
    Advance(2);
    EXPECT_FALSE(early.done);
    EXPECT_FALSE(early.registered());
    EXPECT_TRUE(late.done);
}

}  // namespace
}  // namespace cw
