#pragma once
// Durable storage of one document file with a backup, independent of its format.
//
//   <path>                         the current save
//   <path>.bak                     the save before it (the last one that could be read)
//   <path>.unreadable-<UTC time>   a file that could not be read, kept for inspection
//   <path>.unloaded-<UTC time>     a file that was in place when the game could not load
//                                  any save, kept rather than replaced by the new game
//
// A save replaces <path> in one step (new file, flushed, renamed over it), so a crash at
// any moment leaves either the old or the new save. Before that the old one, if it still
// reads, becomes the backup; if it does not read, it is set aside rather than overwritten.
// Nothing is ever written over a file that does not read: it is set aside first, and when
// it cannot be moved the save fails instead.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace cw::SaveFile {

// The file's bytes -> its text, or none when the file is unreadable or unusable.
using Decoder = std::function<std::optional<std::string>(std::span<const uint8_t>)>;

std::string BackupPath(const std::string& path);

// Writes `bytes` as the new content of `path`. False when it could not be written; the
// files on disk are then as they were, and *reason (when given) says why in a few words
// for the player, *detail the whole story for the log.
bool Replace(const std::string& path, std::span<const uint8_t> bytes, const Decoder& decode,
             std::string* reason = nullptr, std::string* detail = nullptr);

struct Loaded {
    std::string text;
    std::string path;  // the file it came from: the save or its backup
    size_t size = 0;   // bytes on disk
    bool fromBackup = false;
};
// The text of the save, else of its backup. Files that do not decode are set aside and
// logged; files that cannot be opened stay where they are until a save needs the place.
// None when neither exists or neither reads. When files were there but none loaded, the
// next Replace sets aside whatever is left at both names before it writes, so a new game
// started because loading failed never takes the place of a save.
std::optional<Loaded> Load(const std::string& path, const Decoder& decode);

// True when there is a save or a backup at `path`.
bool Exists(const std::string& path);
// Removes the save and its backup (files set aside stay).
void Remove(const std::string& path);

}  // namespace cw::SaveFile
