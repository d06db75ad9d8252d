/*
 * Sorts the events of a run by name: some become fault texts, some change counts, and a name it
 * does not know only raises the event count. Stored keys wait in a set until a flush, and
 * end_step() reports those still waiting, so it must come after the last event of its step.
 * Stopped frames push back the time by which the requested scenes are done.
 */
#include "tests/play/monkey/watch_trace.h"

#include <algorithm>

namespace monkey {

namespace {

constexpr const char* kHintsKey = "get_Hints";
constexpr double kFrameSeconds = 1.0 / 60.0;

}  // namespace

void WatchTrace::fault(std::string text) { m_faults.push_back(std::move(text)); }

void WatchTrace::emit(std::string_view event, const platform::TraceFields& fields) {
    ++m_events;
    if (event == "error") {
        fault("error event: " + fields.value("text", std::string()));
    } else if (event == "store-set") {
        const std::string key = fields.value("key", std::string());
        m_unflushed.insert(key);
        if (key == kHintsKey) {
            const auto& value = fields.at("value");
            if (!value.is_number_integer()) {
                fault("get_Hints stored as " + value.dump() + ", not an int");
                return;
            }
            const int hints = value.get<int>();
            // A stock going from 5 to 3 adds 2 to the hints spent; going from 3 to 8 counts as one
            // reward, not five. The first value stored has nothing to compare with and changes
            // neither.
            if (m_hints && hints < *m_hints) m_hints_spent += static_cast<std::uint64_t>(*m_hints - hints);
            if (m_hints && hints > *m_hints) ++m_rewards;
            if (m_hints_must_stay_non_negative && hints < 0)
                fault("get_Hints stored as " + std::to_string(hints));
            m_hints = hints;
        }
    } else if (event == "store-flush") {
        m_unflushed.clear();
    } else if (event == "effect") {
        m_effect_ids.insert(fields.value("id", std::int64_t{0}));
    } else if (event == "effect-stop") {
        // A missing id reads as -1 here but as 0 above, so a stop without an id does not match an
        // effect given without one.
        const std::int64_t id = fields.value("id", std::int64_t{-1});
        if (m_effect_ids.count(id) == 0) fault("effect " + std::to_string(id) + " stopped but never given");
    } else if (event == "frames-stop") {
        m_frames_stopped_at = m_now();
    } else if (event == "frames-start") {
        // Scenes do not change while no frame runs: what was still to come comes that much later.
        if (m_frames_stopped_at && m_scenes_settled_at > *m_frames_stopped_at) {
            // Settled at 12.0, stopped at 11.5 and started at 14.0 gives 14.5.
            m_scenes_settled_at += m_now() - *m_frames_stopped_at;
        }
        m_frames_stopped_at.reset();
    } else if (event == "scene") {
        ++m_scene_requests;
        // Begun on the next frame, or when the transition before it ends; released a frame after.
        const double begins = std::max(m_now(), m_scenes_settled_at) + kFrameSeconds;
        // With nothing pending, a request at 10.0 for a 1.0 s transition begins at 10.017 and
        // settles at 11.033; a second one made at once begins at 11.05.
        m_scenes_settled_at = begins + fields.value("duration", 0.0) + kFrameSeconds;
        ++m_screens[fields.value("screen", std::string())];
    }
}

void WatchTrace::end_step() {
    for (const std::string& key : m_unflushed) fault("stored setting '" + key + "' written but not flushed");
    // Cleared so that a key is reported once, in the step that wrote it.
    m_unflushed.clear();
}

}  // namespace monkey
