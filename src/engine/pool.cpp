/*
 * Recycles copies of a template: free_ is a stack of released copies, while all_ records each one
 * built and never shrinks.
 */
#include "engine/pool.h"

#include <algorithm>

namespace cw {

GameObject* ObjectPool::Build() {
    GameObject* o = Instantiate(template_, parent_.get());
    all_.emplace_back(o);
    return o;
}

void ObjectPool::WarmUp(int count) {
    for (int i = 0; i < count; ++i) {
        GameObject* o = Build();
        o->SetActive(false);
        free_.emplace_back(o);
    }
}

GameObject* ObjectPool::Get() {
    while (!free_.empty()) {
        GameObject* o = free_.back().get();
        free_.pop_back();
        // A copy may have been destroyed while it waited, so dead entries are dropped until a live
        // one turns up.
        if (o && !o->isBeingDestroyed()) {
            o->SetActive(true);
            return o;
        }
    }
    return Build();
}

void ObjectPool::Release(GameObject* obj) {
    if (!obj || obj->isBeingDestroyed()) return;
    obj->SetActive(false);
    // Without this search a double release would let Get hand one object to two callers.
    if (std::find(free_.begin(), free_.end(), Handle<GameObject>(obj)) == free_.end())
        free_.emplace_back(obj);
}

int ObjectPool::available() const {
    return static_cast<int>(
        std::count_if(free_.begin(), free_.end(), [](auto& h) { return static_cast<bool>(h); }));
}

}  // namespace cw
