// Damaged settings files: the game starts, names each line it skipped once (the first five, then
// a count), plays with the values it could read, and keeps them when it next writes the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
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

// Bytes of every value but newline and '=', so they stay one line that cannot parse.
std::string binary_junk(std::size_t size) {
    std::mt19937 random(7);
    std::string junk;
    while (junk.size() < size) {
        const char byte = static_cast<char>(random() & 0xff);
        if (byte != '\n' && byte != '=') junk += byte;
    }
    return junk;
}

std::string huge_junk(int lines) {
    std::string junk;
    for (int i = 0; i < lines; ++i) junk += "this line has no equals sign at all\n";
    return junk + std::string(1 << 20, 'x') + "\n";  // and one line of a megabyte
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
         "isRunMoreThanOnce=true\n" + huge_junk(200000) + "get_Hints=8\n",
         8,
         {2, 3, 4, 5, 6},
         "199996 more lines skipped",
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

}  // namespace
