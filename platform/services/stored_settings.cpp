#include "platform/services/stored_settings.h"

#include <charconv>
#include <system_error>

#include "platform/core/context.h"
#include "platform/core/log.h"
#include "platform/core/quoting.h"
#include "platform/services/atomic_file.h"
#include "platform/services/regular_file_reader.h"

namespace platform {

namespace {

constexpr std::string_view kSpaces = " \t\r";
// Editors on some systems put one before the first key; it is never part of a key (one that
// began with it would lose it after a flush, the mark then standing first in the file).
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Cuts the first line off `text`. A line ends at LF, CRLF or a lone CR (files saved by old
// editors), so a file with CR line ends still reads key by key.
std::string_view next_line(std::string_view& text) {
    const auto end = text.find_first_of("\r\n");
    const std::string_view line = text.substr(0, end);
    if (end == std::string_view::npos) {
        text = {};
    } else {
        const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
        text.remove_prefix(end + (crlf ? 2 : 1));
    }
    return line;
}

// The result is a view into the given text, not a copy. Counting '\r' as a space lets files with
// Windows line ends parse like others.
std::string_view trim(std::string_view text) {
    const auto first = text.find_first_not_of(kSpaces);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(kSpaces);
    return text.substr(first, last - first + 1);
}

// A line without the spaces around it and the byte-order marks before its key.
std::string_view trim_line(std::string_view text) {
    text = trim(text);
    while (text.starts_with(kByteOrderMark)) text = trim(text.substr(kByteOrderMark.size()));
    return text;
}

// Skipped lines named one by one; the rest are counted, so a file of garbage gives a few lines.
constexpr std::size_t kNamedProblems = 5;

// Accepts a number only if it takes up the whole text: "12x" stops at the x and fails, as do "+5",
// since from_chars takes no plus sign, and values beyond int. "1" is an int, never a bool.
std::optional<StoredSettings::Value> parse_value(std::string_view text) {
    if (text == "true") return StoredSettings::Value{true};
    if (text == "false") return StoredSettings::Value{false};
    int number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    if (text.empty() || error != std::errc{} || stop != end) return std::nullopt;
    return StoredSettings::Value{number};
}

void trace_set(const std::string& key, const TraceFields& value) {
    context().trace().emit("store-set", {{"key", key}, {"value", value}});
}

}  // namespace

StoredSettings::ParseResult StoredSettings::parse(std::string_view text) {
    ParseResult result;
    int line_number = 0;
    while (!text.empty()) {
        ++line_number;
        const std::string_view raw = next_line(text);

        const std::string_view line = trim_line(raw);
        if (line.empty()) continue;
        const std::string where = "line " + std::to_string(line_number) + ": ";
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) {
            result.problems.push_back(where + "no '=' in " + quoted(line));
            continue;
        }
        const std::string_view key = trim(line.substr(0, equals));
        const std::string_view value_text = trim(line.substr(equals + 1));
        if (key.empty()) {
            result.problems.push_back(where + "no key before '='");
            continue;
        }
        const auto value = parse_value(value_text);
        if (!value) {
            result.problems.push_back(where + "value " + quoted(value_text) + " of " + quoted(key) +
                                      " is neither true, false nor a whole number in int range");
            continue;
        }
        result.values[std::string(key)] = *value;
    }
    return result;
}

// The map is sorted by key, so equal stores give identical text whatever the order in which they
// were set.
std::string StoredSettings::serialise(const std::map<std::string, Value>& values) {
    std::string out;
    for (const auto& [key, value] : values) {
        out += key;
        out += '=';
        if (const bool* flag = std::get_if<bool>(&value)) {
            out += *flag ? "true" : "false";
        } else {
            out += std::to_string(std::get<int>(value));
        }
        out += '\n';
    }
    return out;
}

StoredSettings::StoredSettings() = default;

StoredSettings::StoredSettings(std::filesystem::path file) : m_file(std::move(file)) {
    RegularFileRead read = read_regular_file(*m_file, kMaxFileBytes);
    if (read.outcome == RegularFileRead::Outcome::Missing) return;  // a first launch
    if (read.outcome != RegularFileRead::Outcome::Read) {
        // Replacing a file we could not read would throw its values away; a FIFO or a device
        // must not be replaced at all.
        m_unreadable = true;
        report_error("settings file not read: " + read.problem +
                     "; playing on with an empty store that will not be written back");
        return;
    }
    ParseResult parsed = parse(read.content);
    for (std::size_t i = 0; i < parsed.problems.size() && i < kNamedProblems; ++i) {
        report_warning(m_file->string() + ": " + parsed.problems[i] + " (line skipped)");
    }
    if (parsed.problems.size() > kNamedProblems) {
        report_warning(m_file->string() + ": " + std::to_string(parsed.problems.size() - kNamedProblems) +
                       " more lines skipped");
    }
    m_values = std::move(parsed.values);
}

bool StoredSettings::get_bool(const std::string& key) const {
    const auto found = m_values.find(key);
    if (found == m_values.end()) return false;
    // get_if gives null when the key holds an int, so a stored 1 reads as false here and is not
    // converted.
    const bool* flag = std::get_if<bool>(&found->second);
    return flag != nullptr && *flag;
}

int StoredSettings::get_int(const std::string& key) const { return find_int(key).value_or(0); }

std::optional<int> StoredSettings::find_int(const std::string& key) const {
    const auto found = m_values.find(key);
    if (found == m_values.end()) return std::nullopt;
    const int* number = std::get_if<int>(&found->second);
    return number != nullptr ? std::optional<int>(*number) : std::nullopt;
}

void StoredSettings::set_bool(const std::string& key, bool value) {
    trace_set(key, value);
    // Assigning replaces the stored type too: a key that held an int becomes a bool, and get_int
    // reads it as 0 from then on.
    m_values[key] = value;
}

void StoredSettings::set_int(const std::string& key, int value) {
    trace_set(key, value);
    m_values[key] = value;
}

void StoredSettings::flush() {
    context().trace().emit("store-flush");
    // An unreadable file was reported when it was opened, with the news that it stays as it is.
    if (!m_file || m_unreadable) return;
    std::string error;
    if (write_file_atomically(*m_file, serialise(m_values), error, m_hooks)) {
        m_failing = false;
        return;
    }
    // A folder that cannot be written fails every save the same way: said once, until a save
    // goes through again.
    if (m_failing) return;
    m_failing = true;
    report_error("settings not saved: " + error + " (further failed saves are not reported)");
}

}  // namespace platform
