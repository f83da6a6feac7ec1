#pragma once
// Whether the game's saves reach the disk. The save layer reports each attempt; the first
// failure (and each new reason) is logged once, and whoever must tell the player (the
// save-failure banner) asks here or listens. A save that works again ends the failure.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace cw::SaveStatus {

struct Failure {
    std::string path;      // the save file that could not be written
    std::string reason;    // why, in words for the player ("No space left on device")
    uint64_t episode = 0;  // counts failures that followed a working save (1 = the first)
};

void ReportSaved(const std::string& path);
// `reason` is for the player ("No space left on device"); `detail` adds the whole story
// for the log.
void ReportFailed(const std::string& path, const std::string& reason, const std::string& detail = {});

// The current failure, none while saves work.
std::optional<Failure> CurrentFailure();
// Failed attempts since the last save that worked.
uint64_t FailedAttempts();

// Called when a failure starts, changes its reason, or ends (then with none).
using Listener = std::function<void(const std::optional<Failure>&)>;
int AddListener(Listener listener);
void RemoveListener(int id);

// Back to "saves work", without telling anyone (tests, a new session).
void Reset();

}  // namespace cw::SaveStatus
