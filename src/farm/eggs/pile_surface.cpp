/*
 * Turns the spot where an egg came to rest into a resting place on a heap, working only from
 * per-room vectors of column heights and egg counts. Settling sizes a room's columns on demand,
 * walks downhill, places the egg and raises the column it reached. Leaving lowers a room-wide
 * tally, and the columns flatten once it reaches zero. The floor must be set first, since without
 * a positive width settling records nothing.
 */
#include "farm/eggs/pile_surface.h"

#include <algorithm>
#include <cmath>

namespace cw {

namespace {
constexpr int kMaxRooms = 64;
bool ValidRoom(int room) {
    return room >= 0 && room < kMaxRooms;
}
}  // namespace

void PileSurface::SetFloor(float y, float left, float right) {
    floorY_ = y;
    left_ = std::min(left, right);
    right_ = std::max(left, right);
    // The number of columns follows from the width, so heights kept for the old floor would no
    // longer match.
    Reset();
}

void PileSurface::Reset() {
    heights_.clear();
    settled_.clear();
    counts_.clear();
}

int PileSurface::ColumnOf(float x) {
    // A leftover strip at the right gets no column of its own: a width of 1.0 gives 3 columns, and
    // x at 0.95 is clamped into the last.
    const int n = std::max(1, static_cast<int>(std::floor((right_ - left_) / kColumnWidth)));
    const int c = static_cast<int>(std::floor((x - left_) / kColumnWidth));
    return std::clamp(c, 0, n - 1);
}

std::vector<float>& PileSurface::Heights(int room) {
    if (heights_.size() <= static_cast<size_t>(room)) {
        heights_.resize(static_cast<size_t>(room) + 1);
        settled_.resize(static_cast<size_t>(room) + 1, 0);
        counts_.resize(static_cast<size_t>(room) + 1);
    }
    auto& h = heights_[static_cast<size_t>(room)];
    const int n = std::max(1, static_cast<int>(std::floor((right_ - left_) / kColumnWidth)));
    // A room just added has an empty vector, so its first use also lands here. Heights and counts
    // keep equal lengths.
    if (static_cast<int>(h.size()) != n) {
        h.assign(static_cast<size_t>(n), 0.f);
        counts_[static_cast<size_t>(room)].assign(static_cast<size_t>(n), 0);
    }
    return h;
}

float PileSurface::HeightAt(int room, float x) {
    if (!HasFloor() || !ValidRoom(room) || heights_.size() <= static_cast<size_t>(room)) return floorY_;
    const auto& h = heights_[static_cast<size_t>(room)];
    if (h.empty()) return floorY_;
    return floorY_ + h[static_cast<size_t>(ColumnOf(x))];
}

PileSurface::Spot PileSurface::Settle(int room, float x) {
    if (!HasFloor() || !ValidRoom(room)) return {{x, floorY_ + kEggHalfHeight}, 0, 0};
    auto& h = Heights(room);
    const int n = static_cast<int>(h.size());
    int c = ColumnOf(x);
    // Roll down while a neighbour lies lower than the slope allows; the lower side wins,
    // and of two equal sides the one nearer the middle of the floor.
    for (int guard = 0; guard < n; ++guard) {
        // At either edge the missing neighbour takes this column's own height, so an egg cannot
        // roll off the floor.
        const float here = h[static_cast<size_t>(c)];
        const float l = c > 0 ? h[static_cast<size_t>(c - 1)] : here;
        const float r = c + 1 < n ? h[static_cast<size_t>(c + 1)] : here;
        const bool canLeft = here - l > kMaxStep;
        const bool canRight = here - r > kMaxStep;
        if (!canLeft && !canRight) break;
        if (canLeft && canRight)
            c = (l < r || (l == r && c >= n / 2)) ? c - 1 : c + 1;
        else
            c = canLeft ? c - 1 : c + 1;
    }
    float& top = h[static_cast<size_t>(c)];
    int& count = counts_[static_cast<size_t>(room)][static_cast<size_t>(c)];
    // A fixed scatter from the column and the egg's place in it (no random draws).
    const int k = (c * 7 + count * 13) % 9 - 4;
    const int j = (c * 5 + count * 11) % 9 - 4;
    Spot spot;
    // For column 2 holding one egg, k is 27 % 9 - 4 = -4, a shift of -0.08, and j is 21 % 9 - 4 =
    // -1, a tilt of -9 degrees.
    spot.centre = {left_ + (static_cast<float>(c) + 0.5f) * kColumnWidth + 0.02f * static_cast<float>(k),
                   floorY_ + top + kEggHalfHeight};
    spot.tilt = 9.f * static_cast<float>(j);
    spot.depthIndex = count;
    ++count;
    top = std::min(top + kEggRise, kMaxHeight);
    ++settled_[static_cast<size_t>(room)];
    return spot;
}

void PileSurface::Leave(int room) {
    if (!ValidRoom(room) || settled_.size() <= static_cast<size_t>(room)) return;
    int& s = settled_[static_cast<size_t>(room)];
    // The tally does not know which column lost an egg, so heights stay as they are until it
    // reaches zero.
    s = std::max(0, s - 1);
    if (s == 0) {
        auto& h = heights_[static_cast<size_t>(room)];
        h.assign(h.size(), 0.f);
        auto& n = counts_[static_cast<size_t>(room)];
        n.assign(n.size(), 0);
    }
}

int PileSurface::SettledCount(int room) {
    if (!ValidRoom(room) || settled_.size() <= static_cast<size_t>(room)) return 0;
    return settled_[static_cast<size_t>(room)];
}

}  // namespace cw
