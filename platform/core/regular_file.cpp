#include "platform/core/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform {

namespace {

std::string kind_of(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder, not a file";
    if (S_ISFIFO(mode)) return "a FIFO, not a regular file";
    if (S_ISCHR(mode)) return "a character device, not a regular file";
    if (S_ISBLK(mode)) return "a block device, not a regular file";
    if (S_ISSOCK(mode)) return "a socket, not a regular file";
    return "not a regular file";
}

std::string describe_errno(int error_number) {
    if (error_number == ENOENT) return "no such file";
    return std::string("cannot be read: ") + std::strerror(error_number);
}

}  // namespace

FileHandle::~FileHandle() {
    if (m_fd >= 0) ::close(m_fd);
}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
    if (this != &other) {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = other.release();
    }
    return *this;
}

int FileHandle::release() {
    const int fd = m_fd;
    m_fd = -1;
    return fd;
}

std::string not_regular_file_problem(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return describe_errno(errno);
    return S_ISREG(info.st_mode) ? std::string() : kind_of(info.st_mode);
}

std::optional<RegularFile> open_regular_file(const std::filesystem::path& path, std::string& problem) {
    // Looked at before opening, so that opening a device never has its side effects; checked
    // again on the open file, in case it was swapped in between. O_NONBLOCK makes the open of a
    // FIFO return at once instead of waiting for a writer.
    problem = not_regular_file_problem(path);
    if (!problem.empty()) return std::nullopt;
    FileHandle handle(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (handle.get() < 0) {
        problem = describe_errno(errno);
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(handle.get(), &info) != 0) {
        problem = describe_errno(errno);
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        problem = kind_of(info.st_mode);
        return std::nullopt;
    }
    // Reads of a regular file never block anyway; the flag goes so that libraries given the
    // descriptor see an ordinary one.
    ::fcntl(handle.get(), F_SETFL, ::fcntl(handle.get(), F_GETFL) & ~O_NONBLOCK);
    return RegularFile{std::move(handle), static_cast<std::uint64_t>(info.st_size)};
}

std::optional<std::vector<std::uint8_t>> read_regular_file(const std::filesystem::path& path,
                                                           std::size_t max_bytes, std::string& problem) {
    auto file = open_regular_file(path, problem);
    if (!file) return std::nullopt;
    const std::string too_large = "larger than " + describe_bytes(max_bytes);
    if (file->size > max_bytes) {
        problem = too_large;
        return std::nullopt;
    }
    // One byte more than the size is asked for, so the end of the file is seen; a file that
    // grows while it is read is still cut at the limit.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file->size) + 1);
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = ::read(file->handle.get(), bytes.data() + filled, bytes.size() - filled);
        if (got < 0) {
            if (errno == EINTR) continue;
            problem = describe_errno(errno);
            return std::nullopt;
        }
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
        if (filled == bytes.size() && bytes.size() <= max_bytes) {
            bytes.resize(std::min(max_bytes + 1, bytes.size() * 2));
        }
    }
    if (filled > max_bytes) {
        problem = too_large;
        return std::nullopt;
    }
    bytes.resize(filled);
    return bytes;
}

std::string describe_bytes(std::size_t bytes) {
    constexpr std::size_t kKiB = 1024;
    constexpr std::size_t kMiB = kKiB * kKiB;
    if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
    if (bytes >= kKiB && bytes % kKiB == 0) return std::to_string(bytes / kKiB) + " KiB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace platform
