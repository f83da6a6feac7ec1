// Bodies and colliders following their objects: activation, destruction, pooling,
// colliders on children and colliders gaining or losing a body.
#include <gtest/gtest.h>

#include "engine/pool.h"
#include "physics_fixture.h"

namespace cw::test {
namespace {

class LifecycleTest : public PhysicsTest {};

TEST_F(LifecycleTest, DeactivationTakesTheBodyOutAndReactivationBringsItBack) {
    MakeFloor(0);
    GameObject* lid = MakeBox({0, 1}, {2, 0.1f}, false, 0, "Lid");
    GameObject* egg = MakeEgg({0, 3});
    Steps(20);
    float y = egg->position().y;
    egg->SetActive(false);
    EXPECT_FALSE(egg->GetComponent<Rigidbody2D>()->isInSimulation());
    Steps(20);
    EXPECT_FLOAT_EQ(egg->position().y, y);
    EXPECT_EQ(Physics2D::OverlapPoint({0, y}), nullptr);

    egg->SetActive(true);  // back where it was, from rest
    EXPECT_EQ(egg->GetComponent<Rigidbody2D>()->velocity(), Vec2(0, 0));
    Steps(1);
    EXPECT_NEAR(egg->position().y, y - FallAfterOneStep(), 1e-4f);
    Steps(60);
    EXPECT_NEAR(egg->position().y, 1.05f + 0.13f, 0.03f);  // the lid holds it

    lid->SetActive(false);  // a static collider goes too
    Steps(60);
    EXPECT_NEAR(egg->position().y, 0.13f, 0.03f);
    lid->SetActive(true);  // and comes back where its object is
    EXPECT_EQ(Physics2D::OverlapPoint({0.9f, 1}), lid->GetComponent<Collider2D>());
}

TEST_F(LifecycleTest, DestroyingAnObjectRemovesItsBody) {
    MakeFloor(0);
    int before = world().bodyCount();
    GameObject* lower = MakeEgg({0, 0.2f});
    GameObject* upper = MakeEgg({0, 0.6f});
    EXPECT_EQ(world().bodyCount(), before + 2);
    Steps(60);
    ASSERT_GT(upper->position().y, 0.3f);
    Handle<GameObject> h(lower);
    Destroy(lower);
    EXPECT_FALSE(h);
    EXPECT_EQ(world().bodyCount(), before + 1);
    Steps(60);
    EXPECT_NEAR(upper->position().y, 0.13f, 0.03f);  // nothing under it any more
    EXPECT_EQ(world().touchingPairCount(), 1);
}

TEST_F(LifecycleTest, DestroyInTheFrameWaitsForTheEndOfTheFrame) {
    GameObject* egg = MakeEgg({0, 0});
    int bodies = world().bodyCount();
    class SelfDestruct : public Component {
    public:
        void Update() override { Destroy(&gameObject()); }
    };
    egg->AddComponent<SelfDestruct>();
    Frame(0.02);
    EXPECT_EQ(world().bodyCount(), bodies - 1);
    Steps(3);
}

TEST_F(LifecycleTest, PooledEggsAreReusedWithTheirBodies) {
    MakeFloor(0);
    Template eggTemplate{"PhysEgg", [](GameObject& root) {
                             root.AddComponent<Rigidbody2D>();
                             root.AddComponent<CapsuleCollider2D>()->SetSize({0.2f, 0.26f});
                         }};
    ObjectPool pool(eggTemplate);
    pool.WarmUp(3);
    int bodies = world().bodyCount();
    GameObject* egg = pool.Get();
    egg->SetPosition({1, 2, 0});
    Steps(60);
    EXPECT_NEAR(egg->position().y, 0.13f, 0.03f);
    EXPECT_NEAR(egg->position().x, 1, 0.01f);
    pool.Release(egg);
    Steps(5);

    GameObject* again = pool.Get();
    ASSERT_EQ(again, egg);
    again->SetPosition({-1, 1, 0});
    auto* rb = again->GetComponent<Rigidbody2D>();
    EXPECT_EQ(rb->velocity(), Vec2(0, 0));
    Steps(1);  // starts from the new place at rest
    EXPECT_NEAR(again->position().x, -1, 1e-4f);
    EXPECT_NEAR(again->position().y, 1 - FallAfterOneStep(), 1e-4f);
    Steps(60);
    EXPECT_NEAR(again->position().y, 0.13f, 0.03f);  // and still lands on the floor
    EXPECT_EQ(world().bodyCount(), bodies);          // no body was made or lost
    EXPECT_EQ(rb->GetAttachedColliders().size(), 1u);
}

TEST_F(LifecycleTest, AChildColliderAttachesToItsParentsBody) {
    MakeFloor(0);
    GameObject* parent = CreateObject("Cart");
    parent->transform.localPosition = {0, 1, 0};
    auto* rb = parent->AddComponent<Rigidbody2D>();
    GameObject* wheel = CreateObject("Wheel", parent);
    wheel->transform.localPosition = {0, -0.5f, 0};
    auto* circle = wheel->AddComponent<CircleCollider2D>();
    circle->SetRadius(0.2f);
    EXPECT_EQ(circle->attachedRigidbody(), rb);
    ASSERT_EQ(rb->GetAttachedColliders().size(), 1u);
    auto* bodySide = parent->AddComponent<ContactCounter>();  // contacts reach the body's object too
    auto* wheelSide = wheel->AddComponent<ContactCounter>();
    Steps(100);
    EXPECT_EQ(bodySide->enters, 1);
    EXPECT_EQ(wheelSide->enters, 1);
    // The wheel under the body rests on the floor; the body sits 0.5 above it.
    EXPECT_NEAR(wheel->position().y, 0.2f, 0.02f);
    EXPECT_NEAR(parent->position().y, 0.7f, 0.02f);
    EXPECT_EQ(wheel->transform.localPosition.y, -0.5f);  // the child is not moved itself
}

TEST_F(LifecycleTest, ScaledChildCollidersFollowScaleChanges) {
    MakeFloor(0);
    GameObject* parent = CreateObject("Body");
    parent->transform.localPosition = {0, 1, 0};
    parent->AddComponent<Rigidbody2D>();
    GameObject* shape = CreateObject("Shape", parent);
    shape->AddComponent<BoxCollider2D>()->SetSize({0.2f, 0.2f});
    shape->transform.localScale = {2, 2, 1};
    Steps(100);
    EXPECT_NEAR(parent->position().y, 0.2f, 0.02f);
    shape->transform.localScale = {4, 4, 1};
    Steps(100);
    EXPECT_NEAR(parent->position().y, 0.4f, 0.02f);
}

TEST_F(LifecycleTest, CollidersMoveBetweenFixedAndMovingBodies) {
    MakeFloor(0);
    GameObject* o = MakeBox({0, 1}, {0.2f, 0.2f}, false);
    auto* box = o->GetComponent<Collider2D>();
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    Steps(20);
    EXPECT_FLOAT_EQ(o->position().y, 1);  // a plain collider stays put

    auto* rb = o->AddComponent<Rigidbody2D>();  // gaining a body makes it fall
    EXPECT_EQ(box->attachedRigidbody(), rb);
    Steps(60);
    EXPECT_NEAR(o->position().y, 0.1f, 0.02f);

    Destroy(rb);  // losing it fixes it where it lies
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    EXPECT_TRUE(box->isInSimulation());
    GameObject* egg = MakeEgg({0, 1});
    Steps(60);
    EXPECT_NEAR(egg->position().y, 0.2f + 0.13f + 0.02f, 0.02f);  // shapes keep a thin skin apart
}

TEST_F(LifecycleTest, DisablingAColliderAloneTakesOnlyItsShapeAway) {
    MakeFloor(0);
    GameObject* parent = CreateObject("Body");
    parent->transform.localPosition = {0, 1, 0};
    parent->AddComponent<Rigidbody2D>();
    GameObject* low = CreateObject("Low", parent);
    low->transform.localPosition = {0, -0.5f, 0};
    low->AddComponent<BoxCollider2D>()->SetSize({0.2f, 0.2f});
    auto* own = parent->AddComponent<BoxCollider2D>();
    own->SetSize({0.2f, 0.2f});
    Steps(100);
    EXPECT_NEAR(parent->position().y, 0.6f, 0.02f);  // standing on the low box
    low->SetActive(false);
    Steps(100);
    EXPECT_NEAR(parent->position().y, 0.1f, 0.02f);  // on its own box now
    // The body goes out and comes back while the low box stays off: still only one shape.
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(parent->GetComponent<Rigidbody2D>()->GetAttachedColliders().size(), 1u);
    own->SetEnabled(false);
    Steps(60);
    EXPECT_LT(parent->position().y, -1);
}

TEST_F(LifecycleTest, TheWorldGoesWithItsEngine) {
    {
        Engine inner;
        PhysicsWorld& w = PhysicsWorld::Current();
        GameObject* egg = MakeEgg({0, 0});
        EXPECT_EQ(w.bodyCount(), 1);
        inner.Frame(0.02);
        EXPECT_LT(egg->position().y, 0);
    }
    // Back on the test's engine, whose world never saw the inner egg.
    EXPECT_EQ(world().bodyCount(), 0);
}

}  // namespace
}  // namespace cw::test
