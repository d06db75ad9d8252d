#include "platform/core/trace.h"

#include <cmath>
#include <ostream>

namespace platform {

StreamTrace::StreamTrace(std::ostream& out, std::function<double()> now) : m_out(out), m_now(std::move(now)) {}

void StreamTrace::emit(std::string_view event, const TraceFields& fields) {
    TraceFields line;
    line["t"] = std::round(m_now() * 1000.0) / 1000.0;
    line["ev"] = event;
    if (fields.is_object()) {
        for (const auto& [key, value] : fields.items()) line[key] = value;
    }
    m_out << line.dump() << '\n';
}

}  // namespace platform
