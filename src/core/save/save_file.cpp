#include "core/save/save_file.h"

#include <cerrno>
#include <cstring>
#include <set>

#include "engine/log.h"
#include "platform/files.h"

namespace cw::SaveFile {
namespace Files = platform::Files;
namespace {

// Save paths whose last load found files but could read none of them.
std::set<std::string>& FailedLoads() {
    static std::set<std::string> paths;
    return paths;
}

std::optional<std::string> SetAsideUnreadable(const std::string& path, size_t size) {
    auto aside = Files::SetAside(path);
    if (aside)
        Log::Error(
            Str("The save file ", path, " (", size, " bytes) cannot be read; it was kept as ", *aside));
    else
        Log::Error(
            Str("The save file ", path, " (", size, " bytes) cannot be read and could not be moved aside"));
    return aside;
}

// Reads and decodes one file; one that does not decode is set aside.
std::optional<Loaded> TryLoad(const std::string& path, const Decoder& decode, bool fromBackup) {
    if (!Files::Exists(path)) return std::nullopt;
    auto bytes = Files::ReadAll(path);
    if (!bytes) {
        // Present but not readable by us (permissions, a folder): left where it is. A save
        // that needs the name sets it aside first (or fails, when it cannot be moved).
        Log::Error(Str("The save file ", path, " exists but cannot be opened: ", std::strerror(errno)));
        return std::nullopt;
    }
    auto text = decode(*bytes);
    if (!text) {
        SetAsideUnreadable(path, bytes->size());
        return std::nullopt;
    }
    return Loaded{std::move(*text), path, bytes->size(), fromBackup};
}

struct Refusal {
    std::string reason, detail;
};

// Makes the name free for a new file when what is there must not be overwritten: a file
// that cannot be opened or does not decode (or any file, with `keepAll`) is set aside.
// Answers whether the old file is a good one that may become the backup (with its
// bytes), or why the name cannot be freed.
struct OldFile {
    std::optional<std::vector<uint8_t>> goodBytes;
    std::optional<Refusal> refusal;
};
OldFile FreeTheName(const std::string& path, const Decoder& decode, bool keepAll) {
    OldFile out;
    if (!Files::Exists(path)) return out;
    if (Files::IsFolder(path)) {
        out.refusal =
            Refusal{"a folder is in the way of the save file", Str(path, " is a folder, not a file")};
        return out;
    }
    auto old = Files::ReadAll(path);
    int readErr = errno;
    bool good = old && decode(*old);
    if (good && !keepAll) {
        out.goodBytes = std::move(old);
        return out;
    }
    std::optional<std::string> aside;
    if (good) {
        aside = Files::SetAside(path, "unloaded");
        if (aside) Log::Warning(Str("Kept ", path, ", which the game could not load at start, as ", *aside));
    } else if (old) {
        aside = SetAsideUnreadable(path, old->size());
    } else {
        aside = Files::SetAside(path);
        if (aside)
            Log::Error(Str("The save file ", path, " cannot be opened (", std::strerror(readErr),
                           "); it was kept as ", *aside));
    }
    if (!aside) {
        int moveErr = errno;
        out.refusal =
            Refusal{Str("the old save cannot be moved out of the way (", std::strerror(moveErr), ")"),
                    Str("the file at ", path, " is not a save the game can read and cannot be moved aside (",
                        std::strerror(moveErr), "); it is left as it is rather than overwritten")};
    }
    return out;
}

// The short reason of a files-layer error ("cannot create X: No space left on device").
std::string ShortReason(const std::string& error) {
    auto colon = error.rfind(": ");
    return colon == std::string::npos ? error : error.substr(colon + 2);
}

}  // namespace

std::string BackupPath(const std::string& path) {
    return path + ".bak";
}

bool Replace(const std::string& path, std::span<const uint8_t> bytes, const Decoder& decode,
             std::string* reason, std::string* detail) {
    auto refuse = [&](std::string why, std::string story) {
        if (reason) *reason = std::move(why);
        if (detail) *detail = std::move(story);
        return false;
    };
    if (bytes.empty())
        return refuse("there was nothing to write", Str("refusing to write an empty save to ", path));
    const bool afterFailedLoad = FailedLoads().count(path) > 0;

    if (!afterFailedLoad && Files::Exists(path) && !Files::IsFolder(path)) {
        auto old = Files::ReadAll(path);
        if (old && std::equal(old->begin(), old->end(), bytes.begin(), bytes.end()))
            return true;  // the same save again
    }
    OldFile main = FreeTheName(path, decode, afterFailedLoad);
    if (main.refusal) return refuse(main.refusal->reason, main.refusal->detail);
    OldFile backup;
    if (main.goodBytes || afterFailedLoad) backup = FreeTheName(BackupPath(path), decode, afterFailedLoad);
    if (main.goodBytes) {
        std::string error;
        if (backup.refusal)
            Log::Warning(Str("The previous save is not kept as the backup: ", backup.refusal->detail));
        else if (!Files::WriteAtomic(BackupPath(path), *main.goodBytes, &error))
            Log::Warning(Str("Could not keep the previous save as ", BackupPath(path), ": ", error));
    }
    std::string error;
    if (!Files::WriteAtomic(path, bytes, &error))
        return refuse(ShortReason(error), Str("could not write the save file ", path, ": ", error));
    FailedLoads().erase(path);
    return true;
}

std::optional<Loaded> Load(const std::string& path, const Decoder& decode) {
    FailedLoads().erase(path);
    auto main = TryLoad(path, decode, false);
    if (main) return main;
    std::string backup = BackupPath(path);
    if (auto old = TryLoad(backup, decode, true)) {
        Log::Warning(Str("Loaded the previous save ", backup, " because ", path, " could not be read"));
        return old;
    }
    if (Exists(path)) FailedLoads().insert(path);
    return std::nullopt;
}

bool Exists(const std::string& path) {
    return Files::Exists(path) || Files::Exists(BackupPath(path));
}

void Remove(const std::string& path) {
    FailedLoads().erase(path);
    Files::Delete(path);
    Files::Delete(BackupPath(path));
}

}  // namespace cw::SaveFile
