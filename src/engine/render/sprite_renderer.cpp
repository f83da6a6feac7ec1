#include "engine/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/engine.h"
#include "engine/render/sorting_layer.h"
#include "engine/ui/screen.h"

namespace cw {

int SpriteRenderer::sortingLayerIndex() const { return SortingLayer::Index(sortingLayerName); }

Rect SpriteRenderer::WorldBox() const {
    const GameObject& go = gameObject();
    Vec3 p = go.position();
    Vec3 s = go.lossyScale();
    float w = size.x * std::fabs(s.x), h = size.y * std::fabs(s.y);
    return {p.x - w * pivot.x, p.y - h * pivot.y, w, h};
}

Rect SpriteRenderer::ScreenRect() const {
    Rect b = WorldBox();
    const WorldView& view = WorldView::Get();
    Vec2 a = view.WorldToScreen({b.x, b.y, 0});
    Vec2 c = view.WorldToScreen({b.x + b.width, b.y + b.height, 0});
    return {std::min(a.x, c.x), std::min(a.y, c.y), std::fabs(c.x - a.x), std::fabs(c.y - a.y)};
}

std::vector<SpriteDrawItem> CollectSprites() {
    std::vector<SpriteDrawItem> out;
    if (!Engine::HasCurrent()) return out;
    long long seq = 0;
    std::function<void(GameObject*)> walk = [&](GameObject* o) {
        if (!o->activeSelf()) return;
        for (auto* r : o->GetComponents<SpriteRenderer>())
            if (r->enabled()) out.push_back({r, r->sortingLayerIndex(), r->sortingOrder, seq++});
        for (auto* k : o->children()) walk(k);
    };
    for (auto* r : Engine::Current().Roots()) walk(r);
    std::stable_sort(out.begin(), out.end(), [](const SpriteDrawItem& a, const SpriteDrawItem& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.sequence < b.sequence;
    });
    return out;
}

}  // namespace cw
