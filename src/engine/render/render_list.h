#pragma once
// The world's drawables (sprite renderers and particle systems) in draw order: by sorting
// layer, then order in the layer, then hierarchy order (parents before their children,
// earlier siblings first, components in the order they were added).
//
// Renderers join when enabled on an active object and leave when disabled, deactivated or
// destroyed. The list is kept sorted: a renderer that joins is put in its place; the
// whole list is sorted again only after a re-parenting or sibling move, or when a member's
// sorting layer or order changed (looked at, not searched for, when the list is read).
#include <cstdint>
#include <string>
#include <vector>

namespace cw {

class Component;
class Engine;
class ParticleSystem;
class SpriteRenderer;

class RenderList {
public:
    explicit RenderList(Engine& engine);

    struct Entry {
        Component* component = nullptr;
        SpriteRenderer* sprite = nullptr;  // one of these two is set
        ParticleSystem* particles = nullptr;
        int layer = 0;
        int order = 0;
        std::string layerName;
    };

    // The current engine's list (built on first use), or null when there is no engine.
    static RenderList* Current();

    // Back to front.
    const std::vector<Entry>& Sorted();
    size_t size() const { return items_.size() + pending_.size(); }
    // Full sorts so far (tests).
    long long fullSorts() const { return fullSorts_; }

    void Join(SpriteRenderer* r);
    void Join(ParticleSystem* p);
    void Leave(Component* c);

    // Whether a draws before b.
    static bool Before(const Entry& a, const Entry& b);

private:
    void Add(Entry e);
    static bool Refresh(Entry& e);

    Engine& engine_;
    std::vector<Entry> items_;    // sorted
    std::vector<Entry> pending_;  // joined since the last read
    uint64_t epoch_ = 0;
    int layersVersion_ = -1;
    long long fullSorts_ = 0;
};

}  // namespace cw
