#pragma once
// What a collision callback receives, and the interface a component implements to get it.
//
// Callbacks are delivered after the physics step that found the contact (never from
// inside the solver), to the listening components on the collider's object and, when the
// collider hangs under its body's object, on the body's object too. Destroying or
// deactivating objects from a callback is safe. The pointers are valid for the call only.
#include "engine/math.h"

namespace cw {

class Collider2D;
class Rigidbody2D;
class GameObject;

struct ContactPoint2D {
    Vec2 point;
    Vec2 normal;  // from this collider towards the other
};

struct Collision2D {
    Collider2D* collider = nullptr;         // the other collider
    Collider2D* otherCollider = nullptr;    // the receiver's own collider
    Rigidbody2D* rigidbody = nullptr;       // the other collider's body (none for a plain static collider)
    Rigidbody2D* otherRigidbody = nullptr;  // the receiver's body
    GameObject* gameObject = nullptr;       // the other collider's object
    Vec2 relativeVelocity;                  // the other's velocity minus the receiver's, at first touch
    int contactCount = 0;                   // 0 in exit callbacks
    ContactPoint2D contacts[2];
};

class CollisionListener2D {
public:
    virtual ~CollisionListener2D() = default;
    // Once when two colliders start touching (several touching pieces count as one).
    virtual void OnCollisionEnter2D(const Collision2D& collision) {}
    virtual void OnCollisionExit2D(const Collision2D& collision) {}
    // The same for pairs where either collider is a trigger.
    virtual void OnTriggerEnter2D(Collider2D& other) {}
    virtual void OnTriggerExit2D(Collider2D& other) {}
};

}  // namespace cw
