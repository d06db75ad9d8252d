// Replacing a file so that a crash at any moment leaves the old content or the new one, never a
// mix: write a temporary file in the same folder, sync it, rename it over the old one, sync the
// folder so that the rename itself survives a power cut.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

struct AtomicWriteHooks {
    // Called once the temporary file is written and synced, just before the rename. Tests use it
    // to stop the write there (as a crash would); returning false abandons the write, leaving
    // the temporary file behind and the old file untouched.
    std::function<bool(const std::filesystem::path& temporary)> before_rename;
};

// The temporary file a write of `file` goes through: a sibling, so the rename stays on one
// file system.
std::filesystem::path temporary_path_for(const std::filesystem::path& file);

// Creates missing parent folders. Returns false with `error` (one line) on failure, when the
// old file, if any, is as it was.
bool write_file_atomically(const std::filesystem::path& file, std::string_view content, std::string& error,
                           const AtomicWriteHooks& hooks = {});

}  // namespace platform
