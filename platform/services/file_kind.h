// Names the kind of a file for messages about paths that are not plain files ("a FIFO").
#pragma once

#include <sys/types.h>

#include <string>

namespace platform {

// "a directory", "a FIFO", "a character device", ... for a `st_mode`; "a regular file" for one.
std::string describe_file_kind(mode_t mode);

}  // namespace platform
