#pragma once
// The physics layers of the egg pile. Every egg starts on "DoesNotCollide", which meets
// only the floors; "PhysRoom1" .. "PhysRoom7" (room index + 1) meet the floors and the
// other eggs of the same layer. Floors sit on the default layer and meet every egg layer.
#include <string>

namespace cw {

class EggLayers {
public:
    static constexpr int kDoesNotCollide = 8;
    static constexpr int kFirstRoomLayer = 9;  // "PhysRoom1"
    static constexpr int kRoomLayers = 7;
    static inline const std::string DOES_NOT_COLLIDE = "DoesNotCollide";

    // Names the layers and sets their collision pairs in the current engine's world
    // (again after every new engine; repeated calls change nothing).
    static void Ensure();
    // "PhysRoom" + (roomIndex + 1).
    static std::string RoomLayerName(int roomIndex);
    // The layer number of a room's colliding eggs (the non-colliding layer for a room
    // outside 0..6).
    static int RoomLayer(int roomIndex);
};

}  // namespace cw
