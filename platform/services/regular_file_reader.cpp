#include "platform/services/regular_file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/services/file_kind.h"

namespace platform {

namespace {

using Outcome = RegularFileRead::Outcome;

constexpr unsigned long long kMebibyte = 1024 * 1024;

RegularFileRead refused(Outcome outcome, std::string problem) {
    RegularFileRead result;
    result.outcome = outcome;
    result.problem = std::move(problem);
    return result;
}

RegularFileRead failed(const std::filesystem::path& file, const char* what, int error_number) {
    return refused(Outcome::Failed,
                   std::string(what) + " '" + file.string() + "': " + std::strerror(error_number));
}

RegularFileRead not_regular(const std::filesystem::path& file, mode_t mode) {
    return refused(Outcome::NotRegular,
                   "'" + file.string() + "' is " + describe_file_kind(mode) + ", not a regular file");
}

RegularFileRead too_large(const std::filesystem::path& file, unsigned long long size, std::size_t limit) {
    return refused(Outcome::TooLarge, "'" + file.string() + "' is " + describe_size(size) +
                                          ", more than the " + describe_size(limit) + " it may be");
}

class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

}  // namespace

std::string describe_size(unsigned long long bytes) {
    if (bytes < kMebibyte) return std::to_string(bytes) + " bytes";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MiB", static_cast<double>(bytes) / kMebibyte);
    std::string out = text;
    if (out.ends_with(".0 MiB")) out.erase(out.size() - 6, 2);  // "1 MiB", not "1.0 MiB"
    return out;
}

RegularFileRead read_regular_file(const std::filesystem::path& file, std::size_t size_limit) {
    // Looked at before opening: opening a FIFO waits for a writer, opening a device can act.
    struct stat before {};
    if (::stat(file.c_str(), &before) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return {};  // nothing there, as for a path in a file
        return failed(file, "cannot look at", errno);
    }
    if (!S_ISREG(before.st_mode)) return not_regular(file, before.st_mode);
    if (static_cast<unsigned long long>(before.st_size) > size_limit) {
        return too_large(file, static_cast<unsigned long long>(before.st_size), size_limit);
    }

    // O_NONBLOCK: should the path have been swapped for a FIFO since, the open does not wait.
    const Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return {};  // nothing there, as for a path in a file
        return failed(file, "cannot open", errno);
    }
    struct stat opened {};
    if (::fstat(fd.get(), &opened) != 0) return failed(file, "cannot look at", errno);
    if (!S_ISREG(opened.st_mode)) return not_regular(file, opened.st_mode);
    if (static_cast<unsigned long long>(opened.st_size) > size_limit) {
        return too_large(file, static_cast<unsigned long long>(opened.st_size), size_limit);
    }

    // Room for one byte more than the file's size, to see it grow; files whose size says
    // nothing (some in /proc) grow the room as they are read, never past the limit and a byte.
    RegularFileRead result;
    result.outcome = Outcome::Read;
    std::string& content = result.content;
    content.resize(static_cast<std::size_t>(opened.st_size) + 1);
    std::size_t used = 0;
    for (;;) {
        if (used == content.size()) content.resize(std::min(content.size() * 2, size_limit + 1));
        const ssize_t got = ::read(fd.get(), content.data() + used, content.size() - used);
        if (got < 0) {
            if (errno == EINTR) continue;
            return failed(file, "cannot read", errno);
        }
        if (got == 0) break;
        used += static_cast<std::size_t>(got);
        if (used > size_limit) return too_large(file, used, size_limit);
    }
    content.resize(used);
    return result;
}

}  // namespace platform
