#pragma once
// PileSurface: the top of each room's egg pile, kept as heights over narrow columns of the
// floor. A crowded pile freezes its eggs, and frozen eggs no longer touch anything, so
// without it every new egg would fall through the pile onto the bare floor and the pile
// would stay one egg thick however much it holds.
//
// A frozen egg is settled onto the surface like a grain of sand: from the column it came
// to rest over it rolls to a lower neighbour while the step down is steeper than the
// pile's slope, then sits on top of that column and raises it. So eggs dropped from three
// nests grow three mounds that spread and merge into one heap. The heap stops growing at
// `kMaxHeight` above the floor (the lowest row of nests); eggs beyond that lie on top of
// the flattened heap. A falling egg that reaches the surface lands there (it counts as a
// floor contact). No physics shape is involved: frozen eggs stay out of the simulation.
//
// The heights are class-wide per room, like the egg counters, and a room's surface goes
// back to the bare floor when its last settled egg leaves.
#include <vector>

#include "engine/math.h"

namespace cw {

class PileSurface {
public:
    static constexpr float kColumnWidth = 0.3f;
    // Height a settled egg adds to its column (eggs overlap: the pile has depth).
    static constexpr float kEggRise = 0.13f;
    static constexpr float kEggHalfHeight = 0.2f;
    // Largest step between neighbouring columns before an egg rolls on (about 22 degrees).
    static constexpr float kMaxStep = 0.12f;
    static constexpr float kMaxHeight = 2.2f;

    // The floor the pile lies on (world height and horizontal extent).
    static void SetFloor(float y, float left, float right);
    static float FloorY() { return floorY_; }
    static bool HasFloor() { return right_ > left_; }

    // World height of the pile's top at x in a room (the floor where nothing lies).
    static float HeightAt(int room, float x);
    // Where a settled egg lies: its centre, a slight tilt so the heap does not look
    // stacked, and how many eggs its column held before it.
    struct Spot {
        Vec2 centre;
        float tilt = 0;  // degrees
        int depthIndex = 0;
    };
    // Settles one egg that came to rest at x. The column it ends on is raised and the
    // room's settled count goes up by one.
    static Spot Settle(int room, float x);
    // A settled egg left the pile (sold or removed).
    static void Leave(int room);
    static int SettledCount(int room);
    // Every room back to the bare floor (tests, a new scene).
    static void Reset();

private:
    static std::vector<float>& Heights(int room);
    static int ColumnOf(float x);
    static inline float floorY_ = 0, left_ = 0, right_ = 0;
    static inline std::vector<std::vector<float>> heights_;
    static inline std::vector<int> settled_;
    static inline std::vector<std::vector<int>> counts_;  // eggs settled per column
};

}  // namespace cw
