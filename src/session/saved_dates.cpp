#include "session/saved_dates.h"

#include <cmath>
#include <cstdint>

#include "core/state/game_state.h"
#include "engine/clock.h"

namespace cw {
namespace {

// The saved form of a date keeps its kind in bits 62-63 and its ticks (UTC ticks for UTC
// and local dates) below them, so moving the ticks is exact in every time zone.
constexpr int64_t kTicksMask = (int64_t{1} << 62) - 1;

void AgeBinary(int64_t& binary, int64_t ticks) {
    if (binary == 0) return;  // never set
    const uint64_t kindBits = static_cast<uint64_t>(binary) & ~static_cast<uint64_t>(kTicksMask);
    int64_t t = binary & kTicksMask;
    t = t > ticks ? t - ticks : 0;
    binary = static_cast<int64_t>(kindBits | static_cast<uint64_t>(t));
}

// Plain ticks (no kind bits).
void AgeTicks(int64_t& plain, int64_t ticks) {
    if (plain <= 0) return;
    plain = plain > ticks ? plain - ticks : 0;
}

}  // namespace

void AgeSavedDates(GameState& s, double seconds) {
    if (!(seconds > 0)) return;
    const auto ticks = static_cast<int64_t>(std::llround(seconds * kTicksPerSecond));
    for (int64_t* d : {&s._spinwheelRefillStartTime, &s._adBoostStartTime, &s._freeHardMoneyRefillStartTime,
                       &s._lastPlayTime, &s._lastPauseTime, &s._notificationGiftsSetTime})
        AgeBinary(*d, ticks);
    AgeTicks(s._userAppRatingLastPopupTime, ticks);
    for (auto& room : s.rooms) {
        if (!room) continue;
        for (auto& slot : room->itemSlots)
            if (slot && slot->item()) AgeTicks(slot->item()->state._lastTapTime, ticks);
    }
    if (s.taskSaveData) AgeBinary(s.taskSaveData->_nextDailyGiftDateTime, ticks);
    if (s.dailyQuestData)
        for (auto& q : s.dailyQuestData->dailyQuests) {
            AgeBinary(q.dailyQuestStartTime, ticks);
            AgeBinary(q.rewardStartTime, ticks);
        }
}

}  // namespace cw
