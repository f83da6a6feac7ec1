#pragma once
// The interface's draw order, as the renderer and the hit tests read it.
//
// Root canvases draw in ascending sortingOrder (ties in hierarchy order); inside a canvas,
// graphics draw in hierarchy order (parent before children, earlier siblings first);
// a nested canvas with overrideSorting draws as its own canvas at its sortingOrder.
// Inactive objects and disabled graphics are left out.
#include <vector>

#include "engine/math.h"

namespace cw {

class Graphic;
class Canvas;

struct DrawItem {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;    // the canvas whose order it draws in
    Rect worldRect;              // screen pixels
    Color color;                 // effective colour (tint and group alpha applied)
    bool visible = true;         // false: takes pointer hits but is not drawn (hidden mask graphic)
    bool clipped = false;        // a mask applies
    Rect clipRect;               // the open area when clipped (screen pixels)
    bool blocksRaycasts = true;  // every canvas group above lets hits land here
    int order = 0;               // position in the list
};

// Every graphic of every active canvas in draw order (first drawn first).
std::vector<DrawItem> BuildDrawList();

}  // namespace cw
