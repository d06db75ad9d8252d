// Launch: the first-launch settings, later launches, and the application's lifecycle hooks.
#include <fstream>

#include "tests/play/level/level_play.h"

namespace level_play {
namespace {

// The temporary stream closes at the end of its statement, so the content is flushed before the
// path is returned. Reusing a name overwrites the earlier file.
std::filesystem::path settings_file(const std::string& name, const std::string& content) {
    const auto path = play::temp_dir() / name;
    std::ofstream(path) << content;
    return path;
}

// The events of launch itself: everything stamped at 0 before the first frame.
std::vector<Json> launch_events(const play::RunResult& run) {
    std::vector<Json> out;
    for (const auto& e : run.events) {
        // Stopping at the first later stamp, instead of filtering, relies on the trace being in
        // time order.
        if (e.at("t").get<double>() > 0.0) break;
        out.push_back(e);
    }
    return out;
}

TEST(Launch, FirstLaunchStoresTheMarkerAndFiveHintsAfterTheLoadingScreenRuns) {
    const auto run = play::run_script("wait 0.1\n");
    ASSERT_EQ(run.exit_code, 0) << run.error_output;
    std::vector<std::string> seen;
    // Keeps just the kinds compared below, flattened to strings in trace order. The vector
    // comparison then checks order and count together: a second flush or an extra key would fail
    // it.
    for (const auto& e : launch_events(run)) {
        const std::string ev = e.at("ev");
        if (ev == "scene")
            seen.push_back("scene " + e.at("screen").get<std::string>() + " " +
                           e.at("op").get<std::string>());
        // dump() writes the value as JSON, so the type is checked too: the number 5 gives
        // "get_Hints=5", while a string would keep its quotes and not match.
        if (ev == "store-set")
            seen.push_back("set " + e.at("key").get<std::string>() + "=" + e.at("value").dump());
        if (ev == "store-flush") seen.push_back("flush");
        // Other log lines are dropped here, so they can't upset the expected sequence.
        if (ev == "log" && e.at("text") == "5") seen.push_back("log 5");
    }
    const std::vector<std::string> expected = {"scene LoadingScreen run", "set isRunMoreThanOnce=true",
                                               "set get_Hints=5", "flush", "log 5"};
    EXPECT_EQ(seen, expected);
}

TEST(Launch, LaterLaunchWritesNothingAndTakesTheStoredStock) {
    struct Case {
        const char* name;
        const char* content;
        const char* logged;
    };
    const Case cases[] = {
        {"stock 0", "isRunMoreThanOnce=true\nget_Hints=0\n", "0"},
        {"stock 17", "isRunMoreThanOnce=true\nget_Hints=17\n", "17"},
        {"stock lost", "isRunMoreThanOnce=true\n", "0"},  // no refill when the key is missing
    };
    int n = 0;
    for (const auto& c : cases) {
        play::RunOptions options;
        // The counter gives each case its own file, later_launch_0.txt to later_launch_2.txt.
        options.settings = settings_file("later_launch_" + std::to_string(n++) + ".txt", c.content);
        const auto run = play::run_script("wait 0.1\n", options);
        ASSERT_EQ(run.exit_code, 0) << run.error_output;
        EXPECT_TRUE(run.with("store-set").empty()) << c.name;
        EXPECT_TRUE(run.with("store-flush").empty()) << c.name;
        // One matching launch log is enough; its position and any other logs don't matter.
        bool logged = false;
        for (const auto& e : launch_events(run))
            logged = logged || (e.at("ev") == "log" && e.at("text") == c.logged);
        EXPECT_TRUE(logged) << c.name;
    }
}

TEST(Launch, BackgroundStopsFramesThenPausesMusicAndForegroundRestartsBoth) {
    const auto run = play::run_script("wait 0.5\nbackground\nwait 1\nforeground\nwait 0.1\n");
    ASSERT_EQ(run.exit_code, 0) << run.error_output;
    std::vector<std::string> order;
    // Reads the whole trace, since launch_events would stop before the background step at 0.5 s.
    for (const auto& e : run.events) {
        const std::string ev = e.at("ev");
        if (ev == "frames-stop" || ev == "frames-start" || ev == "music-pause" || ev == "music-resume")
            order.push_back(ev);
    }
    const std::vector<std::string> expected = {"frames-stop", "music-pause", "frames-start", "music-resume"};
    EXPECT_EQ(order, expected);
    // Neither hook touches a volume: music paused while muted resumes silent.
    EXPECT_TRUE(run.with("music-volume").empty());
}

}  // namespace
}  // namespace level_play
