#pragma once
// Durable storage of one document file with a backup, independent of its format.
//
//   <path>                         the current save
//   <path>.bak                     the save before it (the last one that could be read)
//   <path>.unreadable-<UTC time>   a file that could not be read, kept for inspection
//
// A save replaces <path> in one step (new file, flushed, renamed over it), so a crash at
// any moment leaves either the old or the new save. Before that the old one, if it still
// reads, becomes the backup; if it does not read, it is set aside rather than overwritten.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace cw::SaveFile {

// The file's bytes -> its text, or none when the file is unreadable.
using Decoder = std::function<std::optional<std::string>(std::span<const uint8_t>)>;

std::string BackupPath(const std::string& path);

// Writes `bytes` as the new content of `path`. False (and logged) when it could not be
// written; the files on disk are then as they were.
bool Replace(const std::string& path, std::span<const uint8_t> bytes, const Decoder& decode);

struct Loaded {
    std::string text;
    std::string path;  // the file it came from: the save or its backup
    size_t size = 0;   // bytes on disk
    bool fromBackup = false;
};
// The text of the save, else of its backup. Unreadable files are set aside and logged.
// None when neither exists or neither reads.
std::optional<Loaded> Load(const std::string& path, const Decoder& decode);

// True when there is a save or a backup at `path`.
bool Exists(const std::string& path);
// Removes the save and its backup (files set aside stay).
void Remove(const std::string& path);

}  // namespace cw::SaveFile
