#include "session/session_seams.h"

#include "engine/log.h"

namespace cw {

SessionSeams& Seams() {
    static SessionSeams seams;
    return seams;
}

void ResetSessionSeams() { Seams() = SessionSeams{}; }

namespace seam_detail {
void NoteMissing(const char* name) {
    // Once per run and hook: the main loop asks for some of these every 0.34 s.
    Log::Once(LogLevel::Dev, Str("GameController: no ", name, " in this scene; skipped."), Str("seam:", name));
}
}  // namespace seam_detail

}  // namespace cw
