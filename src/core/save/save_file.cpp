#include "core/save/save_file.h"

#include "engine/log.h"
#include "platform/files.h"

namespace cw::SaveFile {
namespace Files = platform::Files;
namespace {

void SetAsideUnreadable(const std::string& path, size_t size) {
    auto aside = Files::SetAside(path);
    if (aside)
        Log::Error(Str("The save file ", path, " (", size, " bytes) cannot be read; it was kept as ", *aside));
    else
        Log::Error(Str("The save file ", path, " (", size, " bytes) cannot be read and could not be moved aside"));
}

// Reads and decodes one file; an unreadable one is set aside.
std::optional<Loaded> TryLoad(const std::string& path, const Decoder& decode, bool fromBackup) {
    if (!Files::Exists(path)) return std::nullopt;
    auto bytes = Files::ReadAll(path);
    if (!bytes) {
        // Present but not readable by us (permissions, a folder): leave it where it is.
        Log::Error(Str("The save file ", path, " exists but cannot be opened"));
        return std::nullopt;
    }
    auto text = decode(*bytes);
    if (!text) {
        SetAsideUnreadable(path, bytes->size());
        return std::nullopt;
    }
    return Loaded{std::move(*text), path, bytes->size(), fromBackup};
}

}  // namespace

std::string BackupPath(const std::string& path) { return path + ".bak"; }

bool Replace(const std::string& path, std::span<const uint8_t> bytes, const Decoder& decode) {
    if (bytes.empty()) {
        Log::Error(Str("Refusing to write an empty save to ", path));
        return false;
    }
    if (Files::Exists(path)) {
        auto old = Files::ReadAll(path);
        if (!old) {
            Log::Warning(Str("The old save ", path, " cannot be opened; it is not kept as the backup"));
        } else if (std::equal(old->begin(), old->end(), bytes.begin(), bytes.end())) {
            return true;  // the same save again: the files stay as they are
        } else if (decode(*old)) {
            std::string error;
            if (!Files::WriteAtomic(BackupPath(path), *old, &error))
                Log::Warning(Str("Could not keep the previous save as ", BackupPath(path), ": ", error));
        } else {
            SetAsideUnreadable(path, old->size());
        }
    }
    std::string error;
    if (!Files::WriteAtomic(path, bytes, &error)) {
        Log::Error(Str("Could not write the save file ", path, ": ", error));
        return false;
    }
    return true;
}

std::optional<Loaded> Load(const std::string& path, const Decoder& decode) {
    if (auto main = TryLoad(path, decode, false)) return main;
    std::string backup = BackupPath(path);
    if (auto old = TryLoad(backup, decode, true)) {
        Log::Warning(Str("Loaded the previous save ", backup, " because ", path, " could not be read"));
        return old;
    }
    return std::nullopt;
}

bool Exists(const std::string& path) { return Files::Exists(path) || Files::Exists(BackupPath(path)); }

void Remove(const std::string& path) {
    Files::Delete(path);
    Files::Delete(BackupPath(path));
}

}  // namespace cw::SaveFile
