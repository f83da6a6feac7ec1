/*
 * Remembers whether saving currently fails and tells listeners when that changes. A run of
 * failures is one episode: the first report opens it, a new path or reason updates it, and the
 * next ReportSaved closes it. All functions share one static Status.
 */
#include "core/save/save_status.h"

#include <map>

#include "engine/log.h"

namespace cw::SaveStatus {
namespace {

struct Status {
    std::optional<Failure> failure;
    uint64_t attempts = 0;
    uint64_t episodes = 0;
    std::map<int, Listener> listeners;
    int nextId = 1;
};

Status& S() {
    static Status s;
    return s;
}

void Tell() {
    // A copy: a listener may remove itself.
    auto listeners = S().listeners;
    // Called in the order they were added, as ids only grow. One removed during this round is
    // still called, since the copy holds it.
    for (auto& [id, l] : listeners)
        if (l) l(S().failure);
}

}  // namespace

void ReportSaved(const std::string& path) {
    Status& s = S();
    s.attempts = 0;
    if (!s.failure) return;
    Log::Info(Str("The game saves again to ", path));
    s.failure.reset();
    Tell();
}

void ReportFailed(const std::string& path, const std::string& reason, const std::string& detail) {
    Status& s = S();
    ++s.attempts;
    if (s.failure && s.failure->path == path && s.failure->reason == reason) return;  // said already
    bool first = !s.failure;
    if (first) ++s.episodes;
    s.failure = Failure{path, reason, s.episodes};
    Log::Error(Str("Your progress can't be saved: ", reason, " (", detail.empty() ? path : detail,
                   "). The game goes on and tries again at every save; this is logged once."));
    Tell();
}

std::optional<Failure> CurrentFailure() {
    return S().failure;
}
uint64_t FailedAttempts() {
    return S().attempts;
}

int AddListener(Listener listener) {
    int id = S().nextId++;
    S().listeners[id] = std::move(listener);
    return id;
}

void RemoveListener(int id) {
    S().listeners.erase(id);
}

// Listeners are not told, and both they and the episode count stay.
void Reset() {
    S().failure.reset();
    S().attempts = 0;
}

}  // namespace cw::SaveStatus
