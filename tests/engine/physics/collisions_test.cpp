// Piles, layers and the collision matrix, contact callbacks and queries.
#include <gtest/gtest.h>

#include <cmath>

#include "physics_fixture.h"

namespace cw::test {
namespace {

class CollisionsTest : public PhysicsTest {};

TEST_F(CollisionsTest, APileSettlesOnTheFloorAndStaysAboveIt) {
    MakeFloor(0, -1.5f, 1.5f, 4);
    std::vector<GameObject*> eggs;
    for (int i = 0; i < 150; ++i) eggs.push_back(MakeEgg({-1.2f + 0.24f * (i % 11), 0.3f + 0.3f * (i / 11)}));
    Advance(8);
    int resting = 0;
    for (auto* e : eggs) {
        Vec3 p = e->position();
        // The lowest point of an egg, however it lies, is at most its half height below it.
        EXPECT_GT(p.y, 0.1f - 0.02f) << e->name;
        EXPECT_GT(p.x, -1.5f);
        EXPECT_LT(p.x, 1.5f);
        if (e->GetComponent<Rigidbody2D>()->velocity().Length() < 0.05f) ++resting;
    }
    EXPECT_GE(resting, 145);
    float topBefore = 0;
    for (auto* e : eggs) topBefore = std::max(topBefore, e->position().y);
    Advance(4);  // and it stays put
    float topAfter = 0;
    for (auto* e : eggs) topAfter = std::max(topAfter, e->position().y);
    EXPECT_NEAR(topAfter, topBefore, 0.02f);
    EXPECT_LT(world().awakeBodyCount(), 20);
}

TEST_F(CollisionsTest, FastBodiesDoNotPassThroughTheFloor) {
    EXPECT_TRUE(world().continuousCollision());
    MakeFloor(0);
    GameObject* egg = MakeEgg({0, 2});
    egg->GetComponent<Rigidbody2D>()->SetVelocity({0, -90});  // over 1.5 egg heights per step
    Steps(30);
    EXPECT_GT(egg->position().y, 0.05f);
}

TEST_F(CollisionsTest, IgnoredLayersPassThroughEachOtherAndOthersCollide) {
    ASSERT_TRUE(LayerMask::Define(8, "DoesNotCollide"));
    ASSERT_TRUE(LayerMask::Define(9, "PhysRoom1"));
    int none = LayerMask::NameToLayer("DoesNotCollide");
    int room = LayerMask::NameToLayer("PhysRoom1");
    EXPECT_EQ(none, 8);
    EXPECT_EQ(room, 9);
    // Eggs that do not collide meet only the floor; room eggs meet each other.
    Physics2D::IgnoreLayerCollision(none, none);
    Physics2D::IgnoreLayerCollision(none, room);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(room, none));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(room, room));

    struct Case {
        int lower, upper;
        bool stacks;
    } cases[] = {
        {room, room, true}, {room, none, false}, {none, room, false}, {none, none, false}, {0, none, true}};
    for (auto [lower, upper, stacks] : cases) {
        GameObject* floor = MakeFloor(0);
        GameObject* a = MakeBox({0, 0.1f}, {0.4f, 0.2f}, true, lower);
        GameObject* b = MakeBox({0, 0.5f}, {0.4f, 0.2f}, true, upper);
        Steps(100);
        EXPECT_NEAR(a->position().y, 0.1f, 0.03f);
        if (stacks)
            EXPECT_NEAR(b->position().y, 0.3f, 0.03f) << lower << " under " << upper;
        else
            EXPECT_NEAR(b->position().y, 0.1f, 0.03f) << lower << " under " << upper;
        for (auto* o : {floor, a, b}) Destroy(o);
    }
}

TEST_F(CollisionsTest, ChangingLayersOrTheMatrixTakesEffectOnLyingBodies) {
    LayerMask::Define(8, "DoesNotCollide");
    LayerMask::Define(9, "PhysRoom1");
    Physics2D::IgnoreLayerCollision(8, 8);
    Physics2D::IgnoreLayerCollision(8, 9);
    MakeFloor(0);
    GameObject* a = MakeBox({0, 0.1f}, {0.4f, 0.2f}, true, 9);
    GameObject* b = MakeBox({0, 0.5f}, {0.4f, 0.2f}, true, 9);
    Steps(60);
    ASSERT_NEAR(b->position().y, 0.3f, 0.03f);
    b->layer = 8;  // an egg switching layer is seen at the next step
    Steps(60);
    EXPECT_NEAR(b->position().y, 0.1f, 0.03f);
    b->layer = 9;  // back on the room layer the two push apart
    Steps(60);
    EXPECT_GT(std::fabs(a->position().x - b->position().x) + std::fabs(a->position().y - b->position().y),
              0.15f);
    // A matrix change reaches bodies that already touch.
    GameObject* c = MakeBox({2, 0.5f}, {0.4f, 0.2f}, true, 9);
    GameObject* d = MakeBox({2, 0.1f}, {0.4f, 0.2f}, true, 9);
    Steps(60);
    ASSERT_NEAR(c->position().y, 0.3f, 0.03f);
    Physics2D::IgnoreLayerCollision(9, 9);
    Steps(60);
    EXPECT_NEAR(c->position().y, 0.1f, 0.03f);
    EXPECT_NEAR(d->position().y, 0.1f, 0.03f);
}

TEST_F(CollisionsTest, LayerNamesAreCheckedAndOutOfRangeLayersFallBackToDefault) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Nowhere"), -1);
    EXPECT_TRUE(LayerMask::Define(31, "Top"));
    EXPECT_EQ(LayerMask::LayerToName(31), "Top");
    EXPECT_FALSE(LayerMask::Define(32, "TooFar"));
    EXPECT_FALSE(LayerMask::Define(5, "Top"));  // already taken
    EXPECT_TRUE(log.Contains(LogLevel::Error, "already layer 31"));
    EXPECT_EQ(LayerMask::GetMask({"Default", "Top", "Nowhere"}), (1u << 0) | (1u << 31));
    Physics2D::IgnoreLayerCollision(-1, 40);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "IgnoreLayerCollision"));

    // A layer number outside the range collides like Default and says so once.
    MakeFloor(0);
    GameObject* o = MakeBox({0, 0.5f}, {0.2f, 0.2f}, true, 77);
    Steps(60);
    EXPECT_NEAR(o->position().y, 0.1f, 0.03f);
    EXPECT_EQ(log.Count("layer 77"), 1);
}

TEST_F(CollisionsTest, ContactBeginFiresOncePerTouchingPair) {
    // A floor of three segments: an egg resting across the joint still touches one collider.
    GameObject* holder = CreateObject("FloorCollider");
    GameObject* edge = CreateObject("Floor", holder);
    edge->AddComponent<EdgeCollider2D>()->SetPoints({{-2, 0}, {0, 0}, {0.001f, 0}, {2, 0}});
    GameObject* egg = MakeEgg({0, 0.5f});
    auto* counter = egg->AddComponent<ContactCounter>();
    auto* floorCounter = edge->AddComponent<ContactCounter>();
    Steps(150);
    EXPECT_EQ(counter->enters, 1);
    EXPECT_EQ(counter->exits, 0);
    EXPECT_EQ(floorCounter->enters, 1);
    ASSERT_EQ(counter->otherParents.size(), 1u);
    EXPECT_EQ(counter->otherParents[0], "FloorCollider");

    // Leaving and landing again is a new contact.
    egg->GetComponent<Rigidbody2D>()->SetVelocity({0, 3});
    Steps(100);
    EXPECT_EQ(counter->exits, 1);
    EXPECT_EQ(counter->enters, 2);
}

TEST_F(CollisionsTest, CollisionDetailsDescribeBothSides) {
    MakeFloor(0);
    GameObject* egg = MakeEgg({0, 0.5f});
    Collision2D seen;
    auto* counter = egg->AddComponent<ContactCounter>();
    counter->onEnter = [&](ContactCounter&, const Collision2D& c) { seen = c; };
    Steps(30);
    ASSERT_EQ(counter->enters, 1);
    EXPECT_EQ(seen.otherCollider, egg->GetComponent<Collider2D>());
    EXPECT_EQ(seen.otherRigidbody, egg->GetComponent<Rigidbody2D>());
    EXPECT_EQ(seen.rigidbody, nullptr);  // the floor is a plain static collider
    EXPECT_EQ(seen.gameObject->name, "Floor");
    EXPECT_GT(seen.relativeVelocity.y, 1);  // the floor comes up at the falling egg
    ASSERT_GE(seen.contactCount, 1);
    EXPECT_NEAR(seen.contacts[0].normal.y, -1, 1e-3f);  // from the egg down to the floor
    EXPECT_NEAR(seen.contacts[0].point.y, 0, 0.02f);
}

TEST_F(CollisionsTest, DestroyingObjectsInsideTheCallbackIsSafe) {
    // Inside the frame loop (destruction deferred to the end of the frame) and from a
    // step run by hand (destruction at once), the egg removes itself and its floor.
    for (bool byHand : {false, true}) {
        GameObject* floor = MakeFloor(0);
        GameObject* egg = MakeEgg({0, 0.5f});
        GameObject* other = MakeEgg({0.05f, 0.8f});
        Handle<GameObject> eggH(egg), floorH(floor);
        auto* counter = egg->AddComponent<ContactCounter>();
        floor->GetChild(0)->AddComponent<ContactCounter>();  // a listener on the far side too
        counter->onEnter = [&](ContactCounter& self, const Collision2D& c) {
            Destroy(&self.gameObject());
            Destroy(c.collider->gameObject().parent());
        };
        for (int i = 0; i < 60 && eggH; ++i) {
            if (byHand)
                world().Step(0.02f);
            else
                Frame(0.02);
        }
        EXPECT_FALSE(eggH) << byHand;
        EXPECT_FALSE(floorH);
        Steps(60);  // the other egg falls on unhindered
        EXPECT_LT(other->position().y, -1);
        Destroy(other);
    }
}

TEST_F(CollisionsTest, DeactivatingInsideTheCallbackIsSafe) {
    MakeFloor(0);
    GameObject* egg = MakeEgg({0, 0.5f});
    auto* counter = egg->AddComponent<ContactCounter>();
    counter->onEnter = [](ContactCounter& self, const Collision2D&) { self.gameObject().SetActive(false); };
    Steps(60);
    EXPECT_EQ(counter->enters, 1);
    EXPECT_FALSE(egg->activeSelf());
    EXPECT_FALSE(egg->GetComponent<Rigidbody2D>()->isInSimulation());
}

TEST_F(CollisionsTest, TriggersReportOverlapsWithoutPushing) {
    GameObject* zone = MakeBox({0, 0}, {2, 0.5f}, false);
    zone->GetComponent<Collider2D>()->SetIsTrigger(true);
    auto* zoneCounter = zone->AddComponent<ContactCounter>();
    GameObject* egg = MakeEgg({0, 1});
    auto* counter = egg->AddComponent<ContactCounter>();
    Steps(60);
    EXPECT_LT(egg->position().y, -1);  // fell straight through
    EXPECT_EQ(counter->triggerEnters, 1);
    EXPECT_EQ(counter->triggerExits, 1);
    EXPECT_EQ(zoneCounter->triggerEnters, 1);
    EXPECT_EQ(counter->enters, 0);
}

TEST_F(CollisionsTest, OverlapPointAndRaycastRespectLayerMasks) {
    LayerMask::Define(9, "PhysRoom1");
    GameObject* a = MakeBox({0, 0}, {1, 1}, false, 0, "A");
    GameObject* b = MakeBox({0, 3}, {1, 1}, false, 9, "B");
    GameObject* c = CreateObject("C");
    c->transform.localPosition = {3, 0, 0};
    c->AddComponent<CircleCollider2D>()->SetRadius(0.5f);

    EXPECT_EQ(Physics2D::OverlapPoint({0.4f, 0.4f}), a->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({0.6f, 0.4f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 3}, 1u << 0), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 3}, LayerMask::GetMask({"PhysRoom1"})),
              b->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({3.3f, 0.3f}), c->GetComponent<Collider2D>());
    EXPECT_TRUE(c->GetComponent<Collider2D>()->OverlapPoint({3, 0.45f}));
    EXPECT_FALSE(c->GetComponent<Collider2D>()->OverlapPoint({3.4f, 0.4f}));

    RaycastHit2D up = Physics2D::Raycast({0, -5}, {0, 1});
    ASSERT_TRUE(up);
    EXPECT_EQ(up.collider, a->GetComponent<Collider2D>());
    EXPECT_NEAR(up.point.y, -0.5f, 1e-4f);
    EXPECT_NEAR(up.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(up.normal.y, -1, 1e-4f);
    RaycastHit2D masked = Physics2D::Raycast({0, -5}, {0, 2}, 100, LayerMask::GetMask({"PhysRoom1"}));
    ASSERT_TRUE(masked);
    EXPECT_EQ(masked.collider, b->GetComponent<Collider2D>());
    EXPECT_NEAR(masked.point.y, 2.5f, 1e-4f);
    EXPECT_FALSE(Physics2D::Raycast({0, -5}, {0, 1}, 4));  // too short
    EXPECT_FALSE(Physics2D::Raycast({0, -5}, {0, -1}));    // wrong way
    EXPECT_FALSE(Physics2D::Raycast({0, -5}, {0, 0}));     // no direction

    b->SetActive(false);  // inactive colliders are not found
    EXPECT_EQ(Physics2D::OverlapPoint({0, 3}), nullptr);
}

}  // namespace
}  // namespace cw::test
