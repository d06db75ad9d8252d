#include "platform/headless/script_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform::headless {

namespace {

constexpr std::size_t kReadChunk = 64 * 1024;

std::string not_a_file(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder, not a file";
    if (S_ISFIFO(mode)) return "a FIFO, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device, not a regular file";
    if (S_ISSOCK(mode)) return "a socket, not a regular file";
    return "not a regular file";
}

std::string too_large() { return "larger than " + std::to_string(kMaxScriptBytes >> 20) + " MiB"; }

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

}  // namespace

std::optional<std::string> read_script_file(const std::string& name, std::string& problem) {
    // Looked at before opening: opening a FIFO waits for a writer, and a socket cannot be opened.
    struct stat info {};
    if (::stat(name.c_str(), &info) != 0) {
        problem = std::strerror(errno);
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        problem = not_a_file(info.st_mode);
        return std::nullopt;
    }
    // Non-blocking, and checked again once open, in case the name was swapped in between.
    const FileDescriptor fd(::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (fd.get() < 0) {
        problem = std::strerror(errno);
        return std::nullopt;
    }
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        problem = not_a_file(info.st_mode);
        return std::nullopt;
    }
    if (static_cast<std::uintmax_t>(info.st_size) > kMaxScriptBytes) {
        problem = too_large();
        return std::nullopt;
    }

    std::string content;
    content.reserve(static_cast<std::size_t>(info.st_size));
    char chunk[kReadChunk];
    while (true) {
        const ssize_t got = ::read(fd.get(), chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) continue;
            problem = std::strerror(errno);
            return std::nullopt;
        }
        if (got == 0) break;
        // The file may grow while it is read.
        if (content.size() + static_cast<std::size_t>(got) > kMaxScriptBytes) {
            problem = too_large();
            return std::nullopt;
        }
        content.append(chunk, static_cast<std::size_t>(got));
    }
    return content;
}

}  // namespace platform::headless
