// The trace of a monkey run: instead of writing the game's calls out, it checks them as they
// come and keeps the counts a report needs. Faults are collected; the player looks at them after
// every step.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/trace.h"

namespace monkey {

class WatchTrace final : public platform::Trace {
public:
    // `now` gives the virtual time, for the time of scene requests.
    explicit WatchTrace(std::function<double()> now) : m_now(std::move(now)) {}

    bool enabled() const override { return true; }
    void emit(std::string_view event, const platform::TraceFields& fields) override;

    // Checks that hold at the end of every step; adds to faults().
    void end_step();

    const std::vector<std::string>& faults() const { return m_faults; }
    // Scene requests so far, and the virtual time by which all of them have been carried out:
    // requests made together or during a transition queue up, each starting when the one before
    // has ended.
    std::uint64_t scene_requests() const { return m_scene_requests; }
    double scenes_settled_at() const { return m_scenes_settled_at; }

    // Counts for the report.
    std::uint64_t events() const { return m_events; }
    std::uint64_t hints_spent() const { return m_hints_spent; }
    std::uint64_t rewards() const { return m_rewards; }
    const std::map<std::string, std::uint64_t>& screens() const { return m_screens; }

    // From launch on, a stock that started at 0 or more must never be stored below 0.
    void set_start_hints(int hints) { m_hints_must_stay_non_negative = hints >= 0; }

private:
    void fault(std::string text);

    std::function<double()> m_now;
    std::vector<std::string> m_faults;
    std::set<std::string> m_unflushed;  // keys set since the last flush
    std::set<std::int64_t> m_effect_ids;
    bool m_hints_must_stay_non_negative = false;
    std::optional<int> m_hints;  // the last stock stored
    std::uint64_t m_scene_requests = 0;
    double m_scenes_settled_at = 0.0;
    std::optional<double> m_frames_stopped_at;
    std::uint64_t m_events = 0;
    std::uint64_t m_hints_spent = 0;
    std::uint64_t m_rewards = 0;
    std::map<std::string, std::uint64_t> m_screens;  // scene requests by screen class
};

}  // namespace monkey
