// Replacing a file so that a crash at any moment leaves the old content or the new one, never a
// mix: write a temporary file of this write's own in the same folder, sync it, rename it over
// the old one, sync the folder so that the rename itself survives a power cut. Writers of the
// same file take a lock beside it first, so two runs saving at once both succeed, one after the
// other; readers need no lock, as the file is only ever replaced whole.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct AtomicWriteHooks {
    // Called once the temporary file is written and synced, just before the rename. Tests use it
    // to stop the write there (as a crash would); returning false abandons the write, leaving
    // the temporary file behind and the old file untouched.
    std::function<bool(const std::filesystem::path& temporary)> before_rename;
    // Gives the random part of the temporary file's name for each attempt (0, 1, ...); tests use
    // it to make a name meet a file planted there. Empty: random.
    std::function<std::string(int attempt)> temporary_suffix;
};

// The lock file writers of `file` take: a sibling, `settings.txt.lock`. It stays once made.
std::filesystem::path lock_path_for(const std::filesystem::path& file);

// Entries in the folder of `file` named as its temporary files (`settings.txt.tmp-` and six
// letters or digits), of any kind. Left only by a write that died before its rename.
std::vector<std::filesystem::path> temporaries_of(const std::filesystem::path& file);

// A symbolic link at `file` is followed: its target is replaced and the link stays a link. The
// file's permission bits (and, where the process may, its owner) are kept; a new file gets 0644
// less the umask. A directory, FIFO,
// device or socket is never replaced. Creates missing parent folders. Returns false with
// `error` (one line) on failure, when the old file, if any, is as it was.
bool write_file_atomically(const std::filesystem::path& file, std::string_view content, std::string& error,
                           const AtomicWriteHooks& hooks = {});

}  // namespace platform
