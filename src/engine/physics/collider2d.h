#pragma once
// The base of every 2D collider. A collider attaches to the nearest body on its object or
// above it; without one it is a fixed (static) collider that follows its object's
// transform. Its layer is its object's GameObject::layer.
#include <vector>

#include "engine/math.h"
#include "engine/object.h"

namespace cw {

class Rigidbody2D;
class PhysicsWorld;
namespace physics_detail {
struct ColliderSlot;
struct WorldImpl;
}  // namespace physics_detail

struct PhysicsMaterial2D {
    float friction = 0.4f;
    float bounciness = 0.f;
};

// A collider's outline in its object's own space (offset applied, scale not yet).
struct ColliderShape {
    enum class Kind { Circle, Polygon, Edges };
    Kind kind = Kind::Polygon;
    Vec2 center;               // circle
    float radius = 0;          // circle
    std::vector<Vec2> points;  // polygon: convex outline, counter-clockwise; edges: a chain
};

class Collider2D : public Component {
public:
    CW_COMPONENT_KIND(Collider2D, kKindCollider2D);
    ~Collider2D() override;

    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    bool isTrigger() const { return trigger_; }
    void SetIsTrigger(bool on);
    const PhysicsMaterial2D& material() const { return material_; }
    void SetMaterial(PhysicsMaterial2D material);
    float friction() const { return material_.friction; }
    float bounciness() const { return material_.bounciness; }
    // Used for the body's mass when the body uses automatic mass.
    float density() const { return density_; }
    void SetDensity(float density);

    // The body this collider moves with (none for a static collider).
    Rigidbody2D* attachedRigidbody() const;
    // Whether the collider takes part in the physics now.
    bool isInSimulation() const;
    // Whether a world point lies inside (for edges: never).
    bool OverlapPoint(Vec2 worldPoint) const;

    virtual ColliderShape Shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // Subclasses call this when their outline changes; the collider is rebuilt before the
    // next step or query.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend struct physics_detail::WorldImpl;
    Vec2 offset_;
    bool trigger_ = false;
    PhysicsMaterial2D material_;
    float density_ = 1.f;
    PhysicsWorld* world_ = nullptr;
    physics_detail::ColliderSlot* slot_ = nullptr;
};

}  // namespace cw
