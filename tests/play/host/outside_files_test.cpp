// The headless host against the files a user hands it: scripts that are not files or are too
// large, outputs that would overwrite an input, outputs that cannot be written. Each either
// stops before anything is written (status 2) or says what failed (status 1); nothing stored
// is lost.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

#include "tests/play/support/play_harness.h"

namespace {

using namespace std::chrono_literals;

constexpr auto kRunLimit = 60s;  // far beyond a run of a second of play; catches a hang
const std::string kStoredSettings = "isRunMoreThanOnce=true\nget_Hints=40\n";

std::string read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void write(const std::filesystem::path& file, const std::string& content) {
    std::ofstream(file, std::ios::binary) << content;
}

long lines_of(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

// One case: a folder with a settings file and whatever the case adds, and the arguments for it.
struct Fixture {
    std::filesystem::path folder;
    std::filesystem::path settings;
};

TEST(HostOutsideFiles, AScriptThatIsNoFileOrAnOutputOverAnInputStopsBeforeAnythingIsWritten) {
    struct Case {
        const char* name;
        std::function<std::vector<std::string>(const Fixture&)> arguments;
        std::string message;  // the one line on standard error holds this
    };
    const Case cases[] = {
        {"a folder as the script",
         [](const Fixture& f) {
             return std::vector<std::string>{"--script", f.folder.string()};
         },
         "' is a directory, not a regular file"},
        {"a FIFO as the script",
         [](const Fixture& f) {
             ::mkfifo((f.folder / "fifo").c_str(), 0600);
             return std::vector<std::string>{"--script", (f.folder / "fifo").string()};
         },
         "fifo' is a FIFO, not a regular file"},
        {"an endless device as the script",
         [](const Fixture&) {
             return std::vector<std::string>{"--script", "/dev/zero"};
         },
         "/dev/zero: cannot read the script: '/dev/zero' is a character device, not a regular file"},
        {"a script over 64 MiB",
         [](const Fixture& f) {
             write(f.folder / "huge.txt", "wait 1\n");
             std::filesystem::resize_file(f.folder / "huge.txt", 64u * 1024 * 1024 + 1);
             return std::vector<std::string>{"--script", (f.folder / "huge.txt").string()};
         },
         "huge.txt' is 64 MiB, more than the 64 MiB it may be"},
        {"the trace on the settings file",
         [](const Fixture& f) {
             return std::vector<std::string>{"--trace", f.settings.string()};
         },
         "--trace and --settings name the same file"},
        {"the trace on the settings file by another spelling",
         [](const Fixture& f) {
             std::filesystem::create_directory(f.folder / "sub");
             return std::vector<std::string>{"--trace", (f.folder / "sub" / ".." / "settings.txt").string()};
         },
         "--trace and --settings name the same file"},
        {"the trace on a link to the settings file",
         [](const Fixture& f) {
             std::filesystem::create_symlink(f.settings, f.folder / "link.txt");
             return std::vector<std::string>{"--trace", (f.folder / "link.txt").string()};
         },
         "--trace and --settings name the same file"},
        {"the trace on a hard link of the settings file",
         [](const Fixture& f) {
             std::filesystem::create_hard_link(f.settings, f.folder / "hard.txt");
             return std::vector<std::string>{"--trace", (f.folder / "hard.txt").string()};
         },
         "--trace and --settings name the same file"},
        {"the trace on the script",
         [](const Fixture& f) {
             write(f.folder / "mine.txt", "wait 1\n");
             const auto script = (f.folder / "mine.txt").string();
             return std::vector<std::string>{"--script", script, "--trace", script};
         },
         "--trace and --script name the same file"},
        {"the settings on the script",
         [](const Fixture& f) {
             write(f.folder / "mine.txt", "wait 1\n");
             const auto script = (f.folder / "mine.txt").string();
             return std::vector<std::string>{"--script", script, "--settings", script};
         },
         "--settings and --script name the same file"},
        {"a shot over the settings",
         [](const Fixture& f) {
             write(f.folder / "shots.txt",
                   "wait 1\nshot " + (f.folder / "sub" / ".." / "settings.txt").string() + "\n");
             std::filesystem::create_directory(f.folder / "sub");
             return std::vector<std::string>{"--script", (f.folder / "shots.txt").string()};
         },
         "/sub/../settings.txt' would overwrite the file given to --settings"},
        {"a shot over the trace",
         [](const Fixture& f) {
             write(f.folder / "shots.txt", "wait 1\nshot " + (f.folder / "trace.jsonl").string() + "\n");
             return std::vector<std::string>{"--script", (f.folder / "shots.txt").string(), "--trace",
                                             (f.folder / "trace.jsonl").string()};
         },
         "would overwrite the file given to --trace"},
        {"a bad line with terminal escapes",
         [](const Fixture& f) {
             write(f.folder / "escapes.txt", "wait 1\n\x1b]2;pwned\x07\x1b[2J 1 2\n");
             return std::vector<std::string>{"--script", (f.folder / "escapes.txt").string()};
         },
         "escapes.txt:2: unknown command '\\x1b]2;pwned\\x07\\x1b[2J'"},
    };
    for (const Case& c : cases) {
        Fixture fixture;
        fixture.folder = play::temp_dir();
        fixture.settings = fixture.folder / "settings.txt";
        write(fixture.settings, kStoredSettings);
        play::RunOptions options;
        options.settings = fixture.settings;
        options.extra_args = c.arguments(fixture);
        options.timeout = kRunLimit;

        const auto run = play::run_script("wait 1\n", options);
        EXPECT_FALSE(run.timed_out) << c.name;
        EXPECT_EQ(run.exit_code, 2) << c.name;
        EXPECT_TRUE(run.events.empty()) << c.name << ": nothing ran";
        EXPECT_NE(run.error_output.find(c.message), std::string::npos) << c.name << ": " << run.error_output;
        EXPECT_EQ(lines_of(run.error_output), 1) << c.name << ": " << run.error_output;
        EXPECT_EQ(run.error_output.find('\x1b'), std::string::npos) << c.name;
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(fixture.settings)))
            << c.name;
        EXPECT_EQ(read(fixture.settings), kStoredSettings) << c.name;
    }
}

TEST(HostOutsideFiles, AFailedWriteIsAnErrorAndStatusOne) {
    struct Case {
        const char* name;
        std::string script;
        std::vector<std::string> arguments;
        std::string message;  // on standard error, and in the trace's `error` when there is one
        bool traced;          // the trace itself can be written, so the run goes on to the dump
    };
    const auto fifo = play::temp_dir() / "shot.png";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const Case cases[] = {
        {"a shot onto a FIFO nobody reads",
         "wait 0.1\nshot " + fifo.string() + "\ndump\n",
         {},
         "shot '" + fifo.string() + "': cannot write the picture: No such device or address",
         true},
        {"a shot into a missing folder",
         "wait 0.1\nshot /no/such/folder/shot.png\ndump\n",
         {},
         "shot '/no/such/folder/shot.png': cannot write the picture: No such file or directory",
         true},
        {"a shot onto a full disk",
         "wait 0.1\nshot /dev/full\ndump\n",
         {},
         "shot '/dev/full': cannot write the picture: No space left on device",
         true},
        {"the trace onto a full disk",
         "wait 0.1\ndump\n",
         {"--trace", "/dev/full"},
         "/dev/full: cannot write the trace: No space left on device",
         false},
    };
    for (const Case& c : cases) {
        const auto settings = play::temp_dir() / "settings.txt";
        write(settings, kStoredSettings);
        play::RunOptions options;
        options.settings = settings;
        options.extra_args = c.arguments;
        options.timeout = kRunLimit;

        const auto run = play::run_script(c.script, options);
        EXPECT_EQ(run.exit_code, 1) << c.name << ": " << run.error_output;
        EXPECT_NE(run.error_output.find(c.message), std::string::npos) << c.name << ": " << run.error_output;
        EXPECT_EQ(lines_of(run.error_output), 1) << c.name << ": " << run.error_output;
        EXPECT_EQ(read(settings), kStoredSettings) << c.name;
        if (c.traced) {
            const auto errors = run.with("error");
            ASSERT_EQ(errors.size(), 1u) << c.name;
            EXPECT_EQ(errors[0]["text"], c.message) << c.name;
            EXPECT_TRUE(run.with("shot").empty()) << c.name;
            EXPECT_TRUE(run.dump().is_object()) << c.name << ": the run goes on after a failed shot";
        }
    }
}

}  // namespace
