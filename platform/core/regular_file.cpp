#include "platform/core/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/services/file_kind.h"
#include "platform/services/regular_file_reader.h"

namespace platform {

namespace {

std::string kind_of(mode_t mode) { return describe_file_kind(mode) + ", not a regular file"; }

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

std::optional<std::string> read_whole_regular_file(const std::filesystem::path& path, std::size_t max_bytes,
                                                   std::string& problem) {
    RegularFileRead read = read_regular_file(path, max_bytes);
    using Outcome = RegularFileRead::Outcome;
    switch (read.outcome) {
        case Outcome::Read:
            return std::move(read.content);
        case Outcome::Missing:
            problem = "no such file";
            break;
        case Outcome::NotRegular:
            problem = not_regular_file_problem(path);
            if (problem.empty()) problem = "not a regular file";
            break;
        case Outcome::TooLarge:
            problem = "larger than the " + describe_size(max_bytes) + " it may be";
            break;
        case Outcome::Failed:
            problem = read.problem;
            break;
    }
    return std::nullopt;
}

}  // namespace platform
