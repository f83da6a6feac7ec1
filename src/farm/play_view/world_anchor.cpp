/*
 * Converts the rectangle's centre from screen to world coordinates and moves the object there,
 * keeping its own z.
 */
#include "farm/play_view/world_anchor.h"

#include "engine/ui/ui.h"

namespace cw {

void WorldAnchor::Follow() {
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    const Vec3 world = WorldView::Get().ScreenToWorld(rt->WorldCenter());
    GameObject& go = gameObject();
    go.SetPosition({world.x, world.y, go.position().z});
}

}  // namespace cw
