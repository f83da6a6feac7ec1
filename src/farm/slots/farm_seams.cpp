#include "farm/slots/farm_seams.h"

#include "engine/log.h"

namespace cw {

FarmSeams& FarmHooks() {
    static FarmSeams seams;
    return seams;
}

void ResetFarmSeams() { FarmHooks() = FarmSeams{}; }

namespace farm_seam_detail {
void NoteMissing(const char* name) {
    // Once per run and hook: the nests ask for some of these every 0.05 s.
    Log::Once(LogLevel::Dev, Str("Farm floor: no ", name, " in this scene; skipped."), Str("farmseam:", name));
}
}  // namespace farm_seam_detail

}  // namespace cw
