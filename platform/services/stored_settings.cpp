/*
 * Keeps bools and ints in a sorted map that is filled from the file once, in the constructor, and
 * written back only by flush. parse and serialise are the two directions of the text format and
 * touch no files. Setters change memory and the trace alone, so a value set after the last flush
 * is lost when the program ends.
 */
#include "platform/services/stored_settings.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/core/context.h"
#include "platform/core/log.h"
#include "platform/services/atomic_file.h"

namespace platform {

namespace {

constexpr std::string_view kSpaces = " \t\r";

// The result is a view into the given text, not a copy. Counting '\r' as a space lets files with
// Windows line ends parse like others.
std::string_view trim(std::string_view text) {
    const auto first = text.find_first_not_of(kSpaces);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(kSpaces);
    return text.substr(first, last - first + 1);
}

// A piece of a line as a warning quotes it. Bytes that would garble a terminal are escaped and a
// long piece is cut, so a binary or huge file still gives short, readable lines.
constexpr std::size_t kQuoteLimit = 40;

// The limit counts input bytes, not characters of output: 40 unprintable bytes become 160
// characters, since each turns into four, such as \x07 for a bell.
std::string quoted(std::string_view text) {
    std::string out = "'";
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == kQuoteLimit) {
            out += "...";
            break;
        }
        // Where char is signed, bytes from 0x80 up would be negative, and the shift below would
        // index outside kHex.
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x20 && byte < 0x7f) {
            out += static_cast<char>(byte);
        } else {
            constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        }
    }
    return out + "'";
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
        const auto newline = text.find('\n');
        // On a last line without a newline, find gives npos and substr then takes all that is
        // left.
        const std::string_view raw = text.substr(0, newline);
        text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);

        const std::string_view line = trim(raw);
        // Blank lines are passed over silently but have been counted, so the numbers in problems
        // match those in an editor.
        if (line.empty()) continue;
        const std::string where = "line " + std::to_string(line_number) + ": ";
        // The first '=' splits the line: "a=b=3" gives the key "a" and the value "b=3", which is
        // then reported as no valid value.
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
        // When a key occurs twice, the later line wins.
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
    std::error_code ec;
    // The error_code overload keeps a failed lookup from throwing out of the constructor.
    const auto status = std::filesystem::status(*m_file, ec);
    if (status.type() == std::filesystem::file_type::not_found) return;  // a first launch

    std::ifstream in;
    if (status.type() == std::filesystem::file_type::regular) in.open(*m_file, std::ios::binary);
    if (!in) {
        // Replacing a file we could not read would throw its values away.
        m_unreadable = true;
        report_error("cannot read settings file '" + m_file->string() +
                     "'; starting with an empty store that will not be written back");
        return;
    }
    std::ostringstream content;
    content << in.rdbuf();
    ParseResult parsed = parse(content.str());
    // With 8 bad lines, five are named and the warning after the loop says "3 more lines skipped".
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

int StoredSettings::get_int(const std::string& key) const {
    const auto found = m_values.find(key);
    if (found == m_values.end()) return 0;
    const int* number = std::get_if<int>(&found->second);
    return number != nullptr ? *number : 0;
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
    // Traced before the early returns, so a store without a file leaves the same trace as one that
    // is saved.
    context().trace().emit("store-flush");
    if (!m_file) return;
    if (m_unreadable) {
        // The game may flush often; the flag limits this error to one report per store.
        if (!m_reported_unwritable) {
            m_reported_unwritable = true;
            report_error("not writing settings file '" + m_file->string() +
                         "': it could not be read at start");
        }
        return;
    }
    std::string error;
    if (!write_file_atomically(*m_file, serialise(m_values), error, m_hooks)) {
        report_error("settings not saved: " + error);
    }
}

}  // namespace platform
