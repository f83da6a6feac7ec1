/*
 * Reads, replaces, renames and deletes whole files through POSIX calls, with failure told by the
 * return value. A write goes through a temporary file: leftovers of dead processes are cleared,
 * the bytes are written and flushed, a rename switches the name, and the folder is flushed last.
 * Opening for reading, creating the temporary, renaming and linking first ask one process-wide
 * hook, so a test can drive the error paths a disk would.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/log.h"
#include "platform/date_time.h"

namespace cw::platform::Files {
namespace fs = std::filesystem;
namespace {

FaultHook& Hook() {
    static FaultHook hook;
    return hook;
}

// True (with errno set) when the test hook makes this step fail.
bool Injected(Step step, const std::string& path) {
    if (!Hook()) return false;
    int e = Hook()(step, path);
    if (e == 0) return false;
    // Callers turn errno into a message just as after a failed system call, so the hook's answer
    // has to be left there.
    errno = e;
    return true;
}

int OpenRead(const std::string& path) {
    if (Injected(Step::Read, path)) return -1;
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
}

int RenameFile(const std::string& from, const std::string& to) {
    if (Injected(Step::Rename, from)) return -1;
    return ::rename(from.c_str(), to.c_str());
}

// Reads errno when called, so nothing that may change it can run between the failing step and
// this.
std::string ErrnoText(const char* what, const std::string& path) {
    return Str(what, " ", path, ": ", std::strerror(errno));
}

// The folder to flush after a rename: "saves/a.json" gives "saves", "/a.json" gives "/" and a bare
// "a.json" gives ".", the current folder.
std::string FolderOf(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// RemoveDeadTemps spells the same ".tmp-" itself, after the bare file name; change both together
// or leftovers are no longer found.
std::string TempPrefix(const std::string& path) {
    return path + ".tmp-";
}

// Removes "<path>.tmp-<pid>-<n>" files whose writing process no longer runs.
void RemoveDeadTemps(const std::string& path) {
    std::error_code ec;
    fs::path target(path);
    fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string prefix = target.filename().string() + ".tmp-";
    // An error ends the scan quietly, so a folder that cannot be listed means no cleanup, not a
    // failed write.
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        // strtol stops at the dash before the counter: for the target "a.json", "a.json.tmp-812-3"
        // gives 812. Text without digits gives 0 and is skipped, as is our own pid, whose
        // temporary may belong to a write still going on.
        long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
        if (pid <= 0 || pid == static_cast<long>(getpid())) continue;
        // Signal 0 only tests for the process. ESRCH alone proves it gone; EPERM means it exists
        // under another user, so its file stays.
        if (kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;  // still running
        std::error_code rm;
        fs::remove(it->path(), rm);
    }
}

bool SyncFolder(const std::string& folder, std::string* error) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = ErrnoText("cannot open folder", folder);
        return false;
    }
    int rc = ::fsync(fd);
    // close() may overwrite errno, so the reason from fsync is kept first.
    int saved = errno;
    ::close(fd);
    // Some file systems cannot flush a folder; the data itself is already on the disk.
    if (rc != 0 && saved != EINVAL && saved != ENOTSUP) {
        errno = saved;
        if (error) *error = ErrnoText("cannot flush folder", folder);
        return false;
    }
    return true;
}

}  // namespace

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool IsFolder(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

std::optional<std::vector<uint8_t>> ReadAll(const std::string& path) {
    int fd = OpenRead(path);
    if (fd < 0) return std::nullopt;
    std::vector<uint8_t> out;
    uint8_t buf[65536];
    while (true) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            // A read interrupted by a signal is tried again. Zero bytes means the end, so an empty
            // file gives an empty vector, not none.
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        out.insert(out.end(), buf, buf + n);
    }
    ::close(fd);
    return out;
}

std::optional<std::string> ReadText(const std::string& path) {
    auto bytes = ReadAll(path);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool Delete(const std::string& path) {
    return ::unlink(path.c_str()) == 0;
}

bool Rename(const std::string& from, const std::string& to) {
    return RenameFile(from, to) == 0;
}

bool WriteAtomic(const std::string& path, std::span<const uint8_t> bytes, std::string* error) {
    // Gives each write of this process its own temporary name, even when two threads save the same
    // path.
    static std::atomic<unsigned> counter{0};
    RemoveDeadTemps(path);
    std::string temp = Str(TempPrefix(path), getpid(), "-", counter++);
    int fd = Injected(Step::Write, path)
                 ? -1
                 : ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (error) *error = ErrnoText("cannot create", temp);
        return false;
    }
    // The message is made first, since close and unlink may change errno. fd is captured by
    // reference, so the -1 stored after closing prevents a second close.
    auto fail = [&](const char* what) {
        if (error) *error = ErrnoText(what, temp);
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        return false;
    };
    size_t done = 0;
    while (done < bytes.size()) {
        // write() may take fewer bytes than asked, so the loop goes on from done. Empty input
        // skips it and produces an empty file.
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail("cannot write");
        }
        done += static_cast<size_t>(n);
    }
    // This must come before the rename, or a power cut could leave the target's name on data that
    // never reached the disk.
    if (::fsync(fd) != 0) return fail("cannot flush");
    int rc = ::close(fd);
    fd = -1;
    if (rc != 0) return fail("cannot close");
    if (RenameFile(temp, path) != 0) {
        int saved = errno;
        ::unlink(temp.c_str());
        errno = saved;
        if (error) *error = ErrnoText("cannot replace", path);
        return false;
    }
    // The new file is in place; a folder that cannot be flushed only weakens the guarantee
    // against a power cut, so it is reported but not treated as a failed write.
    std::string syncError;
    if (!SyncFolder(FolderOf(path), &syncError)) Log::Warning(syncError);
    return true;
}

bool WriteAtomic(const std::string& path, std::string_view text, std::string* error) {
    return WriteAtomic(
        path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()), error);
}

std::optional<std::string> SetAside(const std::string& path, const std::string& label) {
    DateTime now = DateTime::UtcNow();
    char stamp[32];
    // Zero-padded fields of fixed width make the names of one label sort by time.
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02dT%02d%02d%02dZ", now.Year(), now.Month(), now.Day(),
                  now.Hour(), now.Minute(), now.Second());
    std::string base = path + "." + label + "-" + stamp;
    for (int n = 1; n < 1000; ++n) {
        std::string name = n == 1 ? base : Str(base, "-", n);
        // link() refuses to replace an existing name, so two set-asides never collide.
        if (!Injected(Step::Link, path) && ::link(path.c_str(), name.c_str()) == 0) {
            ::unlink(path.c_str());
            return name;
        }
        // Only a taken name moves on to the next number, up to "-999"; another error goes to the
        // rename below.
        if (errno == EEXIST) continue;
        // File systems without hard links: rename after checking the name is free.
        if (!Exists(name) && RenameFile(path, name) == 0) return name;
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace cw::platform::Files

namespace cw::platform::Files {
void SetFaultHook(FaultHook hook) {
    Hook() = std::move(hook);
}
}  // namespace cw::platform::Files
