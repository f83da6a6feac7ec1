#include "platform/sdl/viewport.h"

#include <cmath>

namespace cw::platform {

Viewport FitViewport(int dw, int dh, int rw, int rh) {
    Viewport v;
    if (dw <= 0 || dh <= 0 || rw <= 0 || rh <= 0) {
        v.w = std::max(dw, 1);
        v.h = std::max(dh, 1);
        return v;
    }
    double want = static_cast<double>(rw) / rh;
    double have = static_cast<double>(dw) / dh;
    if (have > want) {  // wider than the game: bars left and right
        v.h = dh;
        v.w = static_cast<int>(std::lround(dh * want));
    } else {  // taller: bars above and below
        v.w = dw;
        v.h = static_cast<int>(std::lround(dw / want));
    }
    v.w = std::max(v.w, 1);
    v.h = std::max(v.h, 1);
    v.x = (dw - v.w) / 2;
    v.y = (dh - v.h) / 2;
    return v;
}

}  // namespace cw::platform
