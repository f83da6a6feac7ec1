#pragma once
// Scenes for the physics tests: a headless engine stepped in fixed steps, a floor like the
// rooms' (edge colliders under an object named "FloorCollider") and egg-sized bodies.
#include <functional>
#include <vector>

#include "engine/physics/physics.h"
#include "support/headless.h"

namespace cw::test {

class PhysicsTest : public HeadlessTest {
protected:
    static constexpr double kStep = Engine::kFixedStep;

    PhysicsWorld& world() { return PhysicsWorld::Current(); }
    // How far a body at rest falls in its first step under the default gravity.
    static float FallAfterOneStep() { return 9.81f * 0.02f * 0.02f; }
    // One frame per fixed step, so each call is exactly n physics steps.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) Frame(kStep);
    }

    // A floor from (x0, y) to (x1, y) with walls up to y + wallHeight.
    GameObject* MakeFloor(float y = 0, float x0 = -3, float x1 = 3, float wallHeight = 0, int layer = 0) {
        GameObject* holder = CreateObject("FloorCollider");
        GameObject* edge = CreateObject("Floor", holder);
        edge->layer = layer;
        auto* e = edge->AddComponent<EdgeCollider2D>();
        if (wallHeight > 0)
            e->SetPoints({{x0, y + wallHeight}, {x0, y}, {x1, y}, {x1, y + wallHeight}});
        else
            e->SetPoints({{x0, y}, {x1, y}});
        return holder;
    }

    // An egg: a dynamic body with an upright capsule 0.2 wide and 0.26 high.
    GameObject* MakeEgg(Vec2 at, int layer = 0, const std::string& name = "Egg") {
        GameObject* egg = CreateObject(name);
        egg->layer = layer;
        egg->transform.localPosition = {at.x, at.y, 0};
        egg->AddComponent<Rigidbody2D>();
        egg->AddComponent<CapsuleCollider2D>()->SetSize({0.2f, 0.26f});
        return egg;
    }

    GameObject* MakeBox(Vec2 at, Vec2 size, bool dynamic, int layer = 0, const std::string& name = "Box") {
        GameObject* o = CreateObject(name);
        o->layer = layer;
        o->transform.localPosition = {at.x, at.y, 0};
        if (dynamic) o->AddComponent<Rigidbody2D>();
        o->AddComponent<BoxCollider2D>()->SetSize(size);
        return o;
    }
};

// Counts the collision callbacks its object receives and runs an optional reaction.
class ContactCounter : public Component, public CollisionListener2D {
public:
    int enters = 0, exits = 0, triggerEnters = 0, triggerExits = 0;
    std::vector<std::string> otherParents;  // names of the other colliders' parent objects
    std::function<void(ContactCounter&, const Collision2D&)> onEnter;

    void OnCollisionEnter2D(const Collision2D& c) override {
        ++enters;
        GameObject* p = c.collider->gameObject().parent();
        otherParents.push_back(p ? p->name : "");
        if (onEnter) onEnter(*this, c);
    }
    void OnCollisionExit2D(const Collision2D&) override { ++exits; }
    void OnTriggerEnter2D(Collider2D&) override { ++triggerEnters; }
    void OnTriggerExit2D(Collider2D&) override { ++triggerExits; }
};

}  // namespace cw::test
