/*
 * Keeps sprite renderers and particle systems in draw order between reads. Joining only queues an
 * entry in pending_; Sorted() reads each member's layer name and order again, then merges the
 * queue into items_. That order depends on things which change outside the list: the hierarchy
 * epoch, the layer table's version and the members' own fields. Sorted() therefore compares them
 * with the values it last saw before it relies on items_.
 */
#include "engine/render/render_list.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/render/particle_system.h"
#include "engine/render/sorting_layer.h"
#include "engine/render/sprite_renderer.h"

namespace cw {
namespace {

// Hierarchy order of two components: the walk that visits an object's components and then
// its children, in order.
bool TreeBefore(const Component* a, const Component* b) {
    const GameObject* oa = a->gameObjectPtr();
    const GameObject* ob = b->gameObjectPtr();
    // Components of one object share a hierarchy position, so the serial decides between them.
    if (oa == ob) return a->serial() < b->serial();
    return HierarchyBefore(oa, ob);
}

}  // namespace

RenderList::RenderList(Engine& engine) : engine_(engine), epoch_(engine.hierarchyOrderEpoch()) {}

RenderList* RenderList::Current() {
    return Engine::HasCurrent() ? &Engine::Current().GetService<RenderList>() : nullptr;
}

bool RenderList::Before(const Entry& a, const Entry& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return TreeBefore(a.component, b.component);
}

// Reads the member's sorting layer and order again; true when they changed.
bool RenderList::Refresh(Entry& e) {
    const std::string& name = e.sprite ? e.sprite->sortingLayerName : e.particles->sortingLayerName;
    int order = e.sprite ? e.sprite->sortingOrder : e.particles->sortingOrder;
    bool changed = false;
    // Comparing names, not indices, keeps the layer search to entries whose name really changed.
    if (name != e.layerName) {
        e.layerName = name;
        e.layer = SortingLayer::Index(name);
        changed = true;
    }
    if (order != e.order) {
        e.order = order;
        changed = true;
    }
    return changed;
}

void RenderList::Add(Entry e) {
    e.layer = SortingLayer::Index(e.layerName);
    pending_.push_back(std::move(e));
}

void RenderList::Join(SpriteRenderer* r) {
    Entry e;
    e.component = r;
    e.sprite = r;
    e.layerName = r->sortingLayerName;
    e.order = r->sortingOrder;
    Add(std::move(e));
}

void RenderList::Join(ParticleSystem* p) {
    Entry e;
    e.component = p;
    e.particles = p;
    e.layerName = p->sortingLayerName;
    e.order = p->sortingOrder;
    Add(std::move(e));
}

void RenderList::Leave(Component* c) {
    // Erasing shifts later entries down without reordering them, so items_ stays sorted and needs
    // no new sort.
    auto is = [c](const Entry& e) { return e.component == c; };
    if (auto it = std::find_if(pending_.begin(), pending_.end(), is); it != pending_.end()) {
        pending_.erase(it);
        return;
    }
    if (auto it = std::find_if(items_.begin(), items_.end(), is); it != items_.end()) items_.erase(it);
}

const std::vector<RenderList::Entry>& RenderList::Sorted() {
    // layersVersion_ starts at -1 and the version at 0, so the first read always takes the full
    // sort.
    bool resort = engine_.hierarchyOrderEpoch() != epoch_ || SortingLayer::version() != layersVersion_;
    // New layer names can move an index while the member's own name stays equal, which Refresh
    // would not notice.
    if (SortingLayer::version() != layersVersion_) {
        for (auto& e : items_) e.layer = SortingLayer::Index(e.layerName);
        for (auto& e : pending_) e.layer = SortingLayer::Index(e.layerName);
    }
    for (auto& e : items_)
        if (Refresh(e)) resort = true;
    // Queued entries have no position yet, so a change in one of them does not call for a full
    // sort.
    for (auto& e : pending_) Refresh(e);
    // Up to 16 newcomers are placed one by one with a binary search, which needs items_ already
    // sorted under Before; 17 or more cost a single sort instead.
    if (resort || pending_.size() > 16) {
        for (auto& e : pending_) items_.push_back(std::move(e));
        pending_.clear();
        std::sort(items_.begin(), items_.end(), Before);
        ++fullSorts_;
    } else {
        for (auto& e : pending_)
            items_.insert(std::upper_bound(items_.begin(), items_.end(), e, Before), std::move(e));
        pending_.clear();
    }
    epoch_ = engine_.hierarchyOrderEpoch();
    layersVersion_ = SortingLayer::version();
    return items_;
}

}  // namespace cw
