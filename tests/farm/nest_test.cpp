// One nest's behaviour: waking, countdown carry-over, hold-to-explode, mutations, pauses,
// sleep reports, taps and the chicken's looks.
#include "core/money/string_format_utility.h"
#include "engine/render/particle_system.h"
#include "engine/ui/text.h"
#include "farm/chick/chicken_look.h"
#include "farm_fixture.h"

namespace cw::test {
namespace {

// Each case drives one nest in slot 0 of the current room, advancing the engine clock by hand and
// reading the outcome from the nest's public state, its animator and sprites, and the lists the
// fixture fills with eggs, roasts, sounds and rewards.
class NestTest : public FarmTest {
protected:
    // Play has to come first, since Buy works on the running controller. On return the chicken's
    // first countdown has just begun, so times advanced in a case count from there.
    ItemSlotBehaviour* HatchedNest() {
        Play();
        ItemSlotBehaviour* n = Buy(0, 0);
        Hatch(n);
        return n;
    }
    // Press and release fall in the same frame, so no time passes between them and the hold
    // counter has nothing to count.
    void Tap(ItemSlotBehaviour* n) {
        n->OnTouchEnter();
        n->OnTouchExit(false);
    }
    // Layer 1 carries the sleeping look: weight 1 is fast asleep, and each wake-up tap takes a
    // third away.
    float SleepLayer(ItemSlotBehaviour* n) { return Sprite(n)->chickAnim->GetLayerWeight(1); }
};

TEST_F(NestTest, ASleeperNeedsExactlyThreeTaps) {
    ItemSlotBehaviour* n = HatchedNest();
    Advance(2);  // half way through the lay countdown
    n->SetSleeping(true);
    EXPECT_FALSE(n->Chick()->state.processing);
    // Progress is dropped the moment the chicken falls asleep, not when it wakes.
    EXPECT_FLOAT_EQ(n->Chick()->state.hatchProgress, 0);
    EXPECT_FLOAT_EQ(SleepLayer(n), 1);
    Tap(n);
    EXPECT_TRUE(n->IsChickenSleeping());
    EXPECT_NEAR(SleepLayer(n), 2.f / 3, 1e-6);
    Tap(n);
    EXPECT_TRUE(n->IsChickenSleeping());
    EXPECT_NEAR(SleepLayer(n), 1.f / 3, 1e-6);
    EXPECT_TRUE(WakeUpRewards().empty());
    Tap(n);
    EXPECT_FALSE(n->IsChickenSleeping());
    EXPECT_TRUE(n->Chick()->state.processing);
    // The egg in progress was lost: the next countdown starts from 0.
    EXPECT_NEAR(n->hatchTimer->Progress(), 0.f, 1e-4f);
    // The reward is paid with a delay after the third tap, so the clock must move on before it can
    // be counted.
    Advance(0.7);
    ASSERT_EQ(WakeUpRewards().size(), 1u);
    EXPECT_FLOAT_EQ(WakeUpRewards()[0], 10);  // type 0: the smallest wake-up reward
}

TEST_F(NestTest, ALateCountdownCarriesItsOvershoot) {
    ItemSlotBehaviour* n = HatchedNest();
    Frame();
    // Held by reference, because the nest restarts this same timer for the next egg and the checks
    // below read its new start.
    Timeri& t = *n->hatchTimer;
    // The countdown ran out 0.04 s before the nest's next look.
    t.startTime = Time::time() - t.delay - 0.04f;
    // Saved before the loop, as the restart overwrites startTime. With a 5 s delay at time 100,
    // startTime is 94.96 and the countdown ran out at 99.96.
    const float ranOutAt = t.startTime + t.delay;
    const size_t before = eggs.size();
    // The bound makes a missing egg fail the check below instead of looping forever.
    for (int i = 0; i < 10 && eggs.size() == before; ++i) Frame();
    ASSERT_EQ(eggs.size(), before + 1);
    EXPECT_TRUE(t.running);
    // The next countdown started when the last one ran out, not when it was noticed.
    EXPECT_FLOAT_EQ(t.startTime, ranOutAt);
    // The new countdown is already at least 0.04 s old; one started when the egg was noticed would
    // lose that time.
    EXPECT_GE(Time::time() - t.startTime, 0.04f);
}

TEST_F(NestTest, HoldingMakesTheChickenFlyAndExplodeFromItsStress) {
    ItemSlotBehaviour* n = HatchedNest();
    n->OnTouchEnter();
    const float down = Time::time();
    // Just before the start delay the chicken has not taken off.
    while (Time::time() - down < 1.25f) Frame();
    EXPECT_FALSE(n->explodeOnHoldCounterStarted);
    // Set shortly before take-off, so the ordinary drain can barely change it before the counter
    // records it as its starting stress.
    n->Chick()->state.stressProgress = 0.2f;
    while (!n->explodeOnHoldCounterStarted) Frame();
    EXPECT_TRUE(Sprite(n)->chickAnim->GetBool("Fly"));
    const float start = n->explodeOnHoldStartTime;
    const float startStress = n->explodeOnHoldStartStress;
    EXPECT_NEAR(startStress, 0.2f, 0.01f);
    while (n->Chick()) Frame();
    ASSERT_EQ(roasts.size(), 1u);
    // Hold stress climbs in a straight line from the start value to 1.1 over 1.3 s, and the roast
    // comes when it crosses 1. From 0.2 that is 0.8 / 0.9 * 1.3, about 1.16 s.
    const float expected = (1 - startStress) / (1.1f - startStress) * 1.3f;  // about 1.16 s
    EXPECT_NEAR(Time::time() - start, expected, 0.12f);
}

TEST_F(NestTest, AMutationWithFullStressRoastsAtTheNextStep) {
    ItemSlotBehaviour* n = HatchedNest();
    // The nest is never handed this catalogue, so it must be in place before Mutate. It gives the
    // same roast effect for any index, which makes the 4 below arbitrary.
    struct Boom : Provided<MutationCatalogue> {
        bool GetMutationData(int, MutationInfo& out) const override {
            out = {MutationEffect::ROAST, 1, "Boom", false, 1.f};
            return true;
        }
        float GetMutationStress(int) const override { return 1.f; }
    } mutations;
    n->Mutate(4);
    // The excess over 1 guarantees the roast: a step clamps 1.5 to 1, which is full stress, while
    // a start at exactly 1 would drain to 0.9985 in a 0.05 s step and miss it.
    EXPECT_FLOAT_EQ(n->Chick()->state.stressProgress, 1.5f);
    EXPECT_TRUE(n->NextRoastGuaranteeGolden);
    EXPECT_EQ(n->Chick()->mutations.size(), 1u);
    for (int i = 0; i < 6 && n->Chick(); ++i) Frame();
    EXPECT_FALSE(n->Chick());
    ASSERT_EQ(roasts.size(), 1u);
    EXPECT_TRUE(roasts[0].guaranteedGolden);
}

TEST_F(NestTest, APausedNestNeitherLaysNorDrains) {
    ItemSlotBehaviour* n = HatchedNest();
    n->Chick()->state.stressProgress = 0.5f;
    n->Chick()->state._lastTapTime = 0;  // long ago: the fast drain would apply
    FakeMissions missions;
    bool& dialogOpen = missions.startDialogOpen;
    dialogOpen = true;
    Advance(0.2);
    // Set again once the nest has had time to notice the dialog, since stress may have drained
    // until then; the exact comparison below depends on it.
    n->Chick()->state.stressProgress = 0.5f;
    const float progress = n->hatchTimer->Progress();
    // Longer than the 5 s countdown, so a nest that was not paused would have laid.
    Advance(8);
    EXPECT_NEAR(n->hatchTimer->Progress(), progress, 0.01f);
    EXPECT_FLOAT_EQ(n->Chick()->state.stressProgress, 0.5f);
    EXPECT_TRUE(eggs.empty());
    dialogOpen = false;
    Advance(0.5);
    EXPECT_LT(n->Chick()->state.stressProgress, 0.5f);
}

TEST_F(NestTest, RefreshingASleeperDoesNotReportItAgain) {
    ItemSlotBehaviour* n = HatchedNest();
    n->SetSleeping(true);
    EXPECT_EQ(asleepReports, 1);
    // Showing and hiding the controls, like RefreshSleep, touches a nest that is already asleep;
    // the report belongs to falling asleep, so the count must stay at 1.
    n->SetUpgradeControlsVisible(true);
    n->SetUpgradeControlsVisible(false);
    n->RefreshSleep(false);
    EXPECT_EQ(asleepReports, 1);
    EXPECT_TRUE(n->IsChickenSleeping());
}

TEST_F(NestTest, TwoTapsCloseTogetherShowOneReactionButBothSpeedUp) {
    ItemSlotBehaviour* n = HatchedNest();
    Advance(0.5);
    // Drops what was heard while buying and hatching; bounces are compared by difference for the
    // same reason.
    sounds.clear();
    const int bouncesBefore = bounces;
    const float before = n->hatchTimer->Progress();
    Tap(n);
    Advance(0.03);
    Tap(n);
    const auto tapSounds = std::count(sounds.begin(), sounds.end(), Sprite(n)->tapSound);
    EXPECT_EQ(tapSounds, 1);
    // Two nest bounces, one chicken bounce.
    EXPECT_EQ(bounces - bouncesBefore, 3);
    // Each tap adds 1 s of 5, so two give 0.4, and the 0.03 s between them adds 0.006.
    EXPECT_NEAR(n->hatchTimer->Progress() - before, 0.4f + 0.03f / 5, 0.01f);
}

TEST_F(NestTest, StressSmokesAboveHalf) {
    ItemSlotBehaviour* n = HatchedNest();
    ItemSpriteBehaviour* s = Sprite(n);
    s->SetStressProg(0.6f, false);
    EXPECT_TRUE(s->smoking());
    // Exactly half does not smoke, and falling back to it stops smoke that had started.
    s->SetStressProg(0.5f, false);
    EXPECT_FALSE(s->smoking());
}

// What the player sees of a chicken, state by state, in the real figure.
TEST_F(NestTest, TheFigureShowsSleepStressFlightAndTaps) {
    // The table fixes the precedence: flying beats sleep, sleep beats smoking, and a sleeper with
    // only a third of its sleep look left still counts as asleep.
    struct Case {
        float sleep;
        bool smoking, flying;
        ChickenPose pose;
    } cases[] = {
        {0, false, false, ChickenPose::Idle}, {0, true, false, ChickenPose::Stressed},
        {1, true, false, ChickenPose::Sleep}, {1.f / 3, false, false, ChickenPose::Sleep},
        {0, true, true, ChickenPose::Fly},    {1, false, true, ChickenPose::Fly},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChickenLook::PoseOf(c.sleep, c.smoking, c.flying), c.pose) << c.sleep;

    ItemSlotBehaviour* n = HatchedNest();
    ChickenLook* look = Sprite(n)->chickObject()->GetComponent<ChickenLook>();
    ASSERT_NE(look, nullptr);
    auto body = [&] { return look->body->sprite; };
    auto face = [&] { return look->face->sprite; };
    Frame();
    EXPECT_EQ(body(), "chicken_idle");

    n->ResetLastTapTime();
    // Far enough above the smoking threshold of 0.5 to stay over it through the drain of the next
    // 0.1 s.
    n->Chick()->state.stressProgress = 0.8f;
    Advance(0.1);
    EXPECT_EQ(body(), "chicken_stressed");
    EXPECT_EQ(face(), "chicken_stressed_face");
    ASSERT_NE(Sprite(n)->smokeParticles(), nullptr);
    EXPECT_TRUE(Sprite(n)->smokeParticles()->activeInHierarchy());

    // A tap squashes the figure for a moment, then it is back to its shape.
    Tap(n);
    Advance(0.1);
    EXPECT_NE(look->figure->transform.localScale.x, 1.f);
    Advance(0.3);
    EXPECT_FLOAT_EQ(look->figure->transform.localScale.x, 1.f);

    // Without this the chicken would still be smoking when it wakes, and would show the stressed
    // pose instead of the idle one.
    n->Chick()->state.stressProgress = 0;
    n->SetSleeping(true);
    Frame();
    EXPECT_EQ(body(), "chicken_sleep");
    EXPECT_EQ(face(), "chicken_sleep_face");
    ASSERT_NE(Sprite(n)->sleepParticles(), nullptr);
    // Kept for the check after waking: the particle object stays, and only its emission stops.
    auto* zs = Sprite(n)->sleepParticles()->GetComponent<ParticleSystem>();
    ASSERT_NE(zs, nullptr);
    EXPECT_EQ(zs->sprite, "particle_z");
    EXPECT_TRUE(zs->isEmitting());

    // The first wake-up tap wobbles the sleeper; its eyes stay closed until the third.
    Tap(n);
    Advance(0.1);
    EXPECT_NE(look->figure->transform.localRotation, 0.f);
    EXPECT_EQ(body(), "chicken_sleep");
    Tap(n);
    Frame();
    EXPECT_EQ(n->gameObject().FindChild("SlotParent")->FindChild("WakeUpReward"), nullptr);
    Tap(n);
    Frame();
    EXPECT_EQ(body(), "chicken_idle");
    EXPECT_FALSE(zs->isEmitting());
    // The reward rises over the nest as "+N" and goes.
    GameObject* text = n->slotParent->FindChild("WakeUpReward");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetComponentInChildren<Text>()->text,
              "+" + StringFormatUtility::MoneyValue(Currency::SOFT, 10));
    Advance(1.5);
    EXPECT_EQ(n->slotParent->FindChild("WakeUpReward"), nullptr);

    Sprite(n)->SetFlying(true);
    Frame();
    EXPECT_EQ(body(), "chicken_fly");
}

TEST(ChickLooks, ChangeColorValueStopsAtTheTail) {
    // These cases use no fixture, so the engine must exist before objects are created.
    Engine engine;
    GameObject* root = CreateObject("Chicken");
    auto* c = root->AddComponent<ColoredSpriteBehaviour>();
    for (const char* name : {"body", "tail", "wing"}) {
        auto* r = CreateObject(name, root)->AddComponent<SpriteRenderer>();
        // The order of this list matters, because ChangeColorValue walks it from the front: body
        // takes 0.3, while tail and the wing behind it keep 0.8.
        c->coloredSprites.push_back(r);
    }
    c->SetHSVColor(HSVColor(30, 2, 0.8f, 1), 0.5f);
    EXPECT_FLOAT_EQ(c->coloredSprites[1]->material().GetFloat("_HueShift"), 30);
    EXPECT_FLOAT_EQ(c->coloredSprites[2]->material().GetFloat("_Alpha"), 0.5f);
    c->ChangeColorValue(0.3f);
    EXPECT_FLOAT_EQ(c->coloredSprites[0]->material().GetFloat("_Val"), 0.3f);
    EXPECT_FLOAT_EQ(c->coloredSprites[1]->material().GetFloat("_Val"), 0.8f);
    EXPECT_FLOAT_EQ(c->coloredSprites[2]->material().GetFloat("_Val"), 0.8f);
}

TEST(ChickLooks, FeathersTakeTheHsvColourWhenTheBackupIsClear) {
    HSVColor col(120, 512, 1, 1);
    // Red with alpha 0 counts as no backup. Had it been used, the red channel would be 1 and not
    // 0.5.
    col.backupColor = Color{1, 0, 0, 0};
    Color f = ItemSpriteBehaviour::FeatherColorOf(col);
    EXPECT_NEAR(f.r, 0.5f, 1e-4);
    EXPECT_NEAR(f.g, 1.f, 1e-4);
    EXPECT_NEAR(f.b, 0.5f, 1e-4);
    // An opaque backup wins over the HSV values, so green is its own 0.3 and not the 1 computed
    // above.
    col.backupColor = Color{0.2f, 0.3f, 0.4f, 1};
    EXPECT_FLOAT_EQ(ItemSpriteBehaviour::FeatherColorOf(col).g, 0.3f);
}

}  // namespace
}  // namespace cw::test
