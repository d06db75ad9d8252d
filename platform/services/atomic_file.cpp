/*
 * Replaces a file's content through a sibling temporary file, using POSIX calls because the order
 * of reaching the disk matters: write, fsync, close, rename, then fsync of the folder. A failing
 * step before or at the rename ends the write with a one-line error and leaves the target as it
 * was.
 */
#include "platform/services/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace platform {

namespace {

std::string describe(const std::string& what, const std::filesystem::path& path, int error_number) {
    return what + " '" + path.string() + "': " + std::strerror(error_number);
}

// write may accept only part of the data, so the loop drops what was taken and offers the rest: 10
// bytes of which 4 are written leave 6 for the next round.
bool write_all(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            // A signal interrupted the call before anything was written, so the same bytes are
            // tried again.
            if (errno == EINTR) continue;
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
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

}  // namespace

std::filesystem::path temporary_path_for(const std::filesystem::path& file) {
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    return temporary;
}

bool write_file_atomically(const std::filesystem::path& file, std::string_view content, std::string& error,
                           const AtomicWriteHooks& hooks) {
    const std::filesystem::path folder = file.parent_path();
    if (!folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            error = "cannot create folder '" + folder.string() + "': " + ec.message();
            return false;
        }
    }

    const std::filesystem::path temporary = temporary_path_for(file);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = describe("cannot create", temporary, errno);
        return false;
    }
    // Without the fsync, the rename could reach the disk before the data does, and a power cut
    // could leave an empty or partial file under the final name.
    if (!write_all(fd, content) || ::fsync(fd) != 0) {
        // Saved first because close and unlink may overwrite errno.
        const int saved = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        error = describe("cannot write", temporary, saved);
        return false;
    }
    if (::close(fd) != 0) {
        const int saved = errno;
        ::unlink(temporary.c_str());
        error = describe("cannot write", temporary, saved);
        return false;
    }

    if (hooks.before_rename && !hooks.before_rename(temporary)) {
        error = "write of '" + file.string() + "' stopped before the rename";
        return false;
    }

    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        const int saved = errno;
        ::unlink(temporary.c_str());
        error = describe("cannot replace", file, saved);
        return false;
    }
    sync_folder(folder);
    return true;
}

}  // namespace platform
