// The persistent key-value store: bools and ints by key, kept in a plain-text file of
// `key=value` lines. Every flush replaces the file atomically (temporary file, fsync, rename,
// fsync of the folder), so a crash leaves the old or the new content, never a torn file, and
// runs saving at once take turns. Only a regular file of at most kMaxFileBytes is read; anything
// else at the path (a FIFO, a device, a huge file) is reported once and never written.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/services/atomic_file.h"

namespace platform {

class StoredSettings {
public:
    using Value = std::variant<bool, int>;

    // A few keys take a few bytes; a larger file is not a settings file the game wrote.
    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;

    struct ParseResult {
        std::map<std::string, Value> values;
        std::vector<std::string> problems;  // one line per skipped line, "line 3: ..."
    };
    // Parses file content; lines that do not parse are skipped and listed in `problems`. A
    // leading UTF-8 byte-order mark is skipped; lines end at LF, CRLF or CR.
    static ParseResult parse(std::string_view text);
    static std::string serialise(const std::map<std::string, Value>& values);

    // No file: an empty store in memory that flush leaves in memory.
    StoredSettings();
    // Loads the file if it exists (a missing file is an empty store); skipped lines are
    // reported once each as warnings. A file that cannot be read, is not a regular file or is
    // larger than kMaxFileBytes gives one error and an empty store that flush never writes.
    explicit StoredSettings(std::filesystem::path file);

    // Missing keys (or a key of the other type) read as false / 0.
    bool get_bool(const std::string& key) const;
    int get_int(const std::string& key) const;
    // The int under `key`; nullopt when it is missing or a bool.
    std::optional<int> find_int(const std::string& key) const;
    void set_bool(const std::string& key, bool value);
    void set_int(const std::string& key, int value);
    // Writes the store out. A failure to write is reported as an error, once until a write goes
    // through again; the values stay.
    void flush();

    const std::map<std::string, Value>& values() const { return m_values; }

    // Fault injection for tests: lets a test stop a flush between writing and renaming.
    void set_write_hooks(AtomicWriteHooks hooks) { m_hooks = std::move(hooks); }

private:
    std::optional<std::filesystem::path> m_file;
    std::map<std::string, Value> m_values;
    bool m_unreadable = false;  // the file exists but could not be read: never overwrite it
    bool m_failing = false;     // the last write failed and was reported
    AtomicWriteHooks m_hooks;
};

}  // namespace platform
