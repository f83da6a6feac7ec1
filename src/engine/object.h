#pragma once
// Scene objects and their components.
//
// A GameObject has a name, a tag, an active flag, a parent, ordered children and a
// transform. Components receive, in order: Awake (on creation), OnEnable (on activation),
// Start (once, before their first update), FixedUpdate, Update, LateUpdate, OnDisable,
// OnDestroy. Destruction is deferred to the end of the frame.
#include <memory>
#include <string>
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

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    GameObject* gameObjectPtr() const { return owner_; }
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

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

private:
    friend class GameObject;
    friend class Engine;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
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
    bool activeInHierarchy() const;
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
        AttachComponent(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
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

private:
    friend class Engine;
    friend class Component;
    void AttachComponent(std::unique_ptr<Component> c);
    void RebuildChildView();

    bool active_ = true;
    bool destroying_ = false;
    bool kept_ = false;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<GameObject*> childView_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T> T* Component::GetComponent() const { return owner_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool inc) const {
    return owner_->GetComponentInChildren<T>(inc);
}
template <class T> T* Component::GetComponentInParent() const { return owner_->GetComponentInParent<T>(); }

}  // namespace cw
