#pragma once
// The progress of one chicken, saved with it.
#include <cstdint>

#include "platform/date_time.h"
#include "platform/json_record.h"

namespace cw {

struct ChickState {
    bool processing = false;   // the lay countdown runs
    bool sleeping = false;     // no countdown; taps wake it
    bool eggState = true;      // not hatched yet
    float stressProgress = 0;  // 0..1; reaching 1 roasts the chicken
    float hatchProgress = 0;   // fraction of the running lay countdown done
    int64_t _lastTapTime = 0;  // ticks of the local time of the last tap

    // The date-time view of _lastTapTime: stores the ticks as written, reads them back as a
    // date of unspecified kind.
    platform::DateTime lastTapTime() const {
        return platform::DateTime(_lastTapTime, platform::DateTimeKind::Unspecified);
    }
    void SetLastTapTime(const platform::DateTime& t) { _lastTapTime = t.ticks; }
};
CW_JSON_RECORD(ChickState, processing, sleeping, eggState, stressProgress, hatchProgress, _lastTapTime)

}  // namespace cw
