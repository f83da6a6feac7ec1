// Bodies on their own: falling, forces, torque, drag, constraints, the simulated switch,
// kinematic moves and writing poses back to objects.
#include <gtest/gtest.h>

#include <cmath>

#include "physics_fixture.h"

namespace cw::test {
namespace {

// Semi-implicit steps: v grows by g dt each step before moving, so after n steps the
// body has fallen g dt^2 n (n + 1) / 2.
float FallAfter(int n, float g, float scale = 1) {
    // For one step at 9.81 this gives 9.81 * 0.0004 * 1 = 0.0039. For 50 steps it gives 9.81 *
    // 0.0004 * 1275 = 5.003, a little more than the 4.905 of the continuous formula, so tests must
    // not use g t^2 / 2. The product is float from the left, so the halving never truncates.
    float dt = static_cast<float>(Engine::kFixedStep);
    return g * scale * dt * dt * n * (n + 1) / 2;
}

class BodiesTest : public PhysicsTest {};

TEST_F(BodiesTest, FallsTheExpectedDistanceInFixedSteps) {
    struct Case {
        float gravityScale;
        // The rows include a body without gravity, which must stay at 100, and one with negative
        // scale, which rises: 0.5 * 9.81 * 0.0004 * 210 = 0.412 in 20 steps, ending near 100.412.
        int steps;
    } cases[] = {{1, 1}, {1, 25}, {1, 50}, {2, 50}, {0, 50}, {-0.5f, 20}};
    for (auto [scale, steps] : cases) {
        GameObject* o = MakeEgg({0, 100});
        auto* rb = o->GetComponent<Rigidbody2D>();
        rb->SetGravityScale(scale);
        // The world is shared by all the cases, so its counter keeps growing and only the
        // difference tells how many steps this case took.
        long long before = world().stepCount();
        Steps(steps);
        EXPECT_EQ(world().stepCount() - before, steps);
        float expected = 100 - FallAfter(steps, 9.81f, scale);
        EXPECT_NEAR(o->position().y, expected, 1e-3f) << "scale " << scale << ", steps " << steps;
        EXPECT_NEAR(rb->velocity().y, -9.81f * scale * 0.02f * steps, 1e-3f);
        EXPECT_FLOAT_EQ(o->position().x, 0);
        Destroy(o);
    }
}

TEST_F(BodiesTest, GravityCanBeChanged) {
    Physics2D::SetGravity({0, -20});
    GameObject* o = MakeEgg({0, 0});
    Steps(10);
    EXPECT_NEAR(o->position().y, -FallAfter(10, 20), 1e-4f);
    EXPECT_EQ(Physics2D::gravity(), Vec2(0, -20));
}

TEST_F(BodiesTest, ABodyUnderAParentWritesItsWorldPoseBack) {
    GameObject* parent = CreateObject("Room");
    parent->transform.localPosition = {5, 2, 3};
    parent->transform.localRotation = 90;
    GameObject* o = MakeEgg({0, 0});
    o->SetParent(parent);
    // The quarter turn takes (1, 0) to (0, 1), and adding the parent's (5, 2) gives (5, 3). World
    // down is then the parent's negative x axis, so the fall has to be converted into parent space
    // before it is written to the local position.
    o->transform.localPosition = {1, 0, 0};  // world (5, 3) under the turned parent
    Steps(10);
    Vec3 p = o->position();
    EXPECT_NEAR(p.x, 5, 1e-4f);
    EXPECT_NEAR(p.y, 3 - FallAfter(10, 9.81f), 1e-4f);
    EXPECT_NEAR(p.z, 3, 1e-6f);             // depth is left alone
    EXPECT_NEAR(o->rotation(), 90, 1e-3f);  // the parent's turn, unchanged by the fall
}

TEST_F(BodiesTest, ObjectsMovedByHandCarryTheirBodies) {
    Physics2D::SetGravity({0, 0});
    GameObject* o = MakeEgg({0, 0});
    auto* rb = o->GetComponent<Rigidbody2D>();
    rb->SetVelocity({1, 0});
    Steps(1);
    o->transform.localPosition = {10, 10, 0};
    o->transform.localRotation = 30;
    Steps(1);
    // The velocity survives the move by hand: the step starts from the new x of 10 and adds 1 *
    // 0.02.
    EXPECT_NEAR(o->position().x, 10.02f, 1e-4f);
    EXPECT_NEAR(o->position().y, 10, 1e-4f);
    EXPECT_NEAR(rb->rotation(), 30, 1e-3f);
    // And queries see a hand-moved object at once.
    o->transform.localPosition = {-4, 4, 0};
    // No step runs between the move and this query, so the query itself has to pick up the changed
    // transform.
    EXPECT_EQ(Physics2D::OverlapPoint({-4, 4}), o->GetComponent<Collider2D>());
}

// A component that pushes its body every frame, as the eggs push towards the middle.
class Pusher : public Component {
public:
    Vec2 force;
    float torque = 0;
    // Needs a Rigidbody2D on the same object. Pushes made here wait for a later step, because
    // FixedUpdate comes before Update within a frame.
    void Update() override {
        auto* rb = GetComponent<Rigidbody2D>();
        rb->AddForce(force);
        if (torque != 0) rb->AddTorque(torque);
    }
};

TEST_F(BodiesTest, ForcesAddUpPerFrameAndApplyAtTheNextStep) {
    Physics2D::SetGravity({0, 0});
    struct Case {
        float mass;
        int framesBeforeStep;  // frames of pushing before the step that applies them
    } cases[] = {{1, 1}, {2, 1}, {1, 2}, {0.5f, 3}};
    for (auto [mass, frames] : cases) {
        GameObject* o = MakeEgg({0, 0});
        auto* rb = o->GetComponent<Rigidbody2D>();
        rb->SetMass(mass);
        // The pushes are made directly and the world is stepped by hand, so the number of pushes
        // per step is exact. With mass 0.5 and three pushes, the speed is 3 * 3 / 0.5 * 0.02 =
        // 0.36.
        for (int i = 0; i < frames; ++i) rb->AddForce({3, 0});
        EXPECT_FLOAT_EQ(rb->velocity().x, 0);  // nothing until the step
        world().Step(0.02f);
        EXPECT_NEAR(rb->velocity().x, 3.f * frames / mass * 0.02f, 1e-5f) << mass << " " << frames;
        world().Step(0.02f);  // forces are cleared by the step that used them
        EXPECT_NEAR(rb->velocity().x, 3.f * frames / mass * 0.02f, 1e-5f);
        Destroy(o);
    }
}

TEST_F(BodiesTest, ForcesFromUpdateReachTheBodyThroughTheFrameLoop) {
    Physics2D::SetGravity({0, 0});
    GameObject* o = MakeEgg({0, 0});
    o->AddComponent<Pusher>()->force = {1, 0};
    Steps(11);  // ten frames of pushing applied by ten steps (the first frame's step came before Update)
    EXPECT_NEAR(o->GetComponent<Rigidbody2D>()->velocity().x, 10 * 0.02f, 1e-5f);
}

TEST_F(BodiesTest, ImpulsesChangeVelocityAtOnce) {
    Physics2D::SetGravity({0, 0});
    GameObject* o = MakeEgg({0, 0});
    auto* rb = o->GetComponent<Rigidbody2D>();
    rb->SetMass(2);
    rb->AddForce({4, 0}, ForceMode2D::Impulse);
    // An impulse is divided by the mass alone, with no step time: 4 / 2 = 2, readable before any
    // step.
    EXPECT_NEAR(rb->velocity().x, 2, 1e-5f);
    rb->AddTorque(0.5f, ForceMode2D::Impulse);
    EXPECT_GT(rb->angularVelocity(), 0);
}

TEST_F(BodiesTest, TorqueSpinsAndAngularDragSlowsTheSpin) {
    Physics2D::SetGravity({0, 0});
    GameObject* a = MakeEgg({0, 0});
    GameObject* b = MakeEgg({5, 0});
    // Both eggs get the same torque and share one step before their drags differ, so the spin of a
    // can serve as the reference for b.
    for (auto* o : {a, b}) o->GetComponent<Rigidbody2D>()->AddTorque(-3);
    Steps(1);
    auto* ra = a->GetComponent<Rigidbody2D>();
    auto* rbd = b->GetComponent<Rigidbody2D>();
    EXPECT_LT(ra->angularVelocity(), 0);  // clockwise for a negative torque
    rbd->SetAngularDrag(5);
    ra->SetAngularDrag(0);
    float w = ra->angularVelocity();
    Steps(20);
    EXPECT_NEAR(ra->angularVelocity(), w, 1e-3f);
    // The spin w is negative, so greater means closer to zero: with w at -10, b must have slowed
    // to above -5.
    EXPECT_GT(rbd->angularVelocity(), w * 0.5f);  // dragged towards 0
    EXPECT_LT(a->rotation(), 0);                  // the object turned with the body
}

TEST_F(BodiesTest, ConstraintsHoldTheFrozenMotions) {
    GameObject* o = MakeEgg({0, 10});
    auto* rb = o->GetComponent<Rigidbody2D>();
    rb->SetConstraints(kFreezePositionY | kFreezeRotation);
    rb->SetVelocity({1, 5});
    // The frozen part is dropped as the velocity is set, without waiting for a step.
    EXPECT_FLOAT_EQ(rb->velocity().y, 0);
    rb->AddTorque(10);
    Steps(10);
    EXPECT_NEAR(o->position().y, 10, 1e-5f);
    EXPECT_NEAR(o->position().x, 0.2f, 1e-4f);
    EXPECT_NEAR(o->rotation(), 0, 1e-5f);

    // The new mask replaces the old one, so y is free again and the body falls about 0.216 in ten
    // steps, while x stays at 0.2 despite the velocity asked for.
    rb->SetConstraints(kFreezePositionX);
    rb->SetVelocity({1, 0});
    Steps(10);
    EXPECT_NEAR(o->position().x, 0.2f, 1e-5f);
    EXPECT_LT(o->position().y, 10 - 0.1f);

    rb->SetConstraints(kFreezeAll);
    float y = o->position().y;
    Steps(10);
    EXPECT_NEAR(o->position().y, y, 1e-6f);
    EXPECT_EQ(rb->velocity(), Vec2(0, 0));

    rb->SetConstraints(kConstraintsNone);  // freed: it falls again from rest
    Steps(5);
    // Gravity must not build up speed while the body is frozen; any stored velocity would make
    // this fall longer than the 0.059 of five steps from rest.
    EXPECT_NEAR(o->position().y, y - FallAfter(5, 9.81f), 1e-4f);
}

TEST_F(BodiesTest, AFullyFrozenBodyHoldsUpWhatLandsOnIt) {
    GameObject* base = MakeEgg({0, 0});
    base->GetComponent<Rigidbody2D>()->SetConstraints(kFreezeAll);
    GameObject* top = MakeBox({0, 1}, {0.2f, 0.2f}, true);
    Steps(100);
    EXPECT_NEAR(base->position().y, 0, 1e-6f);
    // The centre of the box lies one egg half height, 0.13, plus half its own 0.2 side above the
    // egg's centre; the tolerance leaves room for the small gap between resting shapes.
    EXPECT_NEAR(top->position().y, 0.13f + 0.1f, 0.02f);
}

TEST_F(BodiesTest, TheSimulatedSwitchStopsAndResumesABody) {
    GameObject* o = MakeEgg({0, 10});
    auto* rb = o->GetComponent<Rigidbody2D>();
    Steps(10);
    float y = o->position().y;
    Vec2 v = rb->velocity();
    rb->SetSimulated(false);
    EXPECT_FALSE(rb->isInSimulation());
    Steps(20);
    EXPECT_FLOAT_EQ(o->position().y, y);
    rb->AddForce({0, 100});  // ignored while out of the simulation
    rb->SetSimulated(true);
    // The switch keeps the velocity, unlike deactivating the whole object, after which a body
    // starts again from rest.
    EXPECT_EQ(rb->velocity(), v);
    Steps(1);
    // Exactly one step of gravity, 0.196, is added; a remembered upward push of 100 would show up
    // here.
    EXPECT_NEAR(rb->velocity().y, v.y - 9.81f * 0.02f, 1e-4f);
    EXPECT_LT(o->position().y, y);
}

TEST_F(BodiesTest, AnUnsimulatedBodyNoLongerCollides) {
    MakeFloor(0);
    GameObject* lid = MakeBox({0, 1}, {2, 0.1f}, true);
    lid->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    GameObject* egg = MakeEgg({0, 2});
    Steps(60);
    // The top of the lid is at 1.05, so a centre above 1 means that the lid holds the egg.
    EXPECT_GT(egg->position().y, 1);
    lid->GetComponent<Rigidbody2D>()->SetSimulated(false);
    Steps(60);
    EXPECT_LT(egg->position().y, 0.5f);
    // The lower bound shows that only the lid stopped colliding; the floor still catches the egg.
    EXPECT_GT(egg->position().y, 0);
}

TEST_F(BodiesTest, KinematicBodiesMoveByMovePositionAndIgnoreGravity) {
    GameObject* o = MakeBox({0, 0}, {1, 0.2f}, true);
    auto* rb = o->GetComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    Steps(5);
    EXPECT_FLOAT_EQ(o->position().y, 0);
    // The whole distance is covered in the next step, however far it is, and the velocity used for
    // it must not carry over into later steps.
    rb->MovePosition({1, 0.5f});
    Steps(1);
    EXPECT_NEAR(o->position().x, 1, 1e-4f);
    EXPECT_NEAR(o->position().y, 0.5f, 1e-4f);
    Steps(3);  // and stops there
    EXPECT_NEAR(o->position().x, 1, 1e-4f);
    EXPECT_EQ(rb->velocity(), Vec2(0, 0));
}

TEST_F(BodiesTest, SleepingAndWaking) {
    MakeFloor(0);
    GameObject* o = MakeEgg({0, 0.2f});
    auto* rb = o->GetComponent<Rigidbody2D>();
    // Three seconds give the egg time to land, come to rest and fall asleep by itself.
    Steps(150);
    EXPECT_TRUE(rb->IsSleeping());
    rb->AddForce({0, 0});  // a zero push leaves it asleep
    EXPECT_TRUE(rb->IsSleeping());
    rb->WakeUp();
    EXPECT_TRUE(rb->IsAwake());
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
}

TEST_F(BodiesTest, BadSettingsAreRefusedWithAMessage) {
    GameObject* o = MakeEgg({0, 0});
    auto* rb = o->GetComponent<Rigidbody2D>();
    rb->SetMass(-1);
    // A refused value leaves the earlier positive mass in place. The collider size below is
    // refused although only one of its two sides is zero.
    EXPECT_GT(rb->mass(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "mass must be positive"));
    o->GetComponent<CapsuleCollider2D>()->SetSize({0, 1});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "size must be positive"));
    Steps(2);  // still a working body
    EXPECT_LT(o->position().y, 0);
}

TEST_F(BodiesTest, AutoMassFollowsDensityAndArea) {
    GameObject* o = MakeBox({0, 0}, {2, 1}, true);
    auto* rb = o->GetComponent<Rigidbody2D>();
    // Without auto mass the default of 1 holds, whatever the area of the box.
    EXPECT_FLOAT_EQ(rb->mass(), 1);
    rb->SetUseAutoMass(true);
    o->GetComponent<Collider2D>()->SetDensity(3);
    // Density is set after auto mass is switched on, so the mass has to follow the later change: 3
    // * (2 * 1) = 6.
    EXPECT_NEAR(rb->mass(), 6, 1e-4f);
}

}  // namespace
}  // namespace cw::test
