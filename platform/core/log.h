// The debug log (printf-style developer lines) and fault reports. Both go to the trace and to
// the context's log sink.
#pragma once

#include <string>

namespace platform {

// printf-style formatting into a std::string ("%02d", "%3.0f", ...).
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// A debug line: traced as `log` and passed to the log sink.
void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// A fault the platform met and went on from (a missing asset, a malformed file): traced as
// `error` and written as one line to standard error.
void report_error(const std::string& text);

// A note to the user that is neither a debug line nor a fault (an ignored settings line).
void report_warning(const std::string& text);

}  // namespace platform
