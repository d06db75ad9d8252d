// A thousand runs of the real executable on a real settings file, each killed with SIGKILL at a
// random moment of play that spends and earns hints. After every kill the file must parse
// cleanly and hold the hint stock of the last flush the trace shows or of the one before it
// (the trace line of a flush is written, and flushed, before the file is replaced).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/stored_settings.h"
#include "tests/play/crash/hint_loop.h"
#include "tests/play/support/play_harness.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr int kRuns = 1000;
constexpr int kWorkers = 16;  // the runs wait on the disk more than they compute
constexpr int kRounds = 4;    // each round spends 7 hints, earns 5 and flushes 8 times
constexpr const char* kHintsKey = "get_Hints";

std::string read_file(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// Starts frostmere headless; standard output and error go to /dev/null and `err`.
pid_t start(const fs::path& script, const fs::path& trace, const fs::path& settings, const fs::path& err) {
    std::vector<std::string> args = {FROSTMERE_EXE, "--headless",         "--script",   script.string(),
                                     "--trace",     trace.string(),       "--settings", settings.string(),
                                     "--assets",    FROSTMERE_TEST_ASSETS};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : -1;
}

// Waits for the child; true when it ended by the signal sent (false: it had finished first).
bool reap(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// The hint stock of every flush in a trace, in order. A last line cut by the kill is ignored.
std::vector<int> flushed_hints(const std::string& trace, std::optional<int> stock) {
    std::vector<int> flushed;
    std::istringstream in(trace);
    for (std::string line; std::getline(in, line);) {
        if (in.eof()) break;  // no newline after it: written only in part
        const auto event = nlohmann::json::parse(line, nullptr, false);
        if (event.is_discarded()) continue;
        const std::string ev = event.value("ev", "");
        if (ev == "store-set" && event.value("key", "") == kHintsKey) stock = event.at("value").get<int>();
        if (ev == "store-flush" && stock) flushed.push_back(*stock);
    }
    return flushed;
}

struct Tally {
    int runs = 0;
    int killed_in_play = 0;  // killed after at least one hint spent or earned had been flushed
    int finished = 0;        // ended before the kill came
    std::vector<std::string> faults;
};

// One worker: its own settings file, carried over from run to run like a player's.
Tally crash_loop(int worker, int runs, const fs::path& script, std::chrono::microseconds longest) {
    Tally tally;
    const fs::path folder = play::temp_dir();
    const fs::path settings = folder / "settings.txt";
    const fs::path trace = folder / "trace.jsonl";
    const fs::path err = folder / "stderr.txt";
    std::mt19937_64 random(0x5eedu + static_cast<unsigned>(worker));
    std::uniform_int_distribution<long long> delay(0, longest.count());
    std::optional<int> stored;  // the stock in the file before the run; none: no file yet

    for (int run = 0; run < runs; ++run) {
        const std::string where = "worker " + std::to_string(worker) + " run " + std::to_string(run) + ": ";
        const pid_t pid = start(script, trace, settings, err);
        if (pid < 0) {
            tally.faults.push_back(where + "cannot start " + FROSTMERE_EXE);
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(pid, SIGKILL);
        if (!reap(pid)) ++tally.finished;
        ++tally.runs;

        // What the file may hold: the last flushed stock or the one before; before any flush of
        // this run, the stock the file held already.
        std::vector<int> allowed = flushed_hints(read_file(trace), stored);
        const bool played = allowed.size() > (stored ? 0u : 1u);  // more than the first launch's
        if (played) ++tally.killed_in_play;

        std::error_code ec;
        if (!fs::exists(settings, ec)) {
            if (stored || allowed.size() > 1) {
                tally.faults.push_back(where + "the settings file is gone after a flush of it");
            }
            continue;
        }
        const auto parsed = platform::StoredSettings::parse(read_file(settings));
        if (!parsed.problems.empty()) {
            tally.faults.push_back(where + "the settings file does not parse: " + parsed.problems.front());
            continue;
        }
        const auto found = parsed.values.find(kHintsKey);
        if (found == parsed.values.end() || !std::holds_alternative<int>(found->second)) {
            tally.faults.push_back(where + "no int get_Hints in the settings file");
            continue;
        }
        const int hints = std::get<int>(found->second);
        if (stored) allowed.insert(allowed.begin(), *stored);
        const std::size_t n = allowed.size();
        const bool last = n >= 1 && hints == allowed[n - 1];
        const bool before_last = n >= 2 && hints == allowed[n - 2];
        if (!last && !before_last) {
            tally.faults.push_back(where + "get_Hints is " + std::to_string(hints) +
                                   ", the last flushes were " +
                                   (n >= 2 ? std::to_string(allowed[n - 2]) + ", " : "") +
                                   (n >= 1 ? std::to_string(allowed[n - 1]) : "none"));
        }
        stored = hints;
    }
    return tally;
}

// How long a whole run takes while kWorkers run side by side, as they do in the loop: the span
// the kill moments are drawn from. Timed alone, a run on a busy machine is much shorter than in
// the loop, and most kills would land before play begins.
std::chrono::microseconds whole_run_under_load(const fs::path& script) {
    std::vector<std::chrono::microseconds> spans(kWorkers);
    std::vector<std::thread> runs;
    for (int w = 0; w < kWorkers; ++w) {
        runs.emplace_back([&, w] {
            const fs::path folder = play::temp_dir();
            const auto began = Clock::now();
            const pid_t pid =
                start(script, folder / "trace.jsonl", folder / "settings.txt", folder / "stderr.txt");
            if (pid > 0) reap(pid);
            spans[w] = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - began);
        });
    }
    for (std::thread& run : runs) run.join();
    // The quickest: runs that start together contend more than the loop's staggered ones.
    return *std::min_element(spans.begin(), spans.end());
}

TEST(CrashLoop, KilledAtAnyMomentTheSettingsFileHoldsOneOfTheLastTwoFlushes) {
    std::string text = crash::open_level_script();
    for (int i = 0; i < kRounds; ++i) text += crash::hint_round_script();
    const fs::path script = play::temp_dir() / "hint_loop.txt";
    std::ofstream(script, std::ios::binary) << text;

    // A run to the end: it must spend and earn.
    const fs::path probe = play::temp_dir();
    {
        const pid_t pid = start(script, probe / "trace.jsonl", probe / "settings.txt", probe / "stderr.txt");
        ASSERT_GT(pid, 0);
        ASSERT_FALSE(reap(pid));
    }
    const std::chrono::microseconds span = whole_run_under_load(script);
    const std::vector<int> whole = flushed_hints(read_file(probe / "trace.jsonl"), std::nullopt);
    ASSERT_GT(whole.size(), static_cast<std::size_t>(kRounds * 2)) << read_file(probe / "stderr.txt");
    EXPECT_NE(std::find(whole.begin(), whole.end(), 0), whole.end()) << "the stock never ran out";
    EXPECT_TRUE(std::adjacent_find(whole.begin(), whole.end(), [](int a, int b) { return b > a; }) !=
                whole.end())
        << "no reward was flushed";

    std::vector<Tally> tallies(kWorkers);
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w) {
        const int runs = kRuns / kWorkers + (w < kRuns % kWorkers ? 1 : 0);
        workers.emplace_back([&, w, runs] { tallies[w] = crash_loop(w, runs, script, span); });
    }
    for (std::thread& t : workers) t.join();

    Tally total;
    for (const Tally& t : tallies) {
        total.runs += t.runs;
        total.killed_in_play += t.killed_in_play;
        total.finished += t.finished;
        total.faults.insert(total.faults.end(), t.faults.begin(), t.faults.end());
    }
    std::printf(
        "crash loop: %d runs, %d killed while hints were spent and earned, %d ended first, %zu faults "
        "(a whole run takes %.0f ms)\n",
        total.runs, total.killed_in_play, total.finished, total.faults.size(), span.count() / 1000.0);
    EXPECT_EQ(total.runs, kRuns);
    for (const std::string& fault : total.faults) ADD_FAILURE() << fault;
    // Most kills must land in play, or the loop tests little.
    EXPECT_GT(total.killed_in_play, kRuns / 2);
}

}  // namespace
