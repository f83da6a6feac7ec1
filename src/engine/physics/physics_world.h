#pragma once
// The 2D physics world: one per engine, built on first use and stepped in every fixed
// step (0.02 s) after the components' FixedUpdate. Each step moves hand-moved objects'
// bodies, simulates, writes dynamic bodies back to their objects and then delivers the
// contact callbacks collected during the step.
//
// Layers: 32 named layers with a collision matrix (every pair collides until told not to).
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/physics/layers.h"

namespace cw {

class Engine;
class Collider2D;
class Rigidbody2D;
namespace physics_detail {
struct WorldImpl;
}

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Vec2 point;
    Vec2 normal;
    float distance = 0;
    float fraction = 0;  // of the ray's length
    explicit operator bool() const { return collider != nullptr; }
};

class PhysicsWorld {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The current engine's world (built on first use).
    static PhysicsWorld& Current();
    // The current engine's world if it has one.
    static PhysicsWorld* Find();

    Vec2 gravity() const;
    void SetGravity(Vec2 g);
    // Solver iterations per step; the defaults hold piles of hundreds of bodies steady.
    int velocityIterations() const { return velocityIterations_; }
    int positionIterations() const { return positionIterations_; }
    void SetIterations(int velocity, int position);

    // Continuous collision keeps fast bodies from passing through fixed colliders between
    // steps, at a price in big piles. On by default.
    bool continuousCollision() const;
    void SetContinuousCollision(bool on);

    // One step of dt seconds (the engine calls this from its fixed step).
    void Step(float dt);
    // Moves the bodies of objects moved by hand and picks up layer and shape changes now
    // (done before every step and query).
    void SyncTransforms();

    // ---- layers
    int NameToLayer(const std::string& name) const;
    std::string LayerToName(int layer) const;
    bool DefineLayer(int layer, const std::string& name);
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;
    // The layers that layer collides with, as a mask.
    uint32_t GetLayerCollisionMask(int layer) const;

    // ---- queries (colliders on layers in the mask, triggers included)
    Collider2D* OverlapPoint(Vec2 point, uint32_t layerMask = kAllLayers);
    std::vector<Collider2D*> OverlapPointAll(Vec2 point, uint32_t layerMask = kAllLayers);
    // The nearest hit along the ray; none when nothing is hit (or distance <= 0).
    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = std::numeric_limits<float>::infinity(),
                         uint32_t layerMask = kAllLayers);

    // ---- figures
    int bodyCount() const;       // bodies in the world, simulated or not
    int awakeBodyCount() const;  // simulated, awake, non-static bodies
    int touchingPairCount() const;
    long long stepCount() const { return steps_; }

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    Engine& engine_;
    int hook_ = 0;
    int velocityIterations_ = 8;
    int positionIterations_ = 3;
    long long steps_ = 0;
    std::unique_ptr<physics_detail::WorldImpl> impl_;
};

// The physics settings and queries of the current engine's world.
class Physics2D {
public:
    static Vec2 gravity() { return PhysicsWorld::Current().gravity(); }
    static void SetGravity(Vec2 g) { PhysicsWorld::Current().SetGravity(g); }
    static void IgnoreLayerCollision(int a, int b, bool ignore = true) {
        PhysicsWorld::Current().IgnoreLayerCollision(a, b, ignore);
    }
    static bool GetIgnoreLayerCollision(int a, int b) {
        return PhysicsWorld::Current().GetIgnoreLayerCollision(a, b);
    }
    static uint32_t GetLayerCollisionMask(int layer) {
        return PhysicsWorld::Current().GetLayerCollisionMask(layer);
    }
    static Collider2D* OverlapPoint(Vec2 point, uint32_t layerMask = kAllLayers) {
        return PhysicsWorld::Current().OverlapPoint(point, layerMask);
    }
    static std::vector<Collider2D*> OverlapPointAll(Vec2 point, uint32_t layerMask = kAllLayers) {
        return PhysicsWorld::Current().OverlapPointAll(point, layerMask);
    }
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction,
                                float distance = std::numeric_limits<float>::infinity(),
                                uint32_t layerMask = kAllLayers) {
        return PhysicsWorld::Current().Raycast(origin, direction, distance, layerMask);
    }
    static void SyncTransforms() { PhysicsWorld::Current().SyncTransforms(); }
};

}  // namespace cw
