/*
 * Holds a folder for one process through flock on an open file. The lock belongs to the
 * descriptor, not to the file's existence or contents, so a file left behind blocks nobody; the
 * process id inside only serves the message. The object owns the descriptor, and moving it hands
 * the lock on.
 */
#include "platform/data_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace cw::platform {

namespace {

// The process id the holder wrote into the lock file, or 0.
long ReadHolder(int fd) {
    // The last byte is never read into, so strtol finds a terminated text.
    char buf[32] = {};
    const ssize_t n = pread(fd, buf, sizeof buf - 1, 0);
    if (n <= 0) return 0;
    return std::strtol(buf, nullptr, 10);
}

}  // namespace

DataDirLock DataDirLock::Acquire(const std::string& dir) {
    DataDirLock lock;
    const std::string path = (dir.empty() ? std::string(".") : dir) + "/" + kFileName;
    // There is no O_TRUNC, because opening happens before the lock is won and would wipe the
    // holder's id. O_CLOEXEC keeps a program started with exec from inheriting the descriptor and
    // with it the lock.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        lock.message_ = "The data folder " + dir + " cannot be locked (" + std::strerror(errno) + ")";
        return lock;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, since the calls that follow may change errno.
        const int err = errno;
        if (err == EWOULDBLOCK) {
            lock.heldByAnother_ = true;
            const long holder = ReadHolder(fd);
            lock.message_ = "Another copy of Cluckwerk" +
                            (holder > 0 ? " (process " + std::to_string(holder) + ")" : std::string()) +
                            " is already using the data folder " + dir +
                            ". Close it first, or give this one another folder with --data-dir.";
        } else {
            lock.message_ = "The data folder " + dir + " cannot be locked (" + std::strerror(err) + ")";
        }
        ::close(fd);
        return lock;
    }
    // Who holds it, for the message of a second copy.
    const std::string pid = std::to_string(static_cast<long>(::getpid())) + "\n";
    // Emptied first so that a shorter id leaves no old digits behind. A failure here is ignored,
    // as the lock is already held.
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
    lock.fd_ = fd;
    return lock;
}

DataDirLock::DataDirLock(DataDirLock&& o) noexcept
    : fd_(o.fd_), heldByAnother_(o.heldByAnother_), message_(std::move(o.message_)) {
    // Otherwise both destructors would close the same descriptor.
    o.fd_ = -1;
}

DataDirLock& DataDirLock::operator=(DataDirLock&& o) noexcept {
    if (this != &o) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = o.fd_;
        heldByAnother_ = o.heldByAnother_;
        message_ = std::move(o.message_);
        o.fd_ = -1;
    }
    return *this;
}

DataDirLock::~DataDirLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the file lets go of the lock
}

}  // namespace cw::platform
