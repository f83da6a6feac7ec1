// The engine's wiring: the event bus, provided services and the scheduler.
#include <memory>
#include <string>
#include <vector>

#include "engine/events.h"
#include "engine/scheduler.h"
#include "support/headless.h"

namespace cw {
namespace {

struct Ping {
    int n = 0;
};
struct Pong {
    std::string text;
};

class WiringTest : public test::HeadlessTest {};

TEST_F(WiringTest, PublishingWithoutSubscribersDoesNothingAndLogsNothing) {
    Publish(Ping{1});  // no bus yet
    EXPECT_EQ(engine.FindService<EventBus>(), nullptr);
    Subscription s = Subscribe<Pong>([](const Pong&) {});
    Publish(Ping{2});  // a bus, but nobody listens to Ping
    EXPECT_EQ(Events().SubscriberCount<Ping>(), 0u);
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(WiringTest, SubscribersHearTheirTypeInOrderUntilTheirSubscriptionGoes) {
    std::vector<std::string> heard;
    Subscription a = Subscribe<Ping>([&](const Ping& p) { heard.push_back("a" + std::to_string(p.n)); });
    auto b = std::make_unique<Subscription>(
        Subscribe<Ping>([&](const Ping& p) { heard.push_back("b" + std::to_string(p.n)); }));
    Subscription c = Subscribe<Pong>([&](const Pong& p) { heard.push_back(p.text); });
    Publish(Ping{1});
    Publish(Pong{"pong"});
    b.reset();
    Publish(Ping{2});
    Subscription moved = std::move(a);
    EXPECT_FALSE(a.active());
    EXPECT_TRUE(moved.active());
    Publish(Ping{3});
    moved.Reset();
    Publish(Ping{4});
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1", "pong", "a2", "a3"}));
}

// A handler that removes a later subscriber, one that removes itself, and one that adds a
// new subscriber: the removed ones are not called again, the new one hears the next event.
TEST_F(WiringTest, ChangesDuringDeliveryAreSafe) {
    std::vector<std::string> heard;
    Subscription self, victim, added;
    Subscription killer = Subscribe<Ping>([&](const Ping&) {
        heard.push_back("killer");
        victim.Reset();
    });
    self = Subscribe<Ping>([&](const Ping&) {
        heard.push_back("self");
        self.Reset();  // its own handler stays alive until the delivery ends
        added = Subscribe<Ping>([&](const Ping&) { heard.push_back("added"); });
    });
    victim = Subscribe<Ping>([&](const Ping&) { heard.push_back("victim"); });
    Publish(Ping{});
    Publish(Ping{});
    EXPECT_EQ(heard, (std::vector<std::string>{"killer", "self", "killer", "added"}));
}

// A component that keeps its subscription dies with it, even when it is destroyed by a
// handler of the same event.
struct Listener : Component {
    std::vector<int>* heard = nullptr;
    Subscription sub;
    void Awake() override {
        sub = Subscribe<Ping>([this](const Ping& p) { heard->push_back(p.n); });
    }
};

TEST_F(WiringTest, AComponentDestroyedDuringDeliveryIsNotCalledAfterwards) {
    std::vector<int> heard;
    GameObject* go = CreateObject("Listener");
    Subscription destroyer = Subscribe<Ping>([&](const Ping& p) {
        if (p.n == 1) engine.Destroy(go);  // outside a frame: at once, before the listener's turn
    });
    go->AddComponent<Listener>()->heard = &heard;
    Publish(Ping{0});
    Publish(Ping{1});
    Publish(Ping{2});
    EXPECT_EQ(heard, std::vector<int>{0});
    EXPECT_EQ(Events().SubscriberCount<Ping>(), 1u);
}

struct Prices {
    virtual ~Prices() = default;
    virtual int Price() const = 0;
};
struct FixedPrices : Prices {
    int value = 0;
    int Price() const override { return value; }
};

TEST_F(WiringTest, ServicesAreFoundWhileProvidedAndMissingOtherwise) {
    EXPECT_EQ(engine.FindService<Prices>(), nullptr);
    FixedPrices first, second;
    first.value = 1;
    second.value = 2;
    engine.ProvideService<Prices>(first);
    ASSERT_NE(engine.FindService<Prices>(), nullptr);
    EXPECT_EQ(engine.FindService<Prices>()->Price(), 1);
    engine.ProvideService<Prices>(second);  // the newer provider answers
    EXPECT_EQ(engine.FindService<Prices>()->Price(), 2);
    engine.WithdrawService<Prices>(second);  // the older one answers again
    EXPECT_EQ(engine.FindService<Prices>(), &first);
    engine.ProvideService<Prices>(second);
    engine.WithdrawService<Prices>(first);  // the one below goes: the newer still answers
    EXPECT_EQ(engine.FindService<Prices>(), &second);
    engine.WithdrawService<Prices>(second);
    EXPECT_EQ(engine.FindService<Prices>(), nullptr);
    engine.WithdrawService<Prices>(second);  // not provided: nothing happens
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(WiringTest, SchedulerRunsEachTaskOnItsPeriodAndPhase) {
    Scheduler& s = engine.GetService<Scheduler>();
    std::vector<long long> every, second, fourOfNine, wheel;
    std::vector<std::string> order;
    ScheduledTask t1 = s.Every(
        "every", 1, 0, [&] { every.push_back(s.beat()); }, 90);
    ScheduledTask t2 = s.Every(
        "second", 2, 0, [&] { second.push_back(s.beat()); }, 10);
    ScheduledTask t3 = s.Every(
        "four", 9, 4, [&] { fourOfNine.push_back(s.beat()); }, 50);
    ScheduledTask t4 = s.Every(
        "wheel8", 9, 8, [&] { wheel.push_back(s.beat()); }, 70);
    ScheduledTask t5 = s.Every(
        "wheel9", 9, 9, [&] { wheel.push_back(s.beat()); }, 70);
    ScheduledTask o1 = s.Every(
        "late", 9, 4, [&] { order.push_back("late"); }, 90);
    ScheduledTask o2 = s.Every(
        "early", 9, 4, [&] { order.push_back("early"); }, 10);
    ScheduledTask o3 = s.Every(
        "early2", 9, 4, [&] { order.push_back("early2"); }, 10);
    for (int i = 0; i < 900; ++i) s.Tick();
    EXPECT_EQ(every.size(), 900u);
    EXPECT_EQ(second.size(), 450u);
    EXPECT_EQ(second.front(), 2);
    for (long long b : second) ASSERT_EQ(b % 2, 0);
    ASSERT_EQ(fourOfNine.size(), 100u);
    EXPECT_EQ(fourOfNine[0], 4);
    EXPECT_EQ(fourOfNine[1], 13);
    EXPECT_EQ(fourOfNine.back(), 895);
    ASSERT_EQ(wheel.size(), 200u);
    EXPECT_EQ(wheel[0], 8);
    EXPECT_EQ(wheel[1], 9);
    EXPECT_EQ(wheel[2], 17);
    EXPECT_EQ((std::vector<std::string>(order.begin(), order.begin() + 3)),
              (std::vector<std::string>{"early", "early2", "late"}));

    s.Restart();  // a new session starts its rota again
    fourOfNine.clear();
    for (int i = 0; i < 4; ++i) s.Tick();
    EXPECT_EQ(fourOfNine, std::vector<long long>{4});
}

TEST_F(WiringTest, SchedulerTasksMayComeAndGoDuringABeatAndFailAlone) {
    Scheduler& s = engine.GetService<Scheduler>();
    int victimRuns = 0, lateRuns = 0, afterThrow = 0;
    ScheduledTask victim, late;
    ScheduledTask killer = s.Every("killer", 1, 0, [&] {
        victim.Reset();
        if (!late.active()) late = s.Every("late", 1, 0, [&] { ++lateRuns; });
    });
    victim = s.Every("victim", 1, 0, [&] { ++victimRuns; });
    ScheduledTask thrower = s.Every("thrower", 1, 0, [] { throw std::runtime_error("boom"); });
    ScheduledTask after = s.Every(
        "after", 1, 0, [&] { ++afterThrow; }, 1);
    s.Tick();
    s.Tick();
    EXPECT_EQ(victimRuns, 0);
    EXPECT_EQ(lateRuns, 1);  // registered on beat 1, first ran on beat 2
    EXPECT_EQ(afterThrow, 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Scheduler: task thrower failed. Stacktrace: boom"));
    thrower.Reset();
    EXPECT_EQ(s.taskCount(), 3u);  // killer, late, after
}

// Everything wired to one Engine goes with it: the next Engine has no subscribers, no
// provided services and no scheduled tasks, without anything being reset by hand.
TEST(WiringWorldTest, TwoEnginesInARowSeeACleanWorld) {
    FixedPrices prices;
    int heard = 0, ran = 0;
    Subscription sub;
    ScheduledTask task;
    {
        Engine first;
        sub = Subscribe<Ping>([&](const Ping&) { ++heard; });
        task = first.GetService<Scheduler>().Every("t", 1, 0, [&] { ++ran; });
        first.ProvideService<Prices>(prices);
        Publish(Ping{});
        first.GetService<Scheduler>().Tick();
    }
    EXPECT_FALSE(sub.active());
    EXPECT_FALSE(task.active());
    Engine second;
    EXPECT_EQ(second.FindService<Prices>(), nullptr);
    EXPECT_EQ(second.FindService<EventBus>(), nullptr);
    Publish(Ping{});
    EXPECT_EQ(Events().SubscriberCount<Ping>(), 0u);
    EXPECT_EQ(second.GetService<Scheduler>().taskCount(), 0u);
    second.GetService<Scheduler>().Tick();
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(ran, 1);
    sub.Reset();  // harmless after its engine went
    task.Reset();
}

}  // namespace
}  // namespace cw
