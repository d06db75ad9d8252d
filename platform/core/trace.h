// The trace: one JSON object a line for every call the game makes into the platform, stamped
// with the virtual time. Desktop runs usually have none (a null trace); headless runs write it.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace platform {

using TraceFields = nlohmann::ordered_json;

// A float as the trace writes it: the shortest decimal that reads back as the same float, so
// 0.3f is traced as 0.3 rather than 0.30000001192092896.
double trace_number(float value);

class Trace {
public:
    virtual ~Trace() = default;
    virtual bool enabled() const { return false; }
    // Writes {"t": now, "ev": event, ...fields}; fields must be a JSON object (or null).
    virtual void emit(std::string_view /*event*/, const TraceFields& /*fields*/ = {}) {}
};

// Writes JSON Lines to a stream; `now` supplies the virtual time in seconds. After a write
// fails (a full disk) nothing more is written, and the host asks `failed` to stop the run.
class StreamTrace final : public Trace {
public:
    StreamTrace(std::ostream& out, std::function<double()> now);
    bool enabled() const override { return true; }
    void emit(std::string_view event, const TraceFields& fields = {}) override;

    bool failed() const { return !m_failure.empty(); }
    // Why the first failed write failed ("No space left on device"); empty while none has.
    const std::string& failure() const { return m_failure; }

private:
    std::ostream& m_out;
    std::function<double()> m_now;
    std::string m_failure;
};

}  // namespace platform
