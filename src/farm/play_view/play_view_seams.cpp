/*
 * Keeps the one shared hook table, built on first use, and logs calls to empty hooks.
 */
#include "farm/play_view/play_view_seams.h"

#include "engine/log.h"

namespace cw {

PlayViewSeams& PlayViewHooks() {
    static PlayViewSeams seams;
    return seams;
}

// Overwrites the table in place, so references already taken from PlayViewHooks() stay valid.
void ResetPlayViewSeams() { PlayViewHooks() = PlayViewSeams{}; }

namespace play_view_seam_detail {
void NoteMissing(const char* name) {
    Log::Once(LogLevel::Dev, Str("Play view: no ", name, " in this scene; skipped."), Str("playviewseam:", name));
}
}  // namespace play_view_seam_detail

}  // namespace cw
