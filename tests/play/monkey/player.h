// The monkey player: random but seeded play of the real game, in-process on the virtual clock.
// Each event is one thing a restless player does (a tap, often on a button or a hidden object
// read from the scene graph; a drag; a stray touch phase; a wait; a trip to the background),
// carried out by the headless host's script runner. After every event the player checks what
// must always hold and stops at the first fault.
#pragma once

#include <cstdint>
#include <deque>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/core/types.h"
#include "platform/headless/headless_host.h"

namespace platform {
class Context;
class Node;
}  // namespace platform

namespace monkey {

class WatchTrace;

// How many events of each kind were played.
struct Tally {
    std::uint64_t taps_on_targets = 0;
    std::uint64_t taps_on_objects = 0;
    std::uint64_t taps_towards_levels = 0;  // in the level selection, for the level seen least
    std::uint64_t taps_anywhere = 0;
    std::uint64_t drags = 0;
    std::uint64_t stray_phases = 0;
    std::uint64_t waits = 0;
    std::uint64_t backgrounds = 0;
    std::uint64_t settles = 0;  // visits of a screen whose live nodes were counted
    std::uint64_t max_nodes_outside = 0;
};

class Player {
public:
    Player(platform::Context& context, WatchTrace& trace, platform::Size size, std::uint64_t seed);

    // Plays up to `events` events; false at the first fault (see fault()).
    bool play(std::uint64_t events);

    // Every command played is also written there as a script line, for a replay by frostmere.
    void write_script_to(const std::string& file);

    const std::string& fault() const { return m_fault; }
    std::uint64_t played() const { return m_played; }
    std::int64_t frames() const { return m_runner.frame(); }
    const Tally& tally() const { return m_tally; }
    // The last commands before the end, as script lines.
    const std::deque<std::string>& recent() const { return m_recent; }

private:
    struct Target {
        platform::Rect box;  // design units
    };

    void step();
    void tap_target();
    void tap_anywhere();
    void drag();
    void stray_phase();
    void wait();
    void go_background();

    void execute(const platform::headless::Command& command);
    void touch(platform::headless::CommandKind kind, platform::Vec2 at);
    void run_frames(std::int64_t frames);
    std::vector<Target> targets() const;
    std::vector<Target> hidden_objects() const;
    // In the level selection: the picture of the level asked for least, or the arrow towards it.
    struct Goal {
        platform::Rect box;      // design units
        bool on_screen = false;  // the picture itself
    };
    std::optional<Goal> towards_rare_level() const;
    platform::Vec2 point_in(const platform::Rect& box);
    platform::Vec2 anywhere();

    // Returns the first fault found after a step, or "".
    std::string check();
    std::string check_level_labels() const;
    std::string check_released();

    platform::Context& m_context;
    WatchTrace& m_trace;
    platform::Size m_size;
    platform::headless::ScriptRunner m_runner;
    std::mt19937_64 m_random;
    std::optional<std::ofstream> m_script;
    std::deque<std::string> m_recent;
    std::string m_fault;
    std::uint64_t m_played = 0;
    Tally m_tally;
    bool m_ran_frames = false;  // this step ran frames in the foreground
    int m_start_hints = 0;
    std::uint64_t m_settled_request = 0;                   // scene requests seen at the last settle
    std::map<std::string, std::uint64_t> m_first_outside;  // nodes outside the scene, first visit
};

}  // namespace monkey
