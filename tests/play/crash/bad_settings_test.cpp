// Damaged settings files: the game starts, names each line it skipped once (the first five, then
// a count), plays with the values it could read, and keeps them when it next writes the file.
// A damaged first-launch marker never costs the player a stock that reads. What the game must
// not read or replace (a FIFO, a folder, a huge file) gives one error and stays as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/services/stored_settings.h"
#include "tests/play/crash/hint_loop.h"
#include "tests/play/support/play_harness.h"

namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, platform::StoredSettings::Value>;

std::string read_file(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

std::size_t count_of(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

// Bytes of every value but the line ends and '=', so they stay one line that cannot parse.
std::string binary_junk(std::size_t size) {
    std::mt19937 random(7);
    std::string junk;
    while (junk.size() < size) {
        const char byte = static_cast<char>(random() & 0xff);
        if (byte != '\n' && byte != '\r' && byte != '=') junk += byte;
    }
    return junk;
}

// As much junk as a settings file may hold: many short bad lines and one long one.
std::string huge_junk(int lines) {
    std::string junk;
    for (int i = 0; i < lines; ++i) junk += "this line has no equals sign at all\n";
    return junk + std::string(256 * 1024, 'x') + "\n";  // and one line of a quarter megabyte
}

struct Case {
    const char* name;
    std::string content;
    int hints;               // the stock the game plays with
    std::vector<int> named;  // the skipped lines the warnings name
    std::string more;        // the count line, when more lines were skipped
    Values kept;             // read, and still there after the game writes the file
};

std::vector<Case> cases() {
    return {
        {"truncated", "isRunMoreThanOnce=true\nkeep=3\nget_Hints=12\nget_Hi", 12, {4}, "", {{"keep", 3}}},
        {"binary",
         "isRunMoreThanOnce=true\n" + binary_junk(4096) + "\nget_Hints=9\nkeep=true\n",
         9,
         {2},
         "",
         {{"keep", true}}},
        {"huge",
         "isRunMoreThanOnce=true\n" + huge_junk(20000) + "get_Hints=8\n",
         8,
         {2, 3, 4, 5, 6},
         "19996 more lines skipped",
         {}},
        // A stock that cannot be read is a lost key: 0 hints, and no refill.
        {"out of range",
         "isRunMoreThanOnce=true\nget_Hints=99999999999\nbig=2147483647\nsmall=-2147483648\nover=-"
         "2147483649\n",
         0,
         {2, 5},
         "",
         {{"big", 2147483647}, {"small", -2147483647 - 1}}},
    };
}

TEST(BadSettings, TheGameStartsSaysOnceWhatItSkippedAndKeepsWhatItRead) {
    const std::string script = crash::open_level_script() + "dump\n" + crash::hint_press_script();
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        ASSERT_LE(c.content.size(), platform::StoredSettings::kMaxFileBytes);
        const fs::path file = play::temp_dir() / "settings.txt";
        std::ofstream(file, std::ios::binary) << c.content;

        play::RunOptions options;
        options.settings = file;
        const play::RunResult run = play::run_script(script, options);
        ASSERT_EQ(run.exit_code, 0) << run.error_output.substr(0, 2000);
        EXPECT_TRUE(run.with("error").empty());

        // Said once: each named line once, the count once, and nothing else.
        std::size_t lines = 0;
        for (int n : c.named) {
            const std::string where = file.string() + ": line " + std::to_string(n) + ": ";
            EXPECT_EQ(count_of(run.error_output, where), 1u) << where << "\n" << run.error_output;
        }
        lines += c.named.size();
        if (!c.more.empty()) {
            EXPECT_EQ(count_of(run.error_output, c.more), 1u) << run.error_output;
            ++lines;
        }
        EXPECT_EQ(count_of(run.error_output, "\n"), lines) << run.error_output;
        for (const std::string& line : {std::string("\x1b"), std::string(1, '\0')}) {
            EXPECT_EQ(run.error_output.find(line), std::string::npos)
                << "raw bytes of the file on standard error";
        }

        // Played with the stock it read: the level's hint count shows it.
        char label[8];
        std::snprintf(label, sizeof label, "%02d", c.hints);
        EXPECT_TRUE(play::find_node(run.dump(), {{"kind", "label"}, {"text", label}, {"size", 26}}))
            << "no hint count " << label << " in level 1";

        const auto after = platform::StoredSettings::parse(read_file(file));
        if (c.hints == 0) {
            // No hint to spend, nothing written: the file is as it was.
            EXPECT_EQ(read_file(file), c.content);
            continue;
        }
        // The hint was stored, and with it everything that had been read.
        EXPECT_TRUE(after.problems.empty());
        Values expected = c.kept;
        expected["isRunMoreThanOnce"] = true;
        expected["get_Hints"] = c.hints - 1;
        EXPECT_EQ(after.values, expected);
    }
}

std::string hint_label(int hints) {
    char label[16];
    std::snprintf(label, sizeof label, "%02d", hints);
    return label;
}

bool shows_hints(const play::RunResult& run, int hints) {
    return play::find_node(run.dump(), {{"kind", "label"}, {"text", hint_label(hints)}, {"size", 26}})
        .has_value();
}

// Where "get_Hints" reads as a number the stock is the player's, whatever the marker beside it
// says; only a store without a stock that reads is a first launch.
TEST(BadSettings, ADamagedFirstLaunchMarkerNeverCostsAStockThatReads) {
    struct Case {
        const char* name;
        std::string content;
        int hints;      // the stock the game plays with
        Values after;   // the file after launch and one hint press
        int warnings;   // lines on standard error
        bool negative;  // one of them says the stock is below 0
    };
    const Values kept = {{"isRunMoreThanOnce", true}, {"get_Hints", 39}};
    const Case cases[] = {
        {"marker True", "isRunMoreThanOnce=True\nget_Hints=40\n", 40, kept, 1, false},
        {"marker yes", "isRunMoreThanOnce=yes\nget_Hints=40\n", 40, kept, 1, false},
        {"marker 1", "isRunMoreThanOnce=1\nget_Hints=40\n", 40, kept, 0, false},  // an int, not a bool
        {"no marker line", "get_Hints=40\n", 40, kept, 0, false},
        {"CR line ends", "isRunMoreThanOnce=true\rget_Hints=40\r", 40, kept, 0, false},
        {"byte-order mark", "\xEF\xBB\xBFisRunMoreThanOnce=true\r\nget_Hints=40\r\n", 40, kept, 0, false},
        {"no stock that reads",
         "isRunMoreThanOnce=yes\nget_Hints=lots\n",
         5,
         {{"isRunMoreThanOnce", true}, {"get_Hints", 4}},
         2,
         false},
        // A stock below 0 is never stored by the game: damage. Played as 0; the file keeps it
        // until the stock changes.
        {"negative stock",
         "isRunMoreThanOnce=true\nget_Hints=-2147483648\n",
         0,
         {{"isRunMoreThanOnce", true}, {"get_Hints", -2147483647 - 1}},
         1,
         true},
        {"negative stock, no marker",
         "get_Hints=-2\n",
         0,
         {{"isRunMoreThanOnce", true}, {"get_Hints", -2}},
         1,
         true},
    };
    const std::string script = crash::open_level_script() + "dump\n" + crash::hint_press_script();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = play::temp_dir() / "settings.txt";
        std::ofstream(file, std::ios::binary) << c.content;
        play::RunOptions options;
        options.settings = file;
        const play::RunResult run = play::run_script(script, options);
        ASSERT_EQ(run.exit_code, 0) << run.error_output;
        EXPECT_TRUE(run.with("error").empty()) << run.error_output;
        EXPECT_EQ(count_of(run.error_output, "\n"), static_cast<std::size_t>(c.warnings)) << run.error_output;
        EXPECT_EQ(count_of(run.error_output, "is below 0; playing with 0 hints"), c.negative ? 1u : 0u)
            << run.error_output;
        EXPECT_TRUE(shows_hints(run, c.hints)) << "no hint count " << hint_label(c.hints) << " in level 1";

        const auto stored = platform::StoredSettings::parse(read_file(file));
        EXPECT_TRUE(stored.problems.empty()) << stored.problems.front();
        EXPECT_EQ(stored.values, c.after);
    }
}

// Opens the FIFO's other end if the game is still stuck on it after the time allowed, so a game
// that waits for a writer fails the test instead of hanging it.
class FifoWatchdog {
public:
    FifoWatchdog(fs::path fifo, std::chrono::seconds allowed)
        : m_thread([this, fifo = std::move(fifo), allowed] {
              std::unique_lock lock(m_mutex);
              if (m_done_cv.wait_for(lock, allowed, [this] { return m_done; })) return;
              std::error_code ec;
              if (!fs::is_fifo(fifo, ec)) return;
              const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);  // fails with no reader
              if (fd >= 0) {
                  m_fired = true;
                  ::close(fd);  // the reader sees the end of the file
              }
          }) {}
    ~FifoWatchdog() {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_done_cv.notify_one();
        m_thread.join();
    }
    bool fired() const { return m_fired; }

private:
    std::mutex m_mutex;
    std::condition_variable m_done_cv;
    bool m_done = false;
    std::atomic<bool> m_fired = false;
    std::thread m_thread;
};

constexpr std::chrono::seconds kFifoAllowed{20};

TEST(BadSettings, WhatTheGameMustNotReadOrReplaceGivesOneErrorAndStaysAsItWas) {
    struct Case {
        const char* name;
        std::function<fs::path(const fs::path& folder)> make;  // the settings path
        const char* error;                                     // in the one error line
        std::function<bool(const fs::path& settings)> as_it_was;
    };
    const std::string large_start = "isRunMoreThanOnce=true\nget_Hints=40\n";
    const Case cases[] = {
        {"FIFO",
         [](const fs::path& folder) {
             const fs::path at = folder / "settings.txt";
             ::mkfifo(at.c_str(), 0644);
             return at;
         },
         "is a FIFO, not a regular file",
         [](const fs::path& at) { return fs::is_fifo(fs::symlink_status(at)); }},
        {"directory",
         [](const fs::path& folder) {
             const fs::path at = folder / "settings.txt";
             fs::create_directory(at);
             return at;
         },
         "is a directory, not a regular file",
         [](const fs::path& at) { return fs::is_directory(at) && fs::is_empty(at); }},
        {"over the size limit",
         [&](const fs::path& folder) {
             const fs::path at = folder / "settings.txt";
             std::ofstream(at, std::ios::binary) << large_start;
             fs::resize_file(at, 2 * platform::StoredSettings::kMaxFileBytes);
             return at;
         },
         "is 2 MiB, more than the 1 MiB it may be",
         [&](const fs::path& at) {
             return fs::file_size(at) == 2 * platform::StoredSettings::kMaxFileBytes &&
                    read_file(at).starts_with(large_start);
         }},
        {"folder that is a file",
         [](const fs::path& folder) {
             std::ofstream(folder / "plain", std::ios::binary) << "not a folder";
             return folder / "plain" / "settings.txt";
         },
         "settings not saved",
         [](const fs::path& at) { return read_file(at.parent_path()) == "not a folder"; }},
    };
    // Every hint press saves, or tries to.
    const std::string script =
        crash::open_level_script() + crash::hint_press_script() + crash::hint_press_script() + "dump\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path settings = c.make(play::temp_dir());
        play::RunOptions options;
        options.settings = settings;
        play::RunResult run;
        bool stuck = false;
        {
            const FifoWatchdog watchdog(settings, kFifoAllowed);
            run = play::run_script(script, options);
            stuck = watchdog.fired();
        }
        EXPECT_FALSE(stuck) << "the game waited on the FIFO";
        ASSERT_EQ(run.exit_code, 0) << run.error_output;
        // One error, on standard error and in the trace (a file refused at start is traced as
        // soon as the trace is in place).
        EXPECT_EQ(count_of(run.error_output, "frostmere: error: "), 1u) << run.error_output;
        EXPECT_EQ(count_of(run.error_output, "\n"), 1u) << run.error_output;
        EXPECT_EQ(count_of(run.error_output, c.error), 1u) << run.error_output;
        const auto errors = run.with("error");
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0]["text"].get<std::string>().find(c.error), std::string::npos) << errors[0];
        // The game plays on with a first launch's stock in memory, spent as usual.
        EXPECT_TRUE(shows_hints(run, 3));
        EXPECT_TRUE(c.as_it_was(settings));
    }
}

}  // namespace
