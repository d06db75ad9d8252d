#include "platform/core/trace.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ostream>

namespace platform {

double trace_number(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);  // JSON writes these as null
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text - 1, value);
    if (error != std::errc{}) return static_cast<double>(value);
    *end = '\0';
    return std::strtod(text, nullptr);
}

StreamTrace::StreamTrace(std::ostream& out, std::function<double()> now)
    : m_out(out), m_now(std::move(now)) {}

void StreamTrace::emit(std::string_view event, const TraceFields& fields) {
    if (failed()) return;
    TraceFields line;
    // Rounded to the millisecond so that frame times (k/60) read as 0.017, 0.033, ...
    line["t"] = std::round(m_now() * 1000.0) / 1000.0;
    line["ev"] = event;
    if (fields.is_object()) {
        for (const auto& [key, value] : fields.items()) line[key] = value;
    }
    // Flushed line by line: a run that is killed leaves a trace that is whole up to the kill.
    errno = 0;
    m_out << line.dump() << '\n' << std::flush;
    if (!m_out) m_failure = errno != 0 ? std::strerror(errno) : "write error";
}

}  // namespace platform
