// An exclusive advisory lock on a lock file, held for the object's life. Runs that write the
// same file take it first, so their writes follow one another instead of meeting.
#pragma once

#include <filesystem>
#include <string>

namespace platform {

class FileLock {
public:
    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Creates the lock file if needed (never through a link) and waits for the lock. False with
    // `error` (one line) when the lock file cannot be made or is not a regular file.
    bool acquire(const std::filesystem::path& lock_file, std::string& error);

private:
    int m_fd = -1;
};

}  // namespace platform
