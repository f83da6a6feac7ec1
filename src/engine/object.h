#pragma once
// Scene objects and their components.
//
// A GameObject has a name, a tag, an active flag, a parent, ordered children and a
// transform. Components receive, in order: Awake (on creation), OnEnable (on activation),
// Start (once, before their first update), FixedUpdate, Update, LateUpdate, OnDisable,
// OnDestroy. Destruction is deferred to the end of the frame.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/handle.h"
#include "engine/math.h"
#include "engine/routine.h"

namespace cw {

class GameObject;
class Engine;

struct Transform {
    Vec3 localPosition;
    float localRotation = 0;  // degrees about z
    Vec3 localScale = Vec3::One();
};

// The per-frame callbacks a component class overrides; only those put the component on the
// engine's update lists (see Engine::Frame).
enum FrameCallbacks : uint8_t {
    kFixedUpdateCallback = 1,
    kUpdateCallback = 2,
    kLateUpdateCallback = 4,
    kAllFrameCallbacks = 7,
};

// Engine component kinds: a bit per engine class (and its base classes' bits), so that
// GetComponent<T>() for these classes tests bits instead of casting. Game classes derived
// from one inherit its bits.
enum ComponentKind : uint32_t {
    kKindRectTransform = 1u << 0,
    kKindGraphic = 1u << 1,
    kKindImage = 1u << 2,
    kKindText = 1u << 3,
    kKindCanvas = 1u << 4,
    kKindCanvasGroup = 1u << 5,
    kKindMask = 1u << 6,
    kKindRectMask2D = 1u << 7,
    kKindLayoutGroup = 1u << 8,
    kKindLayoutElement = 1u << 9,
    kKindContentSizeFitter = 1u << 10,
    kKindSpriteRenderer = 1u << 11,
    kKindParticleSystem = 1u << 12,
    kKindRigidbody2D = 1u << 13,
    kKindCollider2D = 1u << 14,
};

// An engine class with kind bits declares them with CW_COMPONENT_KIND(Class, bits).
#define CW_COMPONENT_KIND(Class, bits)          \
    static constexpr uint32_t kKindBits = bits; \
    using KindOwner = Class

class Component : public Object {
public:
    CW_COMPONENT_KIND(Component, 0);
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    GameObject* gameObjectPtr() const { return owner_; }
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Whether the component takes part in the frame's update passes while it is enabled
    // (on by default). A component with nothing to do each frame for a while turns them
    // off and costs the frame nothing; it stays enabled, so nothing else changes for it.
    void SetFrameUpdates(bool on);
    bool frameUpdates() const { return frameUpdates_; }
    // Order in which components were added to the engine (0: not added to one).
    uint64_t serial() const { return serial_; }
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Runs the routine at once up to its first wait; it then belongs to this component.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    // Lifecycle, overridden by behaviours.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // App events.
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}

protected:
    // Engine-side hooks for base classes (run before Awake and after OnDestroy).
    virtual void EngineAwake() {}
    virtual void EngineDestroyed() {}
    // Engine-side hooks run right after OnEnable and right before OnDisable (registries).
    virtual void EngineEnabled() {}
    virtual void EngineDisabled() {}

private:
    friend class GameObject;
    friend class Engine;
    GameObject* owner_ = nullptr;
    uint64_t serial_ = 0;  // attach order in the engine (the update lists' order)
    uint32_t kinds_ = 0;   // ComponentKind bits of the class
    uint8_t callbacks_ = kAllFrameCallbacks;
    uint8_t listed_ = 0;  // update lists this component is on
    bool enabled_ = true;
    bool frameUpdates_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool destroyed_ = false;
};

// A component whose class has one live instance, reached through T::Instance, and
// cleared when that component goes away.
template <class T>
class SingletonComponent : public Component {
public:
    static inline T* Instance = nullptr;

protected:
    void EngineAwake() override {
        if (!Instance) Instance = static_cast<T*>(this);
    }
    void EngineDestroyed() override {
        if (Instance == static_cast<T*>(this)) Instance = nullptr;
    }
};

namespace detail {
// Whether T (or a class between it and Component) overrides a callback: &T::Update names
// Component's own function exactly when nobody overrides it. When the name cannot be
// taken (an override that is not public, overloads), the callback counts as overridden.
template <class T>
constexpr uint8_t OverriddenCallbacks() {
    uint8_t m = 0;
    if constexpr (requires { &T::FixedUpdate; }) {
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
            m |= kFixedUpdateCallback;
    } else {
        m |= kFixedUpdateCallback;
    }
    if constexpr (requires { &T::Update; }) {
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= kUpdateCallback;
    } else {
        m |= kUpdateCallback;
    }
    if constexpr (requires { &T::LateUpdate; }) {
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
            m |= kLateUpdateCallback;
    } else {
        m |= kLateUpdateCallback;
    }
    return m;
}
// The bits a component of class T carries (a game class inherits its engine base's).
template <class T>
constexpr uint32_t KindBits() {
    return T::kKindBits;
}
// The bits that find exactly the components of class T: only for the engine classes
// themselves (a game class derived from Image is looked up by casting).
template <class T>
constexpr uint32_t LookupBits() {
    if constexpr (std::is_same_v<typename T::KindOwner, T>)
        return T::kKindBits;
    else
        return 0;
}
}  // namespace detail

class GameObject : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    Transform transform;

    // World-space transform (parents' position, rotation and scale applied).
    Vec3 position() const;
    void SetPosition(Vec3 world);
    Vec3 lossyScale() const;
    float rotation() const;

    bool activeSelf() const { return active_; }
    // Kept up to date by SetActive and re-parenting (no walk up the parents).
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);

    GameObject* parent() const { return parent_; }
    // Moves this object under another parent (null: the scene root), at the end.
    void SetParent(GameObject* parent);
    const std::vector<GameObject*>& children() const { return childView_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Child by name, or by "a/b/c" path; inactive children are found too.
    GameObject* FindChild(const std::string& path) const;

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c), detail::OverriddenCallbacks<T>(), detail::KindBits<T>());
        return raw;
    }
    // Engine classes (those with kind bits) are found by their bits, without a cast.
    template <class T>
    T* GetComponent() const {
        if constexpr (detail::LookupBits<T>() != 0) {
            constexpr uint32_t bits = detail::LookupBits<T>();
            if ((kinds_ & bits) != bits) return nullptr;
            for (auto& c : components_)
                if (!c->destroyed_ && (c->kinds_ & bits) == bits) return static_cast<T*>(c.get());
            return nullptr;
        } else {
            for (auto& c : components_)
                if (!c->destroyed_)
                    if (auto* t = dynamic_cast<T*>(c.get())) return t;
            return nullptr;
        }
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        if constexpr (detail::LookupBits<T>() != 0) {
            constexpr uint32_t bits = detail::LookupBits<T>();
            if ((kinds_ & bits) != bits) return out;
            for (auto& c : components_)
                if (!c->destroyed_ && (c->kinds_ & bits) == bits) out.push_back(static_cast<T*>(c.get()));
        } else {
            for (auto& c : components_)
                if (!c->destroyed_)
                    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return out;
    }
    // Whether a component of an engine kind (ComponentKind bits) is here.
    bool HasKind(uint32_t bits) const { return (kinds_ & bits) == bits; }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto* ch : childView_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (auto* ch : childView_) ch->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool keptAcrossLoads() const;
    bool isBeingDestroyed() const { return destroying_; }
    // Position among its siblings as a number that only grows along the sibling list
    // (gaps allowed); the render list compares these for hierarchy order.
    uint64_t siblingStamp() const { return stamp_; }

private:
    friend class Engine;
    friend class Component;
    void AttachComponent(std::unique_ptr<Component> c, uint8_t callbacks, uint32_t kinds);
    void RebuildChildView();
    void RefreshActiveInHierarchy();
    void RecomputeKinds();

    bool active_ = true;
    bool activeInHierarchy_ = true;
    uint32_t kinds_ = 0;  // union of the components' kind bits
    uint64_t stamp_ = 0;
    bool destroying_ = false;
    bool kept_ = false;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<GameObject*> childView_;
    std::vector<std::unique_ptr<Component>> components_;
};

// Hierarchy order (parents before their children, earlier siblings first): whether a comes
// before b. An object does not come before itself.
bool HierarchyBefore(const GameObject* a, const GameObject* b);

// A component looked up once and kept while it lives: for code that needs a sibling every
// frame. Looks again (a GetComponent) only while it has none.
template <class T>
class CachedComponent {
public:
    T* Get(const GameObject& go) {
        if (T* t = handle_.get()) return t;
        T* found = go.GetComponent<T>();
        handle_ = Handle<T>(found);
        return found;
    }
    void Reset() { handle_.reset(); }

private:
    Handle<T> handle_;
};

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool inc) const {
    return owner_->GetComponentInChildren<T>(inc);
}
template <class T>
T* Component::GetComponentInParent() const {
    return owner_->GetComponentInParent<T>();
}

}  // namespace cw
