// Opening files that come from outside the program (the asset folder): only regular files are
// opened, and opening never waits. A FIFO or a device in place of a picture would otherwise
// block the game for good, and /dev/zero would be read until memory runs out. Whole files are
// read by the settings store's reader (services/regular_file_reader.h); this adds an open
// descriptor for what streams or reads a header, and problems worded for asset messages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// Owns an open file descriptor.
class FileHandle {
public:
    FileHandle() = default;
    explicit FileHandle(int fd) : m_fd(fd) {}
    ~FileHandle();
    FileHandle(FileHandle&& other) noexcept : m_fd(other.release()) {}
    FileHandle& operator=(FileHandle&& other) noexcept;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    int get() const { return m_fd; }
    // Hands the descriptor over (to a FILE*, say); this handle no longer closes it.
    int release();

private:
    int m_fd = -1;
};

struct RegularFile {
    FileHandle handle;
    std::uint64_t size = 0;
};

// What kind of file is at `path` when it is not a regular one ("a FIFO", "a folder", ...), or
// why it cannot be looked at; "" for a regular file. Links are followed.
std::string not_regular_file_problem(const std::filesystem::path& path);

// Opens `path` for reading if it is a regular file. On failure `problem` says why in a few
// words ("no such file", "a FIFO, not a regular file", ...).
std::optional<RegularFile> open_regular_file(const std::filesystem::path& path, std::string& problem);

// The whole of a regular file (read_regular_file), refused when it holds more than `max_bytes`;
// nullopt with `problem` in a few words that leave the path to the caller's message.
std::optional<std::string> read_whole_regular_file(const std::filesystem::path& path, std::size_t max_bytes,
                                                   std::string& problem);

}  // namespace platform
