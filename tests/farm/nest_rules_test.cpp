// The nest's step rules on plain values, and a mission nest driven through its scene.
#include "farm/nest/nest_rules.h"

#include "farm_fixture.h"

namespace cw::test {
namespace {

TEST(NestRules, StressDrainsByTheTimeSinceTheLastTapAndStaysInRange) {
    // Without a controller the stress boost is 1: the no-tap drain is 0.6 / 0.9 per second.
    struct Case {
        float stress;
        bool hold;
        float sinceTap;
        float expected;
    } cases[] = {
        {0.5f, false, 1.0f, 0.5f - 0.03f * 0.05f},        // tapped recently: slow drain
        {0.5f, false, 10.f, 0.5f - 0.6f / 0.9f * 0.05f},  // left alone: fast drain
        {0.001f, false, 10.f, 0.f},                       // never below 0
        {1.5f, false, 1.0f, 1.f},                         // a mutation's sure roast is kept at full
        {0.5f, true, 10.f, 0.5f},                         // the hold counter sets stress: no drain
        {1.05f, true, 10.f, 1.f},                         // ...but it is still kept in range
    };
    for (const Case& c : cases)
        EXPECT_NEAR(NestRules::StepStress(c.stress, c.hold, c.sinceTap, 0.05f), c.expected, 1e-6f)
            << c.stress << " hold " << c.hold << " since " << c.sinceTap;
}

TEST(NestRules, TheModeDecidesWhatFullStressLayingAndHatchingDo) {
    const NestMode room = NestMode::Room(), mission = NestMode::Mission();
    EXPECT_EQ(NestRules::OnStress(room, 0.999f), StressOutcome::NONE);
    EXPECT_EQ(NestRules::OnStress(room, 1), StressOutcome::ROAST);
    EXPECT_EQ(NestRules::OnStress(mission, 0.999f), StressOutcome::NONE);
    EXPECT_EQ(NestRules::OnStress(mission, 1), StressOutcome::READY_TO_BURST);
    EXPECT_TRUE(NestRules::WaitsToBurst(mission, true));
    EXPECT_FALSE(NestRules::WaitsToBurst(room, true));
    EXPECT_TRUE(NestRules::LaysEgg(room, true));
    EXPECT_FALSE(NestRules::LaysEgg(room, false));
    EXPECT_FALSE(NestRules::LaysEgg(mission, true));
    EXPECT_FALSE(NestRules::EggHatches(room, false));
    EXPECT_TRUE(NestRules::EggHatches(mission, false));
    EXPECT_FALSE(NestRules::FallsAsleep(true, true));  // an egg has no awake time
    EXPECT_TRUE(NestRules::FallsAsleep(false, true));
    EXPECT_TRUE(NestRules::PlusButtonDue(true, 3, 3));
    EXPECT_FALSE(NestRules::PlusButtonDue(true, 2.9f, 3));
    EXPECT_FALSE(NestRules::PlusButtonDue(false, 10, 3));
    EXPECT_TRUE(NestMode::Of(true).missionSlot);
    EXPECT_FALSE(NestMode::Of(false).missionSlot);
}

TEST(NestRules, WakeTapsCountToTheThird) {
    struct Case {
        int taps;
        bool wakes;
        float look;
    } cases[] = {{1, false, 2.f / 3}, {2, false, 1.f / 3}, {3, true, 1}, {4, true, 1}};
    for (const Case& c : cases) {
        const WakeTap t = NestRules::CountWakeTap(c.taps, 3);
        EXPECT_EQ(t.wakes, c.wakes) << c.taps;
        if (!c.wakes) EXPECT_NEAR(t.sleepLook, c.look, 1e-6f) << c.taps;
    }
}

TEST(NestRules, HoldCounterAndItsStress) {
    struct Case {
        bool golden, touch, wasOn;
        float down;
        bool on;
    } cases[] = {
        {false, false, true, 5, false},     // the finger lifted: off
        {false, true, false, 1.3f, false},  // not longer than the start delay yet
        {false, true, false, 1.31f, true},
        {false, true, true, 0, true},   // once on, on until the finger lifts
        {true, false, false, 0, true},  // a golden roast drives it by itself
    };
    for (const Case& c : cases)
        EXPECT_EQ(NestRules::HoldCounterOn(c.golden, c.touch, c.wasOn, c.down, 1.3f), c.on)
            << c.golden << c.touch << c.wasOn << " " << c.down;
    EXPECT_FLOAT_EQ(NestRules::HoldStress(0.2f, 0.5f), 0.65f);
    EXPECT_FLOAT_EQ(NestRules::HoldStress(0.2f, 2), 1.1f);
    EXPECT_FLOAT_EQ(NestRules::HoldStress(0.2f, -1), 0.2f);
    const HoldTiming normal{1.3f, 1.3f}, mission{0.1f, 0.1f};
    EXPECT_FLOAT_EQ(NestRules::HoldTimingFor(true, normal, mission).startDelay, 0.1f);
    EXPECT_FLOAT_EQ(NestRules::HoldTimingFor(false, normal, mission).explodeDelay, 1.3f);
}

class MissionNestTest : public FarmTest {};

TEST_F(MissionNestTest, HatchesAtOnceNeverLaysAndBurstsWhenTheFingerLifts) {
    Play();
    FakeMissions missions;
    missions.running[Mission::CHICKENS_GO_BOOM] = true;
    Heard<MissionChickenExploded> exploded;
    const std::vector<MissionChickenExploded>& boomEvents = exploded.events;
    floor.build = [this](int index) { BuildNest(index)->isThisChickenGoBoomMissionSlot = true; };
    ItemSlotBehaviour* n = Buy(0, 0);
    ASSERT_TRUE(n && n->Chick());
    Advance(0.2);  // far shorter than an egg's time
    ASSERT_TRUE(n->Chick());
    EXPECT_FALSE(n->Chick()->state.eggState);
    EXPECT_TRUE(n->Chick()->state.processing);
    Advance(20);  // a room's chicken of this type would have laid by now
    EXPECT_TRUE(eggs.empty());
    n->Chick()->state.stressProgress = 1.5f;
    Advance(0.2);
    ASSERT_TRUE(n->Chick());  // full stress waits for the finger
    EXPECT_TRUE(n->chickenGoBoomChickenReadyToExplode);
    EXPECT_TRUE(roasts.empty());
    n->OnTouchEnter();
    EXPECT_TRUE(n->Chick());
    n->OnTouchExit(false);
    EXPECT_FALSE(n->Chick());
    ASSERT_EQ(roasts.size(), 1u);
    EXPECT_EQ(boomEvents.size(), 1u);
}

TEST_F(MissionNestTest, TheMissionPausesTheRoomsNests) {
    Play();
    FakeMissions missions;
    bool& running = missions.running[Mission::CHICKENS_GO_BOOM];
    ItemSlotBehaviour* n = Buy(0, 0);
    Hatch(n);
    running = true;
    Advance(0.2);
    const float progress = n->hatchTimer->Progress();
    Advance(3);
    EXPECT_NEAR(n->hatchTimer->Progress(), progress, 0.01f);
    running = false;
    Advance(0.5);
    EXPECT_GT(n->hatchTimer->Progress(), progress + 0.05f);
}

}  // namespace
}  // namespace cw::test
