#include "farm/eggs/egg_layers.h"

#include "engine/log.h"
#include "engine/physics/physics.h"

namespace cw {

std::string EggLayers::RoomLayerName(int roomIndex) {
    return Str("PhysRoom", roomIndex + 1);
}

int EggLayers::RoomLayer(int roomIndex) {
    if (roomIndex < 0 || roomIndex >= kRoomLayers) return kDoesNotCollide;
    return kFirstRoomLayer + roomIndex;
}

void EggLayers::Ensure() {
    PhysicsWorld& w = PhysicsWorld::Current();
    if (w.LayerToName(kDoesNotCollide) == DOES_NOT_COLLIDE) return;
    w.DefineLayer(kDoesNotCollide, DOES_NOT_COLLIDE);
    for (int r = 0; r < kRoomLayers; ++r) w.DefineLayer(kFirstRoomLayer + r, RoomLayerName(r));
    const int last = kFirstRoomLayer + kRoomLayers;
    // Falling and crowded eggs pass through every other egg.
    for (int l = kDoesNotCollide; l < last; ++l) w.IgnoreLayerCollision(kDoesNotCollide, l, true);
    // Each room's colliding eggs meet only their own kind.
    for (int a = kFirstRoomLayer; a < last; ++a)
        for (int b = kFirstRoomLayer; b < last; ++b)
            if (a != b) w.IgnoreLayerCollision(a, b, true);
}

}  // namespace cw
