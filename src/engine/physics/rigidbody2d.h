#pragma once
// A physics body on an object. Colliders on the same object and on its children attach to
// it. Dynamic bodies move under gravity, forces and contacts and write their position and
// rotation back to the object after each physics step; moving the object by hand moves
// the body before the next step.
//
// Units: world units, seconds, degrees for angles and angular velocity; forces and
// torques in mass x units / s^2.
#include <cstdint>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"

namespace cw {

class Collider2D;
class PhysicsWorld;
namespace physics_detail {
struct BodySlot;
struct WorldImpl;
}  // namespace physics_detail

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

enum RigidbodyConstraints2D : uint32_t {
    kConstraintsNone = 0,
    kFreezePositionX = 1,
    kFreezePositionY = 2,
    kFreezePosition = 3,
    kFreezeRotation = 4,
    kFreezeAll = 7,
};

class Rigidbody2D final : public Component {
public:
    CW_COMPONENT_KIND(Rigidbody2D, kKindRigidbody2D);
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }

    // Mass is set by hand (default 1) unless useAutoMass, where it follows the colliders'
    // density and area.
    float mass() const;
    void SetMass(float mass);
    bool useAutoMass() const { return autoMass_; }
    void SetUseAutoMass(bool on);

    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);

    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    float angularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);

    // Off: the body and its colliders leave the simulation (no movement, no contacts);
    // on again, it carries on with the velocity it had.
    bool simulated() const { return simulated_; }
    void SetSimulated(bool on);

    uint32_t constraints() const { return constraints_; }
    void SetConstraints(uint32_t flags);
    bool freezeRotation() const { return (constraints_ & kFreezeRotation) != 0; }
    void SetFreezeRotation(bool on);

    // Forces add up until the next physics step, which applies and clears them; impulses
    // change the velocity at once. Ignored on non-dynamic or non-simulated bodies.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    bool IsSleeping() const;
    bool IsAwake() const { return !IsSleeping(); }
    void Sleep();
    void WakeUp();

    // The body's own pose (the object's pose until the next step writes it back).
    Vec2 position() const;
    float rotation() const;
    // Moves body and object at once (a teleport).
    void SetPosition(Vec2 worldPosition);
    void SetRotation(float degrees);
    // Kinematic bodies travel there during the next step (pushing what they meet);
    // other bodies are placed there before it.
    void MovePosition(Vec2 worldPosition);
    void MoveRotation(float degrees);

    // Active, enabled and simulated: taking part in the physics.
    bool isInSimulation() const;
    std::vector<Collider2D*> GetAttachedColliders() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend struct physics_detail::WorldImpl;
    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    float mass_ = 1.f;
    bool autoMass_ = false;
    float gravityScale_ = 1.f;
    float drag_ = 0.f;
    float angularDrag_ = 0.05f;
    bool simulated_ = true;
    uint32_t constraints_ = kConstraintsNone;
    bool inWorld_ = false;  // between OnEnable and OnDisable
    // Kept while no physics body exists yet.
    Vec2 pendingVelocity_;
    float pendingAngularVelocity_ = 0;
    PhysicsWorld* world_ = nullptr;
    physics_detail::BodySlot* slot_ = nullptr;
};

}  // namespace cw
