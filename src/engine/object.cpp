/*
 * Keeps the object tree consistent and tells the current Engine about changes that concern it.
 * Parents own their children, while active flags and the child view are cached and refreshed when
 * the tree or a flag changes. World position, scale and rotation are not cached: each query walks
 * up the parents. Setters store the new state first and call the Engine afterwards, so whatever it
 * runs sees the final values.
 */
#include "engine/object.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/log.h"

namespace cw {

Component::~Component() = default;

const std::string& Component::name() const {
    return owner_->name;
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // The flag is kept even while the object is inactive; the Engine is told only when the change
    // has an effect now.
    if (!owner_ || !owner_->activeInHierarchy() || destroyed_) return;
    if (on)
        Engine::Current().EnableComponent(this);
    else
        Engine::Current().DisableComponent(this);
}

void Component::SetFrameUpdates(bool on) {
    if (frameUpdates_ == on) return;
    frameUpdates_ = on;
    if (!Engine::HasCurrent()) return;
    // Leaving the lists is unconditional, but joining needs enabledCalled_, so a component not yet
    // enabled only stores its wish here.
    if (!on)
        Engine::Current().LeaveUpdateLists(this);
    else if (enabledCalled_ && !destroyed_)
        Engine::Current().JoinUpdateLists(this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return Engine::Current().StartRoutine(this, std::move(routine));
}
void Component::StopRoutine(RoutineHandle& handle) {
    Engine::Current().StopRoutine(handle);
    handle.reset();
}
void Component::StopAllRoutines() {
    Engine::Current().StopRoutinesOf(this);
}

GameObject::GameObject(std::string n) : name(std::move(n)) {}
GameObject::~GameObject() {
    // Children first, then components, so handles go dead bottom-up.
    children_.clear();
    // All are marked before the first is freed, so a component's destructor finds its siblings
    // already flagged as destroyed.
    for (auto& c : components_) c->destroyed_ = true;
    components_.clear();
}

void GameObject::RefreshActiveInHierarchy() {
    bool now = active_ && (!parent_ || parent_->activeInHierarchy_);
    // Descendants depend on this object only through this flag, so if it is unchanged the subtree
    // is already right and the walk can stop.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    for (auto* k : childView_) k->RefreshActiveInHierarchy();
}

void GameObject::RecomputeKinds() {
    // Built afresh, because two components may share a bit and clearing the bits of a removed one
    // could lose the other's.
    kinds_ = 0;
    for (auto& c : components_)
        if (!c->destroyed_) kinds_ |= c->kinds_;
}

void GameObject::SetActive(bool on) {
    if (active_ == on) return;
    bool was = activeInHierarchy();
    active_ = on;
    RefreshActiveInHierarchy();
    bool now = activeInHierarchy();
    // Called only after the whole subtree has its new flags. Under an inactive parent, was and now
    // are both false and nothing is reported.
    if (was != now && Engine::HasCurrent()) Engine::Current().Activate(this, now);
}

bool GameObject::keptAcrossLoads() const {
    const GameObject* o = this;
    while (o->parent_) o = o->parent_;
    // Only the root's flag counts; one set on a child has no effect while it has a parent.
    return o->kept_;
}

static Vec3 Rotate(Vec3 v, float degrees) {
    if (degrees == 0) return v;
    float r = degrees * Mathf::PI / 180.f;
    float c = std::cos(r), s = std::sin(r);
    // Turns counter-clockwise about z: (1, 0) by 90 degrees becomes (0, 1).
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

Vec3 GameObject::position() const {
    Vec3 p = transform.localPosition;
    for (const GameObject* o = parent_; o; o = o->parent_) {
        const Transform& t = o->transform;
        // The order is scale, rotate, move. Local (1, 0) under a parent at (5, 0) with scale 2 and
        // rotation 90 goes to (2, 0), (0, 2) and then (5, 2).
        p = Rotate({p.x * t.localScale.x, p.y * t.localScale.y, p.z * t.localScale.z}, t.localRotation) +
            t.localPosition;
    }
    return p;
}

void GameObject::SetPosition(Vec3 world) {
    if (!parent_) {
        transform.localPosition = world;
        return;
    }
    // Takes the steps of position() backwards: with that same parent, world (5, 2) becomes (0, 2),
    // then (2, 0), then (1, 0). An axis with zero scale gets 0 instead of a division by zero.
    Vec3 rel = world - parent_->position();
    Vec3 s = parent_->lossyScale();
    rel = Rotate(rel, -parent_->rotation());
    transform.localPosition = {s.x != 0 ? rel.x / s.x : 0, s.y != 0 ? rel.y / s.y : 0,
                               s.z != 0 ? rel.z / s.z : 0};
}

Vec3 GameObject::lossyScale() const {
    Vec3 s = transform.localScale;
    for (const GameObject* o = parent_; o; o = o->parent_) {
        s = {s.x * o->transform.localScale.x, s.y * o->transform.localScale.y,
             s.z * o->transform.localScale.z};
    }
    return s;
}

float GameObject::rotation() const {
    float r = 0;
    for (const GameObject* o = this; o; o = o->parent_) r += o->transform.localRotation;
    return r;
}

void GameObject::SetParent(GameObject* p) {
    if (p == parent_) return;
    // Starts at p itself, so making an object its own parent is refused too. This must come before
    // Detach, as a cycle would make the upward walks endless.
    for (GameObject* a = p; a; a = a->parent_)
        if (a == this) {
            Log::Error("SetParent: an object cannot be its own ancestor");
            return;
        }
    auto& e = Engine::Current();
    bool was = activeInHierarchy();
    // self holds the object between Detach and Adopt; dropping it there would destroy the whole
    // subtree.
    auto self = e.Detach(this);
    e.Adopt(p, std::move(self));
    bool now = activeInHierarchy();
    if (was != now) e.Activate(this, now);
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return childView_[index];
}

int GameObject::GetSiblingIndex() const {
    if (!parent_) {
        auto roots = Engine::Current().Roots();
        auto it = std::find(roots.begin(), roots.end(), this);
        // A root missing from the Engine's list reports 0.
        return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
    }
    auto& v = parent_->childView_;
    return static_cast<int>(std::find(v.begin(), v.end(), this) - v.begin());
}

void GameObject::SetSiblingIndex(int index) {
    auto& e = Engine::Current();
    // Remembered before Detach, so that the object goes back under the same parent.
    GameObject* p = parent_;
    auto self = e.Detach(this);
    e.Adopt(p, std::move(self), index);
}
void GameObject::SetAsLastSibling() {
    SetSiblingIndex(-1);
}
void GameObject::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

GameObject* GameObject::FindChild(const std::string& path) const {
    auto slash = path.find('/');
    // Without a slash the position is npos, so head is the whole path.
    std::string head = path.substr(0, slash);
    for (auto* c : childView_) {
        if (c->name != head || c->destroying_) continue;
        if (slash == std::string::npos) return c;
        // A failed search goes on to the next sibling of the same name: "a/b" is found even if
        // only the second "a" has a "b".
        if (auto* f = c->FindChild(path.substr(slash + 1))) return f;
    }
    return nullptr;
}

void GameObject::AttachComponent(std::unique_ptr<Component> c, uint8_t callbacks, uint32_t kinds) {
    Component* raw = c.get();
    raw->owner_ = this;
    raw->callbacks_ = callbacks;
    raw->kinds_ = kinds;
    kinds_ |= kinds;
    components_.push_back(std::move(c));
    // Owner, callbacks and kinds are set by now, so the Engine receives a complete component.
    if (Engine::HasCurrent()) Engine::Current().AttachComponent(this, raw);
}

// Orders objects as a depth-first walk would: ancestors before descendants, otherwise by the
// sibling stamps where the two paths part. Objects under different roots are compared by those
// roots.
bool HierarchyBefore(const GameObject* a, const GameObject* b) {
    if (a == b) return false;
    constexpr int kMax = 64;
    const GameObject* ca[kMax];
    const GameObject* cb[kMax];
    int na = 0, nb = 0;
    for (const GameObject* o = a; o; o = o->parent()) {
        // A path of more than 64 objects does not fit the array, so the order falls back to
        // addresses.
        if (na == kMax) return a < b;
        ca[na++] = o;
    }
    for (const GameObject* o = b; o; o = o->parent()) {
        if (nb == kMax) return a < b;
        cb[nb++] = o;
    }
    // From the roots down to where the two paths part.
    int i = na - 1, j = nb - 1;
    while (i >= 0 && j >= 0 && ca[i] == cb[j]) --i, --j;
    if (i < 0) return true;   // a is an ancestor of b
    if (j < 0) return false;  // b is an ancestor of a
    return ca[i]->siblingStamp() < cb[j]->siblingStamp();
}

// Must run after children_ changes, since the view holds raw pointers that would otherwise go
// stale.
void GameObject::RebuildChildView() {
    childView_.clear();
    for (auto& c : children_) childView_.push_back(c.get());
}

}  // namespace cw
