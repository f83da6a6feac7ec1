// The bridge to Box2D. Everything that touches Box2D lives in this file, so no other
// header or source sees its types.
#include "engine/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/rigidbody2d.h"

namespace cw {

namespace {
// Box2D works in radians while the engine's rotations are in degrees, so each angle crossing
// between them goes through one of these two factors.
constexpr float kDegToRad = b2_pi / 180.f;
constexpr float kRadToDeg = 180.f / b2_pi;

b2Vec2 B2(Vec2 v) {
    return {v.x, v.y};
}
Vec2 V2(const b2Vec2& v) {
    return {v.x, v.y};
}

// Turns v counter-clockwise for positive angles: (1, 0) by 90 degrees gives (0, 1). PoseFor passes
// a negative angle to go from world axes into a body's own axes.
Vec2 Rotate(Vec2 v, float degrees) {
    if (degrees == 0) return v;
    float r = degrees * kDegToRad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Guarantees a result in 0..31. The layer later indexes the collision matrix and is used as a
// shift count on 32-bit masks, and both need that range. The log key holds the layer number, so
// objects sharing a bad layer share one message.
int ValidLayer(int layer, const GameObject& obj) {
    if (layer >= 0 && layer < kMaxPhysicsLayers) return layer;
    Log::Once(LogLevel::Warning,
              Str("Physics: layer ", layer, " of ", obj.name, " is outside 0..31; using 0"),
              Str("physics-layer-", layer));
    return 0;
}
}  // namespace

namespace physics_detail {

// Declared ahead because the two slot types point at each other.
struct ColliderSlot;

// One Box2D body and the object whose transform it follows.
struct BodySlot {
    // Owned by the Box2D world and released through DestroyBodySlot, which also clears the
    // pointers that colliders keep to this slot.
    b2Body* body = nullptr;
    Rigidbody2D* rb = nullptr;  // none: the fixed body of one plain collider
    GameObject* object = nullptr;
    // SyncTransforms compares these two with the object's pose by exact equality. A difference
    // means that something other than the physics moved the object, so whoever writes a pose to
    // both sides must refresh them too.
    Vec2 syncedPos;  // the object's pose as last seen or written
    float syncedRot = 0;
    std::vector<ColliderSlot*> colliders;
    // Position in WorldImpl::bodies and also the sort key of the live list. It may change only
    // while the slot is off that list.
    size_t index = 0;
    bool live = false;  // on the world's list of enabled bodies
    bool everEnabled = false;
    // A pending MovePosition or MoveRotation. The request waits here until a step with the body on
    // the live list carries it out.
    bool hasMove = false, hasMoveRot = false;
    Vec2 movePos;
    float moveRot = 0;
    // Where a body with a frozen axis stood just before the solver ran; AfterSolve puts the frozen
    // coordinates back to it.
    Vec2 lockedPos;
};

// The fixtures one collider put on a body, and the pose they were built for.
struct ColliderSlot {
    Collider2D* collider = nullptr;
    // Handed out in rising order and not reused, so a pair key in the touching map cannot be
    // mistaken for one of a removed collider.
    uint64_t id = 0;
    BodySlot* body = nullptr;     // where the fixtures are
    BodySlot* ownBody = nullptr;  // a fixed body of its own, while no Rigidbody2D carries it
    std::vector<b2Fixture*> fixtures;
    int layer = 0;
    // The outline changed since the fixtures were made. AttachCollider then refuses to reuse them,
    // and Build clears the flag.
    bool dirty = false;
    // Pose and world scale baked into the fixtures, relative to the body. Box2D fixtures cannot be
    // moved or scaled in place, so a difference from the current values calls for a rebuild.
    Vec2 relPos;
    float relRot = 0;
    Vec2 scale{1, 1};
    size_t index = 0;
};

}  // namespace physics_detail

using physics_detail::BodySlot;
using physics_detail::ColliderSlot;
using physics_detail::WorldImpl;

// Holds the Box2D world and the slots that link its bodies and fixtures to components. Slots are
// created on demand by EnsureBody and SlotFor. A step runs SyncTransforms, BeforeSolve, the
// solver, AfterSolve and Dispatch; contact callbacks arriving in between are queued as events
// until Dispatch. It is also the world's contact listener and filter.
struct physics_detail::WorldImpl final : b2ContactListener, b2ContactFilter {
    struct PairHash {
        size_t operator()(const std::pair<uint64_t, uint64_t>& p) const {
            // One id is multiplied before the xor so that related pairs spread out. With a plain
            // xor, (1, 2) and (5, 6) would both give 3.
            return std::hash<uint64_t>()(p.first * 0x9E3779B97F4A7C15ull ^ p.second);
        }
    };
    struct Event {
        // Handles rather than pointers, because a collider can be destroyed between the contact
        // and its delivery.
        Handle<Collider2D> a, b;
        bool enter = true;
        bool trigger = false;
        int count = 0;
        Vec2 points[2];
        Vec2 normal;  // from a towards b
        Vec2 relVel;  // b's velocity minus a's
    };

    explicit WorldImpl(PhysicsWorld& o) : owner(o), world(b2Vec2(0, -9.81f)) {
        world.SetContactListener(this);
        world.SetContactFilter(this);
        world.SetAllowSleeping(true);
        layerNames[0] = "Default";
        // Every layer starts out colliding with every layer, itself included; IgnoreLayerCollision
        // clears bits from there.
        std::fill(std::begin(collide), std::end(collide), kAllLayers);
    }

    PhysicsWorld& owner;
    b2World world;
    // Held by unique_ptr so that a slot keeps its address when the vector grows or is reordered.
    // Box2D user data, components and collider slots all store raw pointers to it.
    std::vector<std::unique_ptr<BodySlot>> bodies;
    // The enabled bodies, in the order of `bodies`: the steps look at these only, so bodies
    // taken out of the simulation (frozen eggs) cost nothing.
    std::vector<BodySlot*> live;
    std::vector<ColliderSlot*> rebuilds;  // scratch for SyncTransforms
    std::vector<std::unique_ptr<ColliderSlot>> colliders;
    std::string layerNames[kMaxPhysicsLayers];
    // Row a, bit b says whether layers a and b collide. The matrix is kept symmetric because
    // ShouldCollide reads one row and Box2D may pass the fixtures in either order.
    uint32_t collide[kMaxPhysicsLayers];
    uint64_t nextId = 1;
    // Number of touching fixture pairs for each pair of colliders. An entry exists only while its
    // count is above zero.
    std::unordered_map<std::pair<uint64_t, uint64_t>, int, PairHash> touching;
    std::vector<Event> events;

    static ColliderSlot* SlotOf(b2Fixture* f) {
        return reinterpret_cast<ColliderSlot*>(f->GetUserData().pointer);
    }

    // ---------------------------------------------------------------- Box2D callbacks
    // Called inside the solver: only look and queue.

    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        // This replaces Box2D's own filter, so category, mask and group values on fixtures play no
        // part; the layer matrix alone decides.
        ColliderSlot* a = SlotOf(fa);
        ColliderSlot* b = SlotOf(fb);
        if (!a || !b) return false;
        return ((collide[a->layer] >> b->layer) & 1u) != 0;
    }

    static std::pair<uint64_t, uint64_t> Key(ColliderSlot* a, ColliderSlot* b) {
        // Smaller id first, so both contact callbacks find the same entry whichever way round
        // Box2D orders the fixtures.
        return a->id < b->id ? std::make_pair(a->id, b->id) : std::make_pair(b->id, a->id);
    }

    void BeginContact(b2Contact* c) override {
        ColliderSlot* a = SlotOf(c->GetFixtureA());
        ColliderSlot* b = SlotOf(c->GetFixtureB());
        // A collider can consist of several fixtures, and just the first touching pair makes an
        // enter event. If two pieces of a polygon both reach the floor, the count goes 1, 2 and
        // the second call stops here.
        if (!a || !b || ++touching[Key(a, b)] != 1) return;
        Event e;
        e.a = Handle<Collider2D>(a->collider);
        e.b = Handle<Collider2D>(b->collider);
        e.enter = true;
        e.trigger = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
        b2Body* ba = c->GetFixtureA()->GetBody();
        b2Body* bb = c->GetFixtureB()->GetBody();
        // Sensors get no contact points from Box2D, so a trigger event carries the two colliders
        // alone.
        if (!e.trigger) {
            b2WorldManifold wm;
            c->GetWorldManifold(&wm);
            e.count = std::min(c->GetManifold()->pointCount, 2);
            e.normal = V2(wm.normal);
            for (int i = 0; i < e.count; ++i) e.points[i] = V2(wm.points[i]);
            // Without contact points the speed is measured at the second body's centre of mass.
            // Measuring at a point rather than per body includes the speed that comes from
            // spinning.
            b2Vec2 at = e.count > 0 ? wm.points[0] : bb->GetWorldCenter();
            e.relVel = V2(bb->GetLinearVelocityFromWorldPoint(at) - ba->GetLinearVelocityFromWorldPoint(at));
        }
        events.push_back(std::move(e));
    }

    void EndContact(b2Contact* c) override {
        ColliderSlot* a = SlotOf(c->GetFixtureA());
        ColliderSlot* b = SlotOf(c->GetFixtureB());
        if (!a || !b) return;
        auto it = touching.find(Key(a, b));
        // Only the last pair to part makes an exit event: a count of 2 drops to 1 and returns, the
        // next call reaches 0 and goes on. A pair that is not in the map is ignored.
        if (it == touching.end() || --it->second > 0) return;
        touching.erase(it);
        Event e;
        e.a = Handle<Collider2D>(a->collider);
        e.b = Handle<Collider2D>(b->collider);
        e.enter = false;
        e.trigger = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
        events.push_back(std::move(e));
    }

    // ---------------------------------------------------------------- delivery

    static void ListenersOn(GameObject* obj, std::vector<Handle<Component>>& out) {
        // Collects handles first and calls later, since a callback may add or remove components
        // while this list would still be walked.
        for (auto& c : obj->components())
            if (dynamic_cast<CollisionListener2D*>(c.get())) out.emplace_back(c.get());
    }

    // Tells one side of a contact about the other. Dispatch calls it twice per event with the
    // roles swapped. The event is stored from a's point of view, so when self is b the normal and
    // relative velocity are negated: a normal of (0, 1) for a is (0, -1) for b.
    static void Deliver(Collider2D* self, Collider2D* other, const Event& e, bool selfIsA) {
        std::vector<Handle<Component>> listeners;
        GameObject* obj = self->gameObjectPtr();
        ListenersOn(obj, listeners);
        Rigidbody2D* rb = self->attachedRigidbody();
        // The body's object is added only when it differs from the collider's; otherwise its
        // listeners would be called twice.
        if (rb && rb->gameObjectPtr() != obj) ListenersOn(rb->gameObjectPtr(), listeners);
        if (listeners.empty()) return;
        Handle<Collider2D> otherH(other);
        Collision2D col;
        if (!e.trigger) {
            col.collider = other;
            col.otherCollider = self;
            col.rigidbody = other->attachedRigidbody();
            col.otherRigidbody = rb;
            col.gameObject = other->gameObjectPtr();
            col.relativeVelocity = selfIsA ? e.relVel : e.relVel * -1.f;
            col.contactCount = e.count;
            for (int i = 0; i < e.count; ++i)
                col.contacts[i] = {e.points[i], selfIsA ? e.normal : e.normal * -1.f};
        }
        for (auto& h : listeners) {
            Component* c = h.get();
            // Checked again before each call, because an earlier listener may have destroyed or
            // disabled this one, or destroyed the other collider.
            if (!c || !c->isActiveAndEnabled() || !otherH) continue;
            auto* l = dynamic_cast<CollisionListener2D*>(c);
            if (e.trigger) {
                if (e.enter)
                    l->OnTriggerEnter2D(*other);
                else
                    l->OnTriggerExit2D(*other);
            } else {
                if (e.enter)
                    l->OnCollisionEnter2D(col);
                else
                    l->OnCollisionExit2D(col);
            }
        }
    }

    void Dispatch() {
        // Callbacks may destroy, deactivate or create objects; what they cause is queued
        // for the next round, and events whose colliders are gone are dropped.
        auto batch = std::move(events);
        // A moved-from vector has unspecified contents, so it is emptied before callbacks can
        // queue new events into it.
        events.clear();
        for (auto& e : batch) {
            Collider2D* a = e.a.get();
            Collider2D* b = e.b.get();
            if (!a || !b) continue;
            Deliver(a, b, e, true);
            // The first delivery may have destroyed either collider, so both handles are resolved
            // again before the other side is told.
            a = e.a.get();
            b = e.b.get();
            if (!a || !b) continue;
            Deliver(b, a, e, false);
        }
    }

    // ---------------------------------------------------------------- bodies

    BodySlot* CreateBodySlot(GameObject* obj, b2BodyType type, Rigidbody2D* rb) {
        // The body starts disabled and off the live list. SetBodyEnabled brings it in later, which
        // lets a body exist from Awake on without being simulated before OnEnable.
        auto slot = std::make_unique<BodySlot>();
        slot->rb = rb;
        slot->object = obj;
        slot->syncedPos = obj->position().xy();
        slot->syncedRot = obj->rotation();
        b2BodyDef def;
        def.type = type;
        def.position = B2(slot->syncedPos);
        def.angle = slot->syncedRot * kDegToRad;
        def.enabled = false;
        // The address stays valid after the move into the vector below, since the slot itself
        // lives on the heap.
        def.userData.pointer = reinterpret_cast<uintptr_t>(slot.get());
        slot->body = world.CreateBody(&def);
        slot->index = bodies.size();
        BodySlot* raw = slot.get();
        bodies.push_back(std::move(slot));
        return raw;
    }

    static bool ByIndex(const BodySlot* a, const BodySlot* b) { return a->index < b->index; }

    void Unlist(BodySlot* s) {
        if (!s->live) return;
        // The live list is sorted by index, so a binary search finds the slot. The linear erase
        // covers the case where the search lands elsewhere.
        auto it = std::lower_bound(live.begin(), live.end(), s, ByIndex);
        if (it != live.end() && *it == s)
            live.erase(it);
        else
            std::erase(live, s);
        s->live = false;
    }

    void List(BodySlot* s) {
        if (s->live) return;
        // Inserting in index order keeps the stepping order tied to the order of the bodies, not
        // to the order in which they were enabled.
        live.insert(std::upper_bound(live.begin(), live.end(), s, ByIndex), s);
        s->live = true;
    }

    void SetBodyEnabled(BodySlot* s, bool on) {
        // Disabling takes the body's contacts out of Box2D, which ends the touching ones through
        // EndContact. The live list is updated in the same place so that it agrees with the body's
        // state.
        if (s->body->IsEnabled() != on) s->body->SetEnabled(on);
        if (on)
            List(s);
        else
            Unlist(s);
    }

    void DestroyBodySlot(BodySlot* s) {
        // Frees s, so the pointer is dead on return. Callers clear their own link first:
        // DestroyBody clears the Rigidbody2D's slot and the collider functions clear ownBody.
        Unlist(s);
        // Box2D reports the end of every touching contact here, while the slots still exist.
        world.DestroyBody(s->body);
        // Destroying the body freed its fixtures as well, so the collider slots must forget them
        // without destroying them again.
        for (auto* cs : s->colliders) {
            cs->fixtures.clear();
            cs->body = nullptr;
            if (cs->ownBody == s) cs->ownBody = nullptr;
        }
        size_t i = s->index;
        // Removal swaps in the last slot, whose index then changes. With five bodies, destroying
        // number 1 moves number 4 into its place. A live slot leaves the live list while its index
        // is still 4 and returns with index 1, otherwise the list would lose its order. When s is
        // itself the last one, nothing needs moving.
        std::swap(bodies[i], bodies.back());
        BodySlot* moved = bodies[i].get();
        bool movedLive = moved != s && moved->live;
        if (movedLive) Unlist(moved);
        moved->index = i;
        if (movedLive) List(moved);
        bodies.pop_back();
    }

    static b2BodyType TypeFor(const Rigidbody2D& rb) {
        switch (rb.type_) {
            case RigidbodyType2D::Static:
                return b2_staticBody;
            case RigidbodyType2D::Kinematic:
                return b2_kinematicBody;
            default:
                // A dynamic body with every motion frozen stands still like a kinematic one:
                // others rest on it as on something immovable.
                return (rb.constraints_ & kFreezeAll) == kFreezeAll ? b2_kinematicBody : b2_dynamicBody;
        }
    }

    static void ApplyMass(BodySlot* s) {
        b2Body* b = s->body;
        // Only dynamic bodies have a mass in Box2D, and the fixed bodies of plain colliders have
        // no Rigidbody2D to take one from.
        if (!s->rb || b->GetType() != b2_dynamicBody) return;
        // Recomputes mass, centre and inertia from the fixtures' densities. Box2D does the same on
        // its own when fixtures or the type change, which discards a mass set by hand, so this
        // function runs after such changes.
        b->ResetMassData();
        if (s->rb->autoMass_) return;
        b2MassData md;
        b->GetMassData(&md);
        // A body without fixture mass gives 0 here; 1 stands in so that the division below is
        // defined.
        float m0 = md.mass > 0 ? md.mass : 1.f;
        float m = s->rb->mass_;
        float c2 = b2Dot(md.center, md.center);
        // Box2D gives inertia about the body's origin. The part due to the centre's offset is
        // removed, the rest scaled with the mass, and the offset part added for the new mass. With
        // mass 2, inertia 10, squared offset 1 and a new mass of 4: (10 - 2) * 2 = 16, then 16 + 4
        // = 20. The clamp absorbs rounding below zero.
        float centralI = std::max(md.I - m0 * c2, 0.f) * (m / m0);
        md.mass = m;
        md.I = centralI + m * c2;
        b->SetMassData(&md);
    }

    static void ApplyType(BodySlot* s) {
        b2BodyType t = TypeFor(*s->rb);
        if (s->body->GetType() == t) return;
        s->body->SetType(t);
        // Reached when a dynamic body has just had all its motion frozen. A kinematic body keeps
        // moving at whatever velocity it has, so what is left over must be cleared.
        if (t == b2_kinematicBody && s->rb->type_ == RigidbodyType2D::Dynamic) {
            s->body->SetLinearVelocity(b2Vec2(0, 0));
            s->body->SetAngularVelocity(0);
        }
        // Changing the type makes Box2D recompute the mass from densities, so a fixed mass has to
        // be set again.
        ApplyMass(s);
    }

    static void ApplySettings(BodySlot* s) {
        Rigidbody2D& rb = *s->rb;
        b2Body* b = s->body;
        b->SetGravityScale(rb.gravityScale_);
        b->SetLinearDamping(rb.drag_);
        b->SetAngularDamping(rb.angularDrag_);
        b->SetFixedRotation(rb.freezeRotation());
        ApplyType(s);
        ApplyMass(s);
        // Velocities set before the body existed were kept in the component and are handed over
        // here, after the type and mass are settled.
        b->SetLinearVelocity(B2(rb.pendingVelocity_));
        if (!rb.freezeRotation()) b->SetAngularVelocity(rb.pendingAngularVelocity_ * kDegToRad);
    }

    BodySlot* EnsureBody(Rigidbody2D* rb) {
        // Safe to call repeatedly, and called from three places: Awake, EnableBody, and
        // AttachCollider, where a collider may need the body before the Rigidbody2D itself has
        // been enabled.
        if (rb->slot_) return rb->slot_;
        rb->world_ = &owner;
        BodySlot* s = CreateBodySlot(rb->gameObjectPtr(), TypeFor(*rb), rb);
        rb->slot_ = s;
        ApplySettings(s);
        return s;
    }

    void UpdateEnabled(Rigidbody2D* rb) {
        BodySlot* s = rb->slot_;
        // Two conditions must hold together: the component is enabled on an active object, and its
        // simulated flag is on. The caller makes sure that the slot exists.
        SetBodyEnabled(s, rb->inWorld_ && rb->simulated_);
    }

    void EnableBody(Rigidbody2D* rb) {
        BodySlot* s = EnsureBody(rb);
        // The first enabling skips this, so a velocity given before it survives.
        if (s->everEnabled) {
            // Back from inactive (a pooled object taken again): start at rest.
            s->body->SetLinearVelocity(b2Vec2(0, 0));
            s->body->SetAngularVelocity(0);
        }
        s->everEnabled = true;
        rb->inWorld_ = true;
        UpdateEnabled(rb);
        if (s->body->GetType() != b2_staticBody) s->body->SetAwake(true);
        // Comes last, as colliders may have been switched, added or moved while the body was out.
        AdoptColliders(s);
    }

    void DisableBody(Rigidbody2D* rb) {
        rb->inWorld_ = false;
        if (rb->slot_) UpdateEnabled(rb);
    }

    void DestroyBody(Rigidbody2D* rb) {
        BodySlot* s = rb->slot_;
        // Both OnDestroy and the destructor come here; the second call finds no slot and does
        // nothing.
        if (!s) return;
        // Copied because DestroyBodySlot frees the slot together with its list, and the loop below
        // still needs it.
        auto carried = s->colliders;
        rb->slot_ = nullptr;
        DestroyBodySlot(s);
        // Colliders still in play move to the next body up, or stand alone.
        for (auto* cs : carried)
            if (cs->collider->isActiveAndEnabled()) AttachCollider(cs->collider);
    }

    // Takes the active colliders under the body's object (down to the next body) and drops
    // the fixtures of colliders that went inactive while the body was out.
    void AdoptColliders(BodySlot* s) {
        // A copy again: DropFixtures erases from the slot's own list during the loop.
        auto carried = s->colliders;
        for (auto* cs : carried)
            if (!cs->collider->isActiveAndEnabled()) DropFixtures(cs);
        // Walks down with an explicit stack. Inactive children are left out, and a child with its
        // own Rigidbody2D ends the branch, since the colliders below it belong to that body.
        std::vector<GameObject*> stack{s->object};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            for (auto& comp : o->components())
                if (auto* c = dynamic_cast<Collider2D*>(comp.get()))
                    if (c->isActiveAndEnabled() && (!c->slot_ || c->slot_->body != s)) AttachCollider(c);
            for (auto* k : o->children())
                if (k->activeSelf() && !k->GetComponent<Rigidbody2D>()) stack.push_back(k);
        }
    }

    // ---------------------------------------------------------------- colliders

    ColliderSlot* SlotFor(Collider2D* c) {
        // The slot is made at the collider's first attachment and kept through disabling, until
        // RemoveCollider.
        if (c->slot_) return c->slot_;
        auto slot = std::make_unique<ColliderSlot>();
        slot->collider = c;
        slot->id = nextId++;
        slot->index = colliders.size();
        slot->layer = ValidLayer(c->gameObject().layer, c->gameObject());
        c->slot_ = slot.get();
        c->world_ = &owner;
        colliders.push_back(std::move(slot));
        return c->slot_;
    }

    void DropFixtures(ColliderSlot* cs) {
        BodySlot* b = cs->body;
        if (!b) return;
        // Destroying a fixture ends its touching contacts through EndContact, so exit events are
        // queued here when no other fixture pair keeps the two colliders in touch.
        for (auto* f : cs->fixtures) b->body->DestroyFixture(f);
        cs->fixtures.clear();
        std::erase(b->colliders, cs);
        cs->body = nullptr;
        // The lost fixtures changed what Box2D computes as the mass, so it is worked out again.
        ApplyMass(b);
    }

    // Gives the collider's place in the body's own axes, plus its world scale. Build bakes the
    // result into the fixtures, and SyncTransforms computes it again to notice movement below the
    // body.
    static void PoseFor(const ColliderSlot* cs, const BodySlot* b, Vec2& relPos, float& relRot, Vec2& scale) {
        const GameObject& co = cs->collider->gameObject();
        scale = co.lossyScale().xy();
        // Exact zeros for the common case of collider and body on one object, so moving that
        // object does not produce tiny differences that would trigger rebuilds.
        if (&co == b->object) {
            relPos = {0, 0};
            relRot = 0;
            return;
        }
        float bodyRot = b->object->rotation();
        // With the body at (10, 0) turned by 90 degrees and the collider at (10, 2), the
        // difference (0, 2) is turned by -90 and gives (2, 0): two units along the body's own x
        // axis.
        relPos = Rotate(co.position().xy() - b->object->position().xy(), -bodyRot);
        relRot = co.rotation() - bodyRot;
    }

    // Expects a collider slot that is on no body and has no fixtures, so callers run DropFixtures
    // first. It records the layer, pose and scale it used, against which SyncTransforms later
    // compares.
    void Build(ColliderSlot* cs, BodySlot* b) {
        Collider2D& c = *cs->collider;
        cs->body = b;
        b->colliders.push_back(cs);
        cs->layer = ValidLayer(c.gameObject().layer, c.gameObject());
        cs->dirty = false;
        PoseFor(cs, b, cs->relPos, cs->relRot, cs->scale);
        // Scale first, then rotation, then offset. With scale 2, a turn of 90 degrees and an
        // offset of (3, 0), the point (1, 0) becomes (2, 0), then (0, 2), then (3, 2).
        auto place = [&](Vec2 p) {
            return B2(cs->relPos + Rotate({p.x * cs->scale.x, p.y * cs->scale.y}, cs->relRot));
        };

        b2FixtureDef fd;
        fd.friction = c.material_.friction;
        fd.restitution = c.material_.bounciness;
        fd.density = c.density_;
        fd.isSensor = c.trigger_;
        fd.userData.pointer = reinterpret_cast<uintptr_t>(cs);
        // Box2D clones the shape in CreateFixture, so the local shapes passed in here may go out
        // of scope afterwards.
        auto add = [&](const b2Shape& shape) {
            fd.shape = &shape;
            cs->fixtures.push_back(b->body->CreateFixture(&fd));
        };

        ColliderShape shape = c.Shape();
        switch (shape.kind) {
            case ColliderShape::Kind::Circle: {
                b2CircleShape circle;
                circle.m_p = place(shape.center);
                // A circle cannot become an ellipse, so the larger axis decides, without its sign:
                // radius 0.5 at scale (2, -3) gives 1.5.
                circle.m_radius = shape.radius * std::max(std::fabs(cs->scale.x), std::fabs(cs->scale.y));
                if (circle.m_radius > b2_linearSlop)
                    add(circle);
                else
                    Log::Warning("Collider2D: circle of " + c.name() + " is too small to collide");
                break;
            }
            case ColliderShape::Kind::Polygon: {
                std::vector<b2Vec2> pts;
                for (Vec2 p : shape.points) pts.push_back(place(p));
                // Pieces of at most eight corners, fanned out from the first corner.
                size_t n = pts.size();
                // Each piece takes the first corner plus a run of the others, and the last corner
                // of one run starts the next, so no gap is left. Twelve corners give 0, 1-7 and
                // then 0, 7-11. The condition demands at least two corners besides the first, so
                // fewer than three corners make no piece.
                for (size_t start = 1; start + 1 < n; start += b2_maxPolygonVertices - 2) {
                    b2Vec2 piece[b2_maxPolygonVertices];
                    int k = 0;
                    piece[k++] = pts[0];
                    for (size_t i = start; i < n && k < b2_maxPolygonVertices; ++i) piece[k++] = pts[i];
                    if (!HasArea(piece, k)) continue;
                    b2PolygonShape poly;
                    poly.Set(piece, k);
                    add(poly);
                }
                // Slivers are skipped one by one; the warning comes only when no piece at all was
                // left.
                if (cs->fixtures.empty()) Log::Warning("Collider2D: outline of " + c.name() + " has no area");
                break;
            }
            case ColliderShape::Kind::Edges: {
                for (size_t i = 0; i + 1 < shape.points.size(); ++i) {
                    b2Vec2 v1 = place(shape.points[i]), v2 = place(shape.points[i + 1]);
                    // Segments no longer than the slop are left out. The chain is open: n points
                    // give at most n - 1 edges, and a closed outline has to repeat its first
                    // point.
                    if (b2DistanceSquared(v1, v2) <= b2_linearSlop * b2_linearSlop) continue;
                    b2EdgeShape edge;
                    edge.SetTwoSided(v1, v2);
                    add(edge);
                }
                break;
            }
        }
        ApplyMass(b);
    }

    // Box2D merges corners closer than half a slop and turns what is left without area
    // into a unit box, so such outlines are refused before they reach it.
    static bool HasArea(const b2Vec2* p, int n) {
        b2Vec2 kept[b2_maxPolygonVertices];
        int k = 0;
        // Half a slop, squared, so it can be compared with squared distances without a root.
        const float weld = 0.25f * b2_linearSlop * b2_linearSlop;
        for (int i = 0; i < n; ++i) {
            bool unique = true;
            for (int j = 0; j < k && unique; ++j) unique = b2DistanceSquared(p[i], kept[j]) > weld;
            if (unique) kept[k++] = p[i];
        }
        float best = 0;
        // Looks for the largest triangle that uses the first kept corner. The cross product is
        // twice its area: a unit square gives 1, while (0, 0), (1, 0), (2, 0) give 0 and are
        // refused. With fewer than three kept corners the inner loop does not run and the result
        // is false.
        for (int i = 1; i < k; ++i)
            for (int j = i + 1; j < k; ++j)
                best = std::max(best, std::fabs(b2Cross(kept[i] - kept[0], kept[j] - kept[0])));
        return best > b2_linearSlop * b2_linearSlop;
    }

    void Rebuild(ColliderSlot* cs) {
        // Remembered first because DropFixtures clears cs->body. The collider must be on a body.
        // Contacts that were touching end here and start anew in a later step if the shapes still
        // meet.
        BodySlot* b = cs->body;
        DropFixtures(cs);
        Build(cs, b);
    }

    void AttachCollider(Collider2D* c) {
        ColliderSlot* cs = SlotFor(c);
        // The search starts at the collider's own object and does not ask whether the body is
        // enabled, so a collider under a disabled body joins it and waits there.
        Rigidbody2D* rb = c->gameObject().GetComponentInParent<Rigidbody2D>();
        BodySlot* target;
        if (rb) {
            target = EnsureBody(rb);
        } else {
            // Each plain collider gets a static body of its own, so that it can follow its
            // object's transform independently.
            if (!cs->ownBody) cs->ownBody = CreateBodySlot(c->gameObjectPtr(), b2_staticBody, nullptr);
            target = cs->ownBody;
        }
        // Fixtures that are already on the right body with an unchanged outline are reused. That
        // is the cheap path for a collider switched off and on together with its body.
        bool kept = cs->body == target && !cs->fixtures.empty() && !cs->dirty;
        if (!kept) {
            DropFixtures(cs);
            Build(cs, target);
        }
        // The collider has moved under a Rigidbody2D, so its fixed body is no longer needed. Its
        // fixtures were dropped from there above, and the link is cleared before the slot is
        // freed.
        if (cs->ownBody && cs->ownBody != target) {
            BodySlot* own = cs->ownBody;
            cs->ownBody = nullptr;
            DestroyBodySlot(own);
        }
        // A fixed body is new and disabled, or was disabled by DetachCollider. If the object moved
        // in the meantime, the next SyncTransforms notices it.
        if (target == cs->ownBody) SetBodyEnabled(target, true);
    }

    void DetachCollider(Collider2D* c) {
        ColliderSlot* cs = c->slot_;
        if (!cs) return;
        if (cs->ownBody && cs->body == cs->ownBody) {
            SetBodyEnabled(cs->ownBody, false);  // kept for a cheap return
            return;
        }
        if (!cs->body || !cs->body->rb) return;
        Rigidbody2D* rb = cs->body->rb;
        // When the whole body goes out with it, the fixtures wait on the disabled body.
        bool bodyGoesToo = !rb->inWorld_ || !rb->gameObject().activeInHierarchy();
        // The body stays in play, so this collider alone has to leave it. In the other case
        // AdoptColliders sorts out on return which colliders are still active.
        if (!bodyGoesToo) DropFixtures(cs);
    }

    void RemoveCollider(Collider2D* c) {
        ColliderSlot* cs = c->slot_;
        if (!cs) return;
        // Done while the slot is still linked to its collider, because the exit events raised here
        // read both.
        DropFixtures(cs);
        if (cs->ownBody) {
            BodySlot* own = cs->ownBody;
            cs->ownBody = nullptr;
            DestroyBodySlot(own);
        }
        c->slot_ = nullptr;
        size_t i = cs->index;
        // The last slot fills the gap and takes over its index. If this slot is the last one, the
        // swap changes nothing.
        std::swap(colliders[i], colliders.back());
        colliders[i]->index = i;
        // Frees the slot. The collider's pointer to it was cleared above, so a second call, from
        // the destructor after OnDestroy, returns early.
        colliders.pop_back();
    }

    // ---------------------------------------------------------------- step phases

    void SyncTransforms() {
        // First the bodies follow transforms that were changed from outside. Poses written by the
        // physics itself match the synced values and are skipped, so a resting body is not woken
        // by its own result.
        for (BodySlot* s : live) {
            Vec2 pos = s->object->position().xy();
            float rot = s->object->rotation();
            if (pos == s->syncedPos && rot == s->syncedRot) continue;
            // The body is placed there directly, without passing through the space in between.
            s->body->SetTransform(B2(pos), rot * kDegToRad);
            s->syncedPos = pos;
            s->syncedRot = rot;
            if (s->body->GetType() == b2_dynamicBody) s->body->SetAwake(true);
        }
        // A rebuild moves the collider to the end of its body's list: collect, then rebuild.
        rebuilds.clear();
        for (BodySlot* s : live)
            for (ColliderSlot* cs : s->colliders) {
                const GameObject& go = cs->collider->gameObject();
                int layer = ValidLayer(go.layer, go);
                // A new layer needs no new fixtures, just another look at which pairs may collide.
                if (layer != cs->layer) {
                    cs->layer = layer;
                    Refilter(cs);
                }
                Vec2 relPos, scale;
                float relRot;
                PoseFor(cs, cs->body, relPos, relRot, scale);
                if (cs->dirty || relPos != cs->relPos || relRot != cs->relRot || scale != cs->scale)
                    rebuilds.push_back(cs);
            }
        for (ColliderSlot* cs : rebuilds) Rebuild(cs);
    }

    void BeforeSolve(float dt) {
        for (BodySlot* s : live) {
            b2Body* b = s->body;
            // Fixed bodies of plain colliders have no Rigidbody2D and therefore no moves or
            // constraints to handle.
            if (!s->rb || !b->IsEnabled()) continue;
            if (s->hasMove || s->hasMoveRot) {
                b2Vec2 p = s->hasMove ? B2(s->movePos) : b->GetPosition();
                float a = s->hasMoveRot ? s->moveRot * kDegToRad : b->GetAngle();
                // A kinematic body is moved by giving it the velocity that covers the distance in
                // one step, so it pushes what it meets: 0.1 units at dt 0.02 means 5 units per
                // second. The flags stay set, which tells AfterSolve to stop it again.
                if (b->GetType() == b2_kinematicBody && s->rb->type_ == RigidbodyType2D::Kinematic) {
                    b->SetLinearVelocity((1.f / dt) * (p - b->GetPosition()));
                    b->SetAngularVelocity((a - b->GetAngle()) / dt);
                } else {
                    // Other bodies are placed at the target at once. The request is finished here,
                    // so AfterSolve leaves their velocity alone.
                    b->SetTransform(p, a);
                    s->hasMove = s->hasMoveRot = false;
                    if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
                }
            }
            uint32_t lock = s->rb->constraints_ & kFreezePosition;
            if (lock && b->GetType() == b2_dynamicBody) {
                // Taken after a pending move was applied, so MovePosition can still shift a body
                // whose position is frozen.
                s->lockedPos = V2(b->GetPosition());
                b2Vec2 v = b->GetLinearVelocity();
                if (lock & kFreezePositionX) v.x = 0;
                if (lock & kFreezePositionY) v.y = 0;
                b->SetLinearVelocity(v);
            }
        }
    }

    void AfterSolve() {
        for (BodySlot* s : live) {
            b2Body* b = s->body;
            if (!s->rb || !b->IsEnabled() || b->GetType() == b2_staticBody) continue;
            if (s->hasMove || s->hasMoveRot) {
                // The velocity served only to reach the target of MovePosition or MoveRotation;
                // without this the kinematic body would drift on in the next step.
                b->SetLinearVelocity(b2Vec2(0, 0));
                b->SetAngularVelocity(0);
                s->hasMove = s->hasMoveRot = false;
            }
            uint32_t lock = s->rb->constraints_ & kFreezePosition;
            if (lock && b->GetType() == b2_dynamicBody) {
                b2Vec2 p = b->GetPosition(), v = b->GetLinearVelocity();
                // Contacts can push a body along a frozen axis during the solve, even though its
                // velocity started at 0 there. The coordinate and the velocity are both reset,
                // while the other axis keeps the solver's result.
                if (lock & kFreezePositionX) p.x = s->lockedPos.x, v.x = 0;
                if (lock & kFreezePositionY) p.y = s->lockedPos.y, v.y = 0;
                b->SetTransform(p, b->GetAngle());
                b->SetLinearVelocity(v);
            }
            // Sleeping bodies have not moved, so their objects are left alone. Bodies with a
            // frozen axis are written in any case, because the lines above may just have moved
            // them.
            if (!b->IsAwake() && !lock) continue;
            WriteBack(s);
        }
    }

    static void WriteBack(BodySlot* s) {
        b2Vec2 p = s->body->GetPosition();
        float deg = s->body->GetAngle() * kRadToDeg;
        GameObject& go = *s->object;
        // Without a parent, local and world pose are the same and can be written directly; z is
        // not touched.
        if (!go.parent()) {
            go.transform.localPosition.x = p.x;
            go.transform.localPosition.y = p.y;
            go.transform.localRotation = deg;
            s->syncedPos = {p.x, p.y};
            s->syncedRot = deg;
            return;
        }
        float z = go.position().z;
        go.SetPosition({p.x, p.y, z});
        go.transform.localRotation = deg - go.parent()->rotation();
        // Read back from the object rather than copied from p: going through the parent's
        // transform may round, and SyncTransforms compares exactly. Storing p could make the body
        // look moved from outside at every step.
        s->syncedPos = go.position().xy();
        s->syncedRot = go.rotation();
    }

    // Pairs are looked at again; the body wakes so that newly colliding pairs meet even
    // when both lay asleep.
    static void Refilter(ColliderSlot* cs) {
        // Flags the existing contacts to be filtered again and lets Box2D look for new pairs at
        // the next step.
        for (auto* f : cs->fixtures) f->Refilter();
        if (cs->body && cs->body->body->GetType() != b2_staticBody && cs->body->body->IsEnabled())
            cs->body->body->SetAwake(true);
    }

    void Refilter(int a, int b) {
        for (auto& cp : colliders)
            if (cp->layer == a || cp->layer == b) Refilter(cp.get());
    }
};

// ==================================================================== PhysicsWorld

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine), impl_(std::make_unique<physics_detail::WorldImpl>(*this)) {
    // The hook captures this, so the destructor removes it before anything else is taken down.
    hook_ = engine_.AddFixedStepHook([this](double dt) { Step(static_cast<float>(dt)); });
}

PhysicsWorld::~PhysicsWorld() {
    engine_.RemoveHook(hook_);
    // Anything still holding a body lets go of it; Box2D frees the rest with its world.
    for (auto& b : impl_->bodies)
        if (b->rb) b->rb->slot_ = nullptr, b->rb->world_ = nullptr;
    // Components may outlive the world. With both pointers null, their destructors and disable
    // handlers skip the physics, and setters just store values.
    for (auto& c : impl_->colliders) c->collider->slot_ = nullptr, c->collider->world_ = nullptr;
    impl_->world.SetContactListener(nullptr);
}

PhysicsWorld& PhysicsWorld::Current() {
    return Engine::Current().GetService<PhysicsWorld>();
}

PhysicsWorld* PhysicsWorld::Find() {
    // Asks whether an engine exists before touching it, so it can be called where Current cannot
    // be relied on.
    return Engine::HasCurrent() ? Engine::Current().FindService<PhysicsWorld>() : nullptr;
}

Vec2 PhysicsWorld::gravity() const {
    return V2(impl_->world.GetGravity());
}
void PhysicsWorld::SetGravity(Vec2 g) {
    impl_->world.SetGravity(B2(g));
}

void PhysicsWorld::SetIterations(int velocity, int position) {
    // At least one iteration of each kind, so that 0 or a negative number does not switch the
    // solver off.
    velocityIterations_ = std::max(1, velocity);
    positionIterations_ = std::max(1, position);
}

bool PhysicsWorld::continuousCollision() const {
    return impl_->world.GetContinuousPhysics();
}
void PhysicsWorld::SetContinuousCollision(bool on) {
    impl_->world.SetContinuousPhysics(on);
}

void PhysicsWorld::Step(float dt) {
    // Written this way so that NaN is refused too. BeforeSolve divides by dt, so 0 must not get
    // through.
    if (!(dt > 0)) return;
    // The order matters: transforms changed by the game go in before solving, results are written
    // back afterwards, and callbacks run last, when the Box2D world is unlocked and the objects
    // already show their new poses.
    impl_->SyncTransforms();
    impl_->BeforeSolve(dt);
    impl_->world.Step(dt, velocityIterations_, positionIterations_);
    impl_->AfterSolve();
    ++steps_;
    impl_->Dispatch();
}

void PhysicsWorld::SyncTransforms() {
    impl_->SyncTransforms();
}

int PhysicsWorld::NameToLayer(const std::string& name) const {
    // Unnamed layers have empty names, so an empty search would otherwise return the first of
    // them.
    if (name.empty()) return -1;
    for (int i = 0; i < kMaxPhysicsLayers; ++i)
        if (impl_->layerNames[i] == name) return i;
    return -1;
}

std::string PhysicsWorld::LayerToName(int layer) const {
    return layer >= 0 && layer < kMaxPhysicsLayers ? impl_->layerNames[layer] : std::string();
}

bool PhysicsWorld::DefineLayer(int layer, const std::string& name) {
    if (layer < 0 || layer >= kMaxPhysicsLayers) {
        Log::Error(Str("Physics: layer ", layer, " is outside 0..31"));
        return false;
    }
    int other = NameToLayer(name);
    // Giving a layer the name it already has is fine. An empty name yields -1 from NameToLayer and
    // so passes through to clear the entry.
    if (other >= 0 && other != layer) {
        Log::Error(Str("Physics: layer name ", name, " is already layer ", other));
        return false;
    }
    impl_->layerNames[layer] = name;
    return true;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= kMaxPhysicsLayers || b < 0 || b >= kMaxPhysicsLayers) {
        Log::Error(Str("Physics2D.IgnoreLayerCollision: layers must be 0..31, got ", a, " and ", b));
        return;
    }
    // Leaves early when nothing changes, which spares the walk over all colliders and the waking
    // of their bodies.
    if (GetIgnoreLayerCollision(a, b) == ignore) return;
    if (ignore) {
        // Both rows change together to keep the matrix symmetric: for layers 8 and 9, bit 9 of row
        // 8 and bit 8 of row 9. When a equals b, both lines clear the same bit.
        impl_->collide[a] &= ~(1u << b);
        impl_->collide[b] &= ~(1u << a);
    } else {
        impl_->collide[a] |= 1u << b;
        impl_->collide[b] |= 1u << a;
    }
    impl_->Refilter(a, b);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a >= kMaxPhysicsLayers || b < 0 || b >= kMaxPhysicsLayers) return false;
    // Layers out of range were answered with false above, that is, not ignored, and so do not
    // reach the matrix.
    return ((impl_->collide[a] >> b) & 1u) == 0;
}

uint32_t PhysicsWorld::GetLayerCollisionMask(int layer) const {
    return layer >= 0 && layer < kMaxPhysicsLayers ? impl_->collide[layer] : 0;
}

namespace {
struct PointQuery final : b2QueryCallback {
    b2Vec2 p;
    uint32_t mask;
    bool firstOnly;
    std::vector<Collider2D*> found;
    bool ReportFixture(b2Fixture* f) override {
        auto* cs = WorldImpl::SlotOf(f);
        // Box2D reports fixtures whose bounding boxes meet the query box, so the exact test is
        // still needed. Returning true goes on to the next fixture.
        if (!cs || !((mask >> cs->layer) & 1u) || !f->TestPoint(p)) return true;
        // A collider made of several fixtures can be hit more than once, for instance on the seam
        // between two polygon pieces, and is listed once.
        if (std::find(found.begin(), found.end(), cs->collider) == found.end()) found.push_back(cs->collider);
        return !firstOnly;
    }
};

struct RayQuery final : b2RayCastCallback {
    uint32_t mask;
    b2Fixture* best = nullptr;
    b2Vec2 point, normal;
    float fraction = 1;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float frac) override {
        auto* cs = WorldImpl::SlotOf(f);
        // Returning -1 makes Box2D pass over this fixture and leave the ray as it was.
        if (!cs || !((mask >> cs->layer) & 1u)) return -1;
        best = f;
        point = p;
        normal = n;
        fraction = frac;
        // Cuts the ray off at this hit. Fixtures are not reported in order of distance, but later
        // ones can now only be nearer, so the last one stored is the nearest.
        return frac;
    }
};
}  // namespace

namespace {
std::vector<Collider2D*> PointQueryIn(b2World& world, Vec2 point, uint32_t layerMask, bool firstOnly) {
    PointQuery q;
    q.p = B2(point);
    q.mask = layerMask;
    q.firstOnly = firstOnly;
    b2AABB box;
    // Box2D queries by box, so the point gets a tiny margin. The margin does not widen the result,
    // as TestPoint checks the exact point.
    box.lowerBound = q.p - b2Vec2(0.001f, 0.001f);
    box.upperBound = q.p + b2Vec2(0.001f, 0.001f);
    world.QueryAABB(&q, box);
    return q.found;
}
}  // namespace

std::vector<Collider2D*> PhysicsWorld::OverlapPointAll(Vec2 point, uint32_t layerMask) {
    // Queries bring the bodies up to date first, so an object moved since the last step is found
    // where it is now.
    impl_->SyncTransforms();
    return PointQueryIn(impl_->world, point, layerMask, false);
}

Collider2D* PhysicsWorld::OverlapPoint(Vec2 point, uint32_t layerMask) {
    impl_->SyncTransforms();
    auto found = PointQueryIn(impl_->world, point, layerMask, true);
    return found.empty() ? nullptr : found.front();
}

RaycastHit2D PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
    RaycastHit2D hit;
    float len = direction.Length();
    // A zero direction or distance, or NaN, gives an empty hit and avoids dividing by a zero
    // length below.
    if (!(distance > 0) || !(len > 0)) return hit;
    impl_->SyncTransforms();
    // Caps an infinite distance, which would otherwise make the end point infinite or NaN.
    float reach = std::min(distance, 1e6f);
    // The direction need not be a unit vector: (0, 2) with distance 5 is scaled by 5 / 2 and ends
    // at (0, 5) from the origin.
    Vec2 end = origin + direction * (reach / len);
    RayQuery q;
    q.mask = layerMask;
    impl_->world.RayCast(&q, B2(origin), B2(end));
    if (!q.best) return hit;
    auto* cs = WorldImpl::SlotOf(q.best);
    hit.collider = cs->collider;
    hit.rigidbody = cs->collider->attachedRigidbody();
    hit.point = V2(q.point);
    hit.normal = V2(q.normal);
    hit.fraction = q.fraction;
    // The fraction refers to the capped ray: 0.4 on a reach of 5 is a distance of 2.
    hit.distance = q.fraction * reach;
    return hit;
}

int PhysicsWorld::bodyCount() const {
    // Includes the fixed bodies of plain colliders and bodies that are currently disabled.
    return static_cast<int>(impl_->bodies.size());
}

int PhysicsWorld::awakeBodyCount() const {
    int n = 0;
    for (auto& s : impl_->bodies)
        if (s->body->IsEnabled() && s->body->IsAwake() && s->body->GetType() != b2_staticBody) ++n;
    return n;
}

int PhysicsWorld::touchingPairCount() const {
    return static_cast<int>(impl_->touching.size());
}

// ==================================================================== Rigidbody2D

Rigidbody2D::~Rigidbody2D() {
    // Covers an object deleted without OnDestroy having run. After OnDestroy, or once the world is
    // gone, the slot is null.
    if (slot_ && world_) world_->impl_->DestroyBody(this);
}

void Rigidbody2D::Awake() {
    // The body exists from here on but stays disabled until OnEnable, so its settings go straight
    // to Box2D in between.
    PhysicsWorld::Current().impl_->EnsureBody(this);
}

void Rigidbody2D::OnEnable() {
    PhysicsWorld::Current().impl_->EnableBody(this);
}

void Rigidbody2D::OnDisable() {
    // The world is unknown if no body was made or the PhysicsWorld was destroyed first; then only
    // the flag is kept.
    if (world_)
        world_->impl_->DisableBody(this);
    else
        inWorld_ = false;
}

void Rigidbody2D::OnDestroy() {
    if (world_) world_->impl_->DestroyBody(this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    type_ = type;
    if (slot_) WorldImpl::ApplyType(slot_);
}

float Rigidbody2D::mass() const {
    // Automatic mass is known to Box2D alone, as the sum over the fixtures. In other cases the
    // stored value is returned.
    if (autoMass_ && slot_ && slot_->body->GetType() == b2_dynamicBody) return slot_->body->GetMass();
    return mass_;
}

void Rigidbody2D::SetMass(float mass) {
    // Also catches NaN. A zero mass would upset the scaling in ApplyMass.
    if (!(mass > 0)) {
        Log::Warning(Str("Rigidbody2D.mass must be positive, got ", mass, "; using 0.0001"));
        mass = 0.0001f;
    }
    mass_ = mass;
    if (slot_) WorldImpl::ApplyMass(slot_);
}

void Rigidbody2D::SetUseAutoMass(bool on) {
    autoMass_ = on;
    if (slot_) WorldImpl::ApplyMass(slot_);
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (slot_) slot_->body->SetGravityScale(scale);
}

void Rigidbody2D::SetDrag(float drag) {
    // Negative damping would speed the body up, so it is raised to 0.
    drag_ = std::max(drag, 0.f);
    if (slot_) slot_->body->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = std::max(drag, 0.f);
    if (slot_) slot_->body->SetAngularDamping(angularDrag_);
}

Vec2 Rigidbody2D::velocity() const {
    return slot_ ? V2(slot_->body->GetLinearVelocity()) : pendingVelocity_;
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    if (constraints_ & kFreezePositionX) v.x = 0;
    if (constraints_ & kFreezePositionY) v.y = 0;
    // Kept even when a body exists, but read only when EnsureBody creates one.
    pendingVelocity_ = v;
    // A dynamic body with everything frozen is kinematic in Box2D and matches neither branch, so
    // it cannot be set drifting.
    if (slot_ && slot_->body->GetType() == b2_dynamicBody)
        slot_->body->SetLinearVelocity(B2(v));
    else if (slot_ && type_ == RigidbodyType2D::Kinematic)
        slot_->body->SetLinearVelocity(B2(v));
}

float Rigidbody2D::angularVelocity() const {
    return slot_ ? slot_->body->GetAngularVelocity() * kRadToDeg : pendingAngularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (freezeRotation()) degreesPerSecond = 0;
    pendingAngularVelocity_ = degreesPerSecond;
    if (slot_ && (slot_->body->GetType() == b2_dynamicBody || type_ == RigidbodyType2D::Kinematic))
        slot_->body->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void Rigidbody2D::SetSimulated(bool on) {
    simulated_ = on;
    if (slot_ && world_) world_->impl_->UpdateEnabled(this);
}

void Rigidbody2D::SetConstraints(uint32_t flags) {
    // Bits outside the known constraints are dropped, so comparing with kFreezeAll stays exact.
    flags &= kFreezeAll;
    uint32_t was = constraints_;
    constraints_ = flags;
    if (!slot_) return;
    b2Body* b = slot_->body;
    // The xor picks out whether the rotation bit changed. SetFixedRotation makes Box2D recompute
    // the mass from the fixtures, so a fixed mass must be applied again.
    if ((was ^ flags) & kFreezeRotation) {
        b->SetFixedRotation((flags & kFreezeRotation) != 0);
        WorldImpl::ApplyMass(slot_);
    }
    // Freezing everything turns a dynamic body into a kinematic one in Box2D, and releasing any
    // part turns it back. The type is therefore settled before the check below.
    WorldImpl::ApplyType(slot_);
    if (b->GetType() == b2_dynamicBody && (flags & kFreezePosition)) {
        b2Vec2 v = b->GetLinearVelocity();
        if (flags & kFreezePositionX) v.x = 0;
        if (flags & kFreezePositionY) v.y = 0;
        b->SetLinearVelocity(v);
    }
}

void Rigidbody2D::SetFreezeRotation(bool on) {
    SetConstraints(on ? (constraints_ | kFreezeRotation) : (constraints_ & ~kFreezeRotation));
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    // isInSimulation comes first because it also proves that the slot exists before it is used.
    if (!isInSimulation() || slot_->body->GetType() != b2_dynamicBody) return;
    if (force.x == 0 && force.y == 0) return;  // a zero push must not wake a sleeping body
    // An impulse changes the velocity at once, while a force is gathered and takes effect over the
    // next step.
    if (mode == ForceMode2D::Impulse)
        slot_->body->ApplyLinearImpulseToCenter(B2(force), true);
    else
        slot_->body->ApplyForceToCenter(B2(force), true);
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
    if (!isInSimulation() || slot_->body->GetType() != b2_dynamicBody) return;
    // As in AddForce, a zero push returns early and lets a sleeping body sleep. Away from the
    // centre of mass a push also turns the body.
    if (force.x == 0 && force.y == 0) return;
    if (mode == ForceMode2D::Impulse)
        slot_->body->ApplyLinearImpulse(B2(force), B2(worldPoint), true);
    else
        slot_->body->ApplyForce(B2(force), B2(worldPoint), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!isInSimulation() || slot_->body->GetType() != b2_dynamicBody || torque == 0) return;
    if (mode == ForceMode2D::Impulse)
        slot_->body->ApplyAngularImpulse(torque, true);
    else
        slot_->body->ApplyTorque(torque, true);
}

bool Rigidbody2D::IsSleeping() const {
    return slot_ && !slot_->body->IsAwake();
}

void Rigidbody2D::Sleep() {
    if (slot_) slot_->body->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
    if (slot_ && slot_->body->GetType() != b2_staticBody) slot_->body->SetAwake(true);
}

Vec2 Rigidbody2D::position() const {
    // This is the body's pose, which can lag behind a transform changed since the last sync.
    return slot_ ? V2(slot_->body->GetPosition()) : gameObject().position().xy();
}

float Rigidbody2D::rotation() const {
    return slot_ ? slot_->body->GetAngle() * kRadToDeg : gameObject().rotation();
}

void Rigidbody2D::SetPosition(Vec2 p) {
    GameObject& go = gameObject();
    go.SetPosition({p.x, p.y, go.position().z});
    if (!slot_) return;
    slot_->body->SetTransform(B2(p), slot_->body->GetAngle());
    // The body and the object were both moved here, so the synced position is renewed;
    // SyncTransforms then finds nothing to do. Reading it back picks up any rounding from the
    // parent's transform.
    slot_->syncedPos = go.position().xy();
    if (slot_->body->GetType() == b2_dynamicBody) slot_->body->SetAwake(true);
}

void Rigidbody2D::SetRotation(float degrees) {
    GameObject& go = gameObject();
    // The angle given is a world angle: under a parent turned by 30 degrees, 90 becomes a local
    // 60.
    go.transform.localRotation = degrees - (go.parent() ? go.parent()->rotation() : 0.f);
    if (!slot_) return;
    slot_->body->SetTransform(slot_->body->GetPosition(), degrees * kDegToRad);
    slot_->syncedRot = go.rotation();
    if (slot_->body->GetType() == b2_dynamicBody) slot_->body->SetAwake(true);
}

void Rigidbody2D::MovePosition(Vec2 p) {
    // Without a body there is no step to wait for, so the object is placed at once. Otherwise the
    // request waits for BeforeSolve, and a later call before that replaces the target.
    if (!slot_) return SetPosition(p);
    slot_->hasMove = true;
    slot_->movePos = p;
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!slot_) return SetRotation(degrees);
    slot_->hasMoveRot = true;
    slot_->moveRot = degrees;
}

bool Rigidbody2D::isInSimulation() const {
    return slot_ && slot_->body->IsEnabled();
}

std::vector<Collider2D*> Rigidbody2D::GetAttachedColliders() const {
    std::vector<Collider2D*> out;
    // Includes colliders whose fixtures are waiting on a disabled body.
    if (slot_)
        for (auto* cs : slot_->colliders) out.push_back(cs->collider);
    return out;
}

// ==================================================================== Collider2D

Collider2D::~Collider2D() {
    // Does nothing if OnDestroy already removed the slot or the world was destroyed first.
    if (slot_ && world_) world_->impl_->RemoveCollider(this);
}

void Collider2D::OnEnable() {
    PhysicsWorld::Current().impl_->AttachCollider(this);
}

void Collider2D::OnDisable() {
    if (world_) world_->impl_->DetachCollider(this);
}

void Collider2D::OnDestroy() {
    if (world_) world_->impl_->RemoveCollider(this);
}

void Collider2D::ShapeChanged() {
    if (!slot_) return;
    // Set even when the collider is on no body, so that the next attachment builds the new outline
    // instead of reusing anything.
    slot_->dirty = true;
    if (slot_->body && world_) world_->impl_->Rebuild(slot_);
}

void Collider2D::SetOffset(Vec2 offset) {
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::SetIsTrigger(bool on) {
    // A rebuild ends and restarts contacts, so setting the same value again must not cause one.
    if (trigger_ == on) return;
    trigger_ = on;
    // The old fixtures are still of the previous kind when they go, so a collision ends with a
    // collision exit and not a trigger exit.
    ShapeChanged();
}

void Collider2D::SetMaterial(PhysicsMaterial2D material) {
    material_ = material;
    if (!slot_) return;
    // Changed in place, which keeps the contacts and raises no enter or exit events.
    for (auto* f : slot_->fixtures) {
        f->SetFriction(material.friction);
        f->SetRestitution(material.bounciness);
    }
}

void Collider2D::SetDensity(float density) {
    density_ = std::max(density, 0.f);
    if (!slot_) return;
    for (auto* f : slot_->fixtures) f->SetDensity(density_);
    // Box2D does not update the mass when a density changes, so it is recomputed here.
    if (slot_->body) WorldImpl::ApplyMass(slot_->body);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // A fixed body has no Rigidbody2D, so a plain collider gives null here too.
    return slot_ && slot_->body ? slot_->body->rb : nullptr;
}

bool Collider2D::isInSimulation() const {
    return slot_ && slot_->body && !slot_->fixtures.empty() && slot_->body->body->IsEnabled();
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
    if (!slot_ || !slot_->body) return false;
    // Measured against the object's pose now, which may be ahead of the body's.
    const GameObject& bo = *slot_->body->object;
    // The fixtures are stored in the body's axes, so the transform comes from the body's object
    // and not from the collider's own.
    b2Transform xf(B2(bo.position().xy()), b2Rot(bo.rotation() * kDegToRad));
    for (auto* f : slot_->fixtures)
        if (f->GetShape()->TestPoint(xf, B2(worldPoint))) return true;
    return false;
}

}  // namespace cw
