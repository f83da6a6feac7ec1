#pragma once
// One copy of the game per data folder. Two copies on the same saves would each overwrite
// the other's progress, so the game takes an exclusive lock on a file in the data folder
// at start and holds it until it ends; a second copy is told who holds it.
#include <string>

namespace cw::platform {

class DataDirLock {
public:
    static constexpr const char* kFileName = "cluckwerk.lock";

    // Locks `dir`/cluckwerk.lock, creating the file when needed. Never blocks.
    static DataDirLock Acquire(const std::string& dir);

    DataDirLock() = default;
    DataDirLock(DataDirLock&& o) noexcept;
    DataDirLock& operator=(DataDirLock&& o) noexcept;
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;
    ~DataDirLock();  // lets go of the lock

    bool held() const { return fd_ >= 0; }
    // When not held: another process holds the lock (true), or the lock file could not be
    // opened or locked at all (false, see message()).
    bool heldByAnother() const { return heldByAnother_; }
    // When not held: a sentence for the player saying why, naming the folder.
    const std::string& message() const { return message_; }

private:
    int fd_ = -1;
    bool heldByAnother_ = false;
    std::string message_;
};

}  // namespace cw::platform
