#pragma once
// A pool of objects built from one template: Get() hands out an inactive copy (or builds
// one), Release() deactivates it and keeps it for later.
#include <vector>

#include "engine/engine.h"

namespace cw {

class ObjectPool {
public:
    ObjectPool() = default;
    explicit ObjectPool(Template t, GameObject* parent = nullptr)
        : template_(std::move(t)), parent_(parent) {}

    void SetTemplate(Template t, GameObject* parent = nullptr) {
        template_ = std::move(t);
        parent_ = parent;
    }
    // Builds `count` inactive copies ahead of time.
    void WarmUp(int count);
    GameObject* Get();
    void Release(GameObject* obj);
    int available() const;
    int total() const { return static_cast<int>(all_.size()); }

private:
    GameObject* Build();
    Template template_;
    Handle<GameObject> parent_;
    std::vector<Handle<GameObject>> free_;
    std::vector<Handle<GameObject>> all_;
};

}  // namespace cw
