#pragma once
// Whole-file reads and writes. WriteAtomic never leaves a partly written target: the bytes
// go to a temporary file in the same folder, which is flushed to the disk and renamed over
// the target; the folder is flushed too, so the rename survives a power cut.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cw::platform::Files {

bool Exists(const std::string& path);
// True for a folder (or a link to one).
bool IsFolder(const std::string& path);
// The whole file, or none when it is missing or cannot be read.
std::optional<std::vector<uint8_t>> ReadAll(const std::string& path);
std::optional<std::string> ReadText(const std::string& path);
// True when a file was removed (false when there was none or it could not be removed).
bool Delete(const std::string& path);
// Renames (replacing `to` if it exists); true on success.
bool Rename(const std::string& from, const std::string& to);
// Replaces the file at `path` with `bytes` as one step. On failure returns false, leaves the
// old file as it was, and puts the reason in *error when given. Temporary files left by a
// process that died mid-write are removed on the next write to the same path.
bool WriteAtomic(const std::string& path, std::span<const uint8_t> bytes, std::string* error = nullptr);
bool WriteAtomic(const std::string& path, std::string_view text, std::string* error = nullptr);
// Renames a file that cannot be used to "<path>.unreadable-<UTC time as YYYYMMDDTHHMMSSZ>"
// (with "-2", "-3", ... when that name is taken) so that nothing overwrites it. Returns the
// new path, or none when it could not be renamed.
// `label` names why: "unreadable" for a file that could not be read, "unloaded" for one
// that was there when the game could not load and is kept rather than replaced.
std::optional<std::string> SetAside(const std::string& path, const std::string& label = "unreadable");

// Fault injection for tests: when a hook is installed, every read, write, rename and link
// asks it first; a non-zero answer (an errno value such as EACCES or ENOSPC) makes that
// step fail with it, as the disk would.
enum class Step { Read, Write, Rename, Link };
using FaultHook = std::function<int(Step step, const std::string& path)>;
void SetFaultHook(FaultHook hook);  // an empty hook removes it

}  // namespace cw::platform::Files
