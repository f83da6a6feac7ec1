/*
 * Puts a sprite renderer on the engine's render list while it is enabled, and works out its box in
 * world and screen units. CollectSprites takes the order from that list and only filters out the
 * particle entries.
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/engine.h"
#include "engine/render/render_list.h"
#include "engine/render/sorting_layer.h"
#include "engine/ui/screen.h"

namespace cw {

int SpriteRenderer::sortingLayerIndex() const {
    return SortingLayer::Index(sortingLayerName);
}

Rect SpriteRenderer::WorldBox() const {
    const GameObject& go = gameObject();
    Vec3 p = go.position();
    Vec3 s = go.lossyScale();
    // A mirrored object has a negative scale, yet the box must keep a positive size: width 2,
    // scale -3 and pivot 0.5 give w = 6, starting 3 left of the position.
    float w = size.x * std::fabs(s.x), h = size.y * std::fabs(s.y);
    return {p.x - w * pivot.x, p.y - h * pivot.y, w, h};
}

Rect SpriteRenderer::ScreenRect() const {
    Rect b = WorldBox();
    const WorldView& view = WorldView::Get();
    Vec2 a = view.WorldToScreen({b.x, b.y, 0});
    Vec2 c = view.WorldToScreen({b.x + b.width, b.y + b.height, 0});
    // Holds whichever corner the view maps lower or further left.
    return {std::min(a.x, c.x), std::min(a.y, c.y), std::fabs(c.x - a.x), std::fabs(c.y - a.y)};
}

void SpriteRenderer::EngineEnabled() {
    if (auto* list = RenderList::Current()) list->Join(this);
}

void SpriteRenderer::EngineDisabled() {
    if (!Engine::HasCurrent()) return;
    if (auto* list = Engine::Current().FindService<RenderList>()) list->Leave(this);
}

std::vector<SpriteDrawItem> CollectSprites() {
    std::vector<SpriteDrawItem> out;
    auto* list = RenderList::Current();
    if (!list) return out;
    long long seq = 0;
    for (auto& e : list->Sorted())
        if (e.sprite) out.push_back({e.sprite, e.layer, e.order, seq++});
    return out;
}

}  // namespace cw
