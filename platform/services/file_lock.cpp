#include "platform/services/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/services/file_kind.h"

namespace platform {

namespace {

constexpr mode_t kLockFileMode = 0644;  // the file stays empty

}  // namespace

FileLock::~FileLock() {
    if (m_fd >= 0) ::close(m_fd);  // closing the last descriptor releases the lock
}

bool FileLock::acquire(const std::filesystem::path& lock_file, std::string& error) {
    // Read-only is enough for a lock, and lets every user open a lock file another made (root's
    // after a run with sudo). O_NONBLOCK: a FIFO planted at the name must not stall the open.
    const int fd = ::open(lock_file.c_str(),
                          O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, kLockFileMode);
    if (fd < 0) {
        error = errno == ELOOP
                    ? "lock file '" + lock_file.string() + "' is a symbolic link, not followed"
                    : "cannot open lock file '" + lock_file.string() + "': " + std::strerror(errno);
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = "lock file '" + lock_file.string() + "' is " + describe_file_kind(info.st_mode) +
                ", not a regular file";
        ::close(fd);
        return false;
    }
    // Whatever the umask, others must be able to open it to take their turn.
    if (info.st_uid == ::geteuid() && (info.st_mode & 0777) != kLockFileMode) ::fchmod(fd, kLockFileMode);
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno == EINTR) continue;
        error = "cannot lock '" + lock_file.string() + "': " + std::strerror(errno);
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}

}  // namespace platform
