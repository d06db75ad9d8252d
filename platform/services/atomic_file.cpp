#include "platform/services/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <random>
#include <system_error>

#include "platform/services/fd_write.h"
#include "platform/services/file_kind.h"
#include "platform/services/file_lock.h"

namespace platform {

namespace {

constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr std::string_view kLockMark = ".lock";
constexpr std::string_view kSuffixAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kSuffixLength = 6;
constexpr int kNameAttempts = 100;      // names already taken are skipped; 100 in a row means trouble
constexpr int kMostLinksFollowed = 40;  // as the kernel's own limit for one path
constexpr mode_t kNewFileMode = 0644;   // less the umask
// Read, write and execute bits only: a set-user-ID bit is not carried to a file of new content.
constexpr mode_t kPermissionBits = 0777;

std::string describe(const std::string& what, const std::filesystem::path& path, int error_number) {
    return what + " '" + path.string() + "': " + std::strerror(error_number);
}

// Makes the rename durable; a folder that cannot be opened or synced (some file systems refuse)
// still holds the new file, so that is not treated as a failure of the write.
void sync_folder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, which stands for the current folder.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::string random_suffix() {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, kSuffixAlphabet.size() - 1);
    std::string suffix;
    for (std::size_t i = 0; i < kSuffixLength; ++i) suffix += kSuffixAlphabet[pick(random)];
    return suffix;
}

bool is_temporary_name(std::string_view name, std::string_view file_name) {
    if (name.size() != file_name.size() + kTemporaryMark.size() + kSuffixLength) return false;
    if (!name.starts_with(file_name)) return false;
    name.remove_prefix(file_name.size());
    if (!name.starts_with(kTemporaryMark)) return false;
    name.remove_prefix(kTemporaryMark.size());
    return name.find_first_not_of(kSuffixAlphabet) == std::string_view::npos;
}

// The path a write of `file` replaces: `file` itself, or the end of the chain of links there.
std::optional<std::filesystem::path> follow_links(const std::filesystem::path& file, std::string& error) {
    std::filesystem::path at = file;
    for (int hop = 0; hop <= kMostLinksFollowed; ++hop) {
        struct stat info {};
        if (::lstat(at.c_str(), &info) != 0) {
            if (errno == ENOENT || errno == ENOTDIR) return at;  // a new file (or a link to one not made yet)
            error = describe("cannot look at", at, errno);
            return std::nullopt;
        }
        if (!S_ISLNK(info.st_mode)) return at;
        std::error_code ec;
        const std::filesystem::path target = std::filesystem::read_symlink(at, ec);
        if (ec) {
            error = "cannot read link '" + at.string() + "': " + ec.message();
            return std::nullopt;
        }
        at = target.is_absolute() ? target : at.parent_path() / target;
    }
    error = "not replacing '" + file.string() + "': too many symbolic links";
    return std::nullopt;
}

// Temporary files of writes that died before their rename. Only called with the lock held, when
// no live write has one. Only regular files are removed; unlinking never follows a link.
void remove_leftover_temporaries(const std::filesystem::path& file) {
    for (const std::filesystem::path& temporary : temporaries_of(file)) {
        struct stat info {};
        if (::lstat(temporary.c_str(), &info) == 0 && S_ISREG(info.st_mode)) ::unlink(temporary.c_str());
    }
}

// A temporary file of this write's own: created here, never an existing file or link.
int create_temporary(const std::filesystem::path& file, const AtomicWriteHooks& hooks,
                     std::filesystem::path& temporary, std::string& error) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        temporary = file;
        temporary += kTemporaryMark;
        temporary += hooks.temporary_suffix ? hooks.temporary_suffix(attempt) : random_suffix();
        const int fd =
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kNewFileMode);
        if (fd >= 0) return fd;
        if (errno != EEXIST) {
            error = describe("cannot create", temporary, errno);
            return -1;
        }
    }
    error = "cannot create a temporary file beside '" + file.string() + "': every name tried is taken";
    return -1;
}

bool fail_and_remove(const std::filesystem::path& temporary, const std::string& what, std::string& error) {
    const int saved = errno;
    ::unlink(temporary.c_str());
    error = describe(what, temporary, saved);
    return false;
}

}  // namespace

std::filesystem::path lock_path_for(const std::filesystem::path& file) {
    std::filesystem::path lock = file;
    lock += kLockMark;
    return lock;
}

std::vector<std::filesystem::path> temporaries_of(const std::filesystem::path& file) {
    std::vector<std::filesystem::path> found;
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    const std::string file_name = file.filename().string();
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (is_temporary_name(it->path().filename().string(), file_name)) found.push_back(it->path());
    }
    return found;
}

bool write_file_atomically(const std::filesystem::path& given, std::string_view content, std::string& error,
                           const AtomicWriteHooks& hooks) {
    const std::optional<std::filesystem::path> file = follow_links(given, error);
    if (!file) return false;
    const std::filesystem::path folder = file->parent_path();
    if (!folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            error = "cannot create folder '" + folder.string() + "': " + ec.message();
            return false;
        }
    }

    FileLock lock;
    if (!lock.acquire(lock_path_for(*file), error)) return false;

    std::optional<struct stat> old_file;
    struct stat old {};
    if (::lstat(file->c_str(), &old) == 0) {
        if (!S_ISREG(old.st_mode)) {
            error = "not replacing '" + given.string() + "': it is " + describe_file_kind(old.st_mode) +
                    ", not a regular file";
            return false;
        }
        old_file = old;
    } else if (errno != ENOENT) {
        error = describe("cannot look at", *file, errno);
        return false;
    }

    remove_leftover_temporaries(*file);
    std::filesystem::path temporary;
    const int fd = create_temporary(*file, hooks, temporary, error);
    if (fd < 0) return false;
    if (old_file) {
        // A run as root saving a player's file leaves it the player's; others cannot give files
        // away, and their new file is theirs already.
        if (old_file->st_uid != ::geteuid() || old_file->st_gid != ::getegid()) {
            [[maybe_unused]] const int ignored = ::fchown(fd, old_file->st_uid, old_file->st_gid);
        }
    }
    if ((old_file && ::fchmod(fd, old_file->st_mode & kPermissionBits) != 0) || !write_all(fd, content) ||
        ::fsync(fd) != 0) {
        const int saved = errno;
        ::close(fd);
        errno = saved;
        return fail_and_remove(temporary, "cannot write", error);
    }
    if (::close(fd) != 0) return fail_and_remove(temporary, "cannot write", error);

    if (hooks.before_rename && !hooks.before_rename(temporary)) {
        error = "write of '" + given.string() + "' stopped before the rename";
        return false;
    }

    if (::rename(temporary.c_str(), file->c_str()) != 0) {
        const int saved = errno;
        ::unlink(temporary.c_str());
        error = describe("cannot replace", *file, saved);
        return false;
    }
    sync_folder(folder);
    return true;
}

}  // namespace platform
