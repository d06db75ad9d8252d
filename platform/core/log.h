// The debug log (printf-style developer lines) and fault reports. Debug lines go to the trace
// and to the context's log sink; the console shows them only at the verbose level. Faults and
// warnings always reach standard error.
#pragma once

#include <string>
#include <vector>

namespace platform {

// printf-style formatting into a std::string ("%02d", "%3.0f", ...).
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// A debug line: traced as `log` and passed to the log sink.
void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// The console's log level: off, debug lines and notes stay off the console (the trace still
// has every debug line); on, they are printed. The desktop host turns it on for --verbose or
// FROSTMERE_VERBOSE=1; it starts off.
void set_verbose(bool on);
bool verbose();

// The console sink of a host: the line on standard output, at the verbose level only.
void print_if_verbose(const std::string& line);

// A platform's own line for the console, never traced (an advertising call only logged, the
// renderer a window draws with): passed to the log sink, so a window prints it at the verbose
// level. Without an installed context it is dropped.
void note(const std::string& text);

// A fault the platform met and went on from (a missing asset, a malformed file): traced as
// `error` and written as one line to standard error.
void report_error(const std::string& text);

// Keeps the errors reported while no context is installed (a host reads its settings file
// before it builds the context), so that a host with a trace can put them there once it has
// one. One collector at a time, on the thread that starts the host.
class EarlyErrors {
public:
    EarlyErrors();
    ~EarlyErrors();
    EarlyErrors(const EarlyErrors&) = delete;
    EarlyErrors& operator=(const EarlyErrors&) = delete;

    // What was reported so far; collecting stops.
    std::vector<std::string> take();

private:
    std::vector<std::string> m_texts;
};

// A note to the user that is neither a debug line nor a fault (an ignored settings line).
void report_warning(const std::string& text);

}  // namespace platform
