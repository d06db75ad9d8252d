// Reads a small file that comes from outside (the settings file) without ever blocking on a
// FIFO or device and without taking more memory than the size limit, however large the file is.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace platform {

struct RegularFileRead {
    enum class Outcome {
        Read,        // `content` holds the whole file
        Missing,     // nothing at the path
        NotRegular,  // a directory, FIFO, device or socket: never opened for reading
        TooLarge,    // more than the limit: not read
        Failed,      // could not be opened or read (permissions, I/O)
    };
    Outcome outcome = Outcome::Missing;
    std::string content;
    std::string problem;  // for NotRegular, TooLarge and Failed: one line, naming the path
};

// Follows symbolic links. A file that grows past the limit while being read counts as too large.
RegularFileRead read_regular_file(const std::filesystem::path& file, std::size_t size_limit);

// "1.5 MiB", "200 bytes": a size for a message.
std::string describe_size(unsigned long long bytes);

}  // namespace platform
