/*
 * Samples animation curves directly, then drives an animator by hand over a parent object and its
 * child. The fixture builds clips whose curves bind to the child by name, hangs them on states in
 * two layers, and joins the base layer's states with trigger, exit-time and float conditions.
 * Tests set parameters or layer weights, advance the animator, and read the result off the child.
 * An Advance of zero applies such changes without moving time.
 */
#include "engine/anim/animator.h"

#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "support/headless.h"

namespace cw::test {
namespace {

TEST(AnimationCurveTest, EvaluatesKeysTangentsAndWrapModes) {
    auto lin = AnimationCurve::Linear(0, 0, 2, 10);
    EXPECT_FLOAT_EQ(lin.Evaluate(1), 5);
    EXPECT_FLOAT_EQ(lin.Evaluate(-1), 0);  // clamped
    EXPECT_FLOAT_EQ(lin.Evaluate(3), 10);
    // The curve climbs 5 a second for 2 seconds, so 2.5 is half a second into the second pass and
    // gives 2.5. Ping-pong runs that pass backwards, from 10 down to 7.5.
    lin.postWrapMode = AnimationCurve::WrapMode::Loop;
    EXPECT_FLOAT_EQ(lin.Evaluate(2.5f), 2.5f);
    lin.postWrapMode = AnimationCurve::WrapMode::PingPong;
    EXPECT_FLOAT_EQ(lin.Evaluate(2.5f), 7.5f);

    auto ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f);  // slow start
    EXPECT_GT(ease.Evaluate(0.9f), 0.9f);

    // A key is time, value, in tangent, out tangent. Infinite tangents hold 1 until the next key,
    // which takes over at exactly its own time.
    AnimationCurve step({{0, 1, 0, INFINITY}, {1, 5, INFINITY, 0}});
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1);
    EXPECT_FLOAT_EQ(step.Evaluate(1), 5);

    // Keys go in out of order but end up sorted by time, so index 1 is the one at 0.5. Smoothing
    // leaves the value at that key alone. A curve with no keys gives 0.
    AnimationCurve bounce;
    bounce.AddKey(1, 1);
    bounce.AddKey(0, 1);
    bounce.AddKey(0.5f, 1.3f);
    bounce.SmoothTangents();
    EXPECT_FLOAT_EQ(bounce.keys[1].time, 0.5f);
    EXPECT_FLOAT_EQ(bounce.Evaluate(0.5f), 1.3f);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(3), 0);
}

class AnimatorTest : public HeadlessTest {
protected:
    AnimatorTest() {
        chick = CreateObject("Chick");
        body = CreateObject("Body", chick);
        image = body->AddComponent<Image>();
        anim = chick->AddComponent<Animator>();

        auto idle = std::make_shared<AnimationClip>();
        idle->name = "idle";
        idle->loop = true;
        // Scale y reads as 1 plus the idle time: 1.5 means half a second in.
        idle->Add(AnimProperty::ScaleY, AnimationCurve::Linear(0, 1, 1, 2), "Body");
        auto tap = std::make_shared<AnimationClip>();
        tap->name = "tap";
        tap->Add(AnimProperty::PositionY, AnimationCurve::Linear(0, 0, 0.5f, 10), "Body");
        tap->AddEvent(0.25f, "peak");
        auto sleep = std::make_shared<AnimationClip>();
        sleep->Add(AnimProperty::ScaleY, AnimationCurve::Constant(0, 1, 0), "Body");
        sleep->Add(AnimProperty::ColorA, AnimationCurve::Constant(0, 1, 0.2f), "Body");

        ctl = std::make_shared<AnimatorController>();
        ctl->AddParameter("Tap", AnimatorParameter::Type::Trigger);
        ctl->AddParameter("Touched", AnimatorParameter::Type::Bool);
        ctl->AddParameter("StressLevel", AnimatorParameter::Type::Float);
        ctl->AddState(0, "chick-idle", idle);
        ctl->AddState(0, "chick-tap", tap);
        ctl->AddState(0, "chick-stress", nullptr);
        ctl->AddTransition(0, "chick-idle", "chick-tap").When("Tap");
        ctl->AddTransition(0, "chick-tap", "chick-idle").ExitTime(1);
        ctl->AddAnyStateTransition(0, "chick-stress").WhenGreater("StressLevel", 0.9f);
        ctl->AddState(1, "awake", nullptr);
        ctl->AddState(1, "asleep", sleep);
        // Starts layer 1 in its second state, so it pulls scale y to 0 and alpha to 0.2 once it
        // has weight. Tests that read the plain idle scale need that weight at 0.
        ctl->Layer(1).defaultState = "asleep";
        anim->SetController(ctl);
        anim->onStateEnter = [this](int layer, const std::string& s) { entered.push_back(s); };
        anim->onEvent = [this](const std::string& e) { events.push_back(e); };
    }
    GameObject* chick;
    GameObject* body;
    Image* image;
    Animator* anim;
    std::shared_ptr<AnimatorController> ctl;
    std::vector<std::string> entered, events;
};

TEST_F(AnimatorTest, TriggerTransitionsPlayClipsAndExitTimeReturns) {
    anim->Advance(0.5f);
    EXPECT_EQ(anim->GetCurrentStateInfo(0).name, "chick-idle");
    EXPECT_FLOAT_EQ(body->transform.localScale.y, 1.5f);
    anim->SetTrigger("Tap");
    anim->Advance(0.f);
    EXPECT_EQ(anim->GetCurrentStateInfo(0).name, "chick-tap");
    EXPECT_FALSE(anim->GetTrigger("Tap"));  // used up
    // 0.3 s at 20 units a second is 6, and passes the event at 0.25 once. Another 0.3 makes 0.6,
    // past the end of the 0.5 s clip, so the exit time of one full play is met.
    anim->Advance(0.3f);
    EXPECT_FLOAT_EQ(body->GetComponent<RectTransform>()->anchoredPosition.y,
                    6);  // interface objects move by anchors
    EXPECT_EQ(events, std::vector<std::string>{"peak"});
    anim->Advance(0.3f);  // past the end: back to idle
    EXPECT_EQ(anim->GetCurrentStateInfo(0).name, "chick-idle");
    EXPECT_EQ(entered, (std::vector<std::string>{"chick-tap", "chick-idle"}));
    // Float conditions from any state.
    anim->SetFloat("StressLevel", 0.95f);
    anim->Advance(0.01f);
    EXPECT_EQ(anim->GetCurrentStateInfo(0).name, "chick-stress");
    anim->Advance(0.01f);
    EXPECT_EQ(entered.back(), "chick-stress");
    EXPECT_EQ(std::count(entered.begin(), entered.end(), "chick-stress"), 1);  // no re-entry
}

TEST_F(AnimatorTest, LayerWeightBlendsOverTheBaseLayer) {
    anim->Play("chick-idle", 0, 0.5f);
    anim->SetLayerWeight(1, 0.0f);
    anim->Advance(0);
    EXPECT_FLOAT_EQ(body->transform.localScale.y, 1.5f);
    anim->SetLayerWeight(1, 0.5f);
    anim->Advance(0);
    // Halfway from the base layer's 1.5 to 0. The base layer has no alpha curve, so alpha blends
    // from the image's own colour.
    EXPECT_FLOAT_EQ(body->transform.localScale.y, 0.75f);
    EXPECT_FLOAT_EQ(image->color.a, 0.6f);  // from the object's own 1 towards 0.2
    anim->SetLayerWeight(1, 1);
    anim->Advance(0);
    EXPECT_FLOAT_EQ(body->transform.localScale.y, 0);
}

TEST_F(AnimatorTest, PlayAtNormalisedTimeSpeedAndFrames) {
    anim->Play("chick-idle", 0, 0.25f);
    EXPECT_FLOAT_EQ(anim->GetCurrentStateInfo(0).normalizedTime, 0.25f);
    EXPECT_FLOAT_EQ(anim->GetCurrentStateInfo(0).length, 1);
    anim->speed = 2;
    anim->SetLayerWeight(1, 0);
    // A quarter second at speed 2 adds 0.5 to the starting 0.25 of a one-second clip. The
    // tolerance leaves room for whole frame steps.
    Advance(0.25);  // the component runs on game time
    EXPECT_NEAR(anim->GetCurrentStateInfo(0).normalizedTime, 0.75f, 0.04f);
    EXPECT_NEAR(body->transform.localScale.y, 1.75f, 0.04f);
    LogCapture cap;
    anim->Play("no-such-state");
    anim->SetBool("Nope", true);
    EXPECT_TRUE(cap.Contains("no-such-state"));
    EXPECT_TRUE(cap.Contains("Nope"));
    EXPECT_EQ(anim->GetCurrentStateInfo(0).name, "chick-idle");
}

TEST_F(AnimatorTest, CrossFadeAndActiveCurves) {
    auto a = std::make_shared<AnimationClip>();
    a->Add(AnimProperty::PositionX, AnimationCurve::Constant(0, 1, 0), "Body");
    auto b = std::make_shared<AnimationClip>();
    b->Add(AnimProperty::PositionX, AnimationCurve::Constant(0, 1, 10), "Body");
    b->Add(AnimProperty::Active, AnimationCurve::Constant(0, 1, 0), "Body");
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Go", AnimatorParameter::Type::Bool);
    c->AddState(0, "a", a);
    c->AddState(0, "b", b);
    c->AddTransition(0, "a", "b").When("Go").Duration(0.4f);
    anim->SetController(c);
    anim->SetBool("Go", true);
    anim->Advance(0.0f);
    EXPECT_TRUE(anim->IsInTransition(0));
    // A quarter of the 0.4 fade gives 2.5, three quarters give 7.5. Active is on or off and cannot
    // be mixed: the object stays on at a quarter and is off at three quarters.
    anim->Advance(0.1f);
    EXPECT_NEAR(body->GetComponent<RectTransform>()->anchoredPosition.x, 2.5f, 1e-4);
    EXPECT_TRUE(body->activeSelf());
    anim->Advance(0.2f);
    EXPECT_NEAR(body->GetComponent<RectTransform>()->anchoredPosition.x, 7.5f, 1e-4);
    EXPECT_FALSE(body->activeSelf());
    anim->Advance(0.2f);
    EXPECT_FALSE(anim->IsInTransition(0));
    EXPECT_FLOAT_EQ(body->GetComponent<RectTransform>()->anchoredPosition.x, 10);
}

}  // namespace
}  // namespace cw::test
