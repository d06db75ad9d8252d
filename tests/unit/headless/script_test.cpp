// The script reader: every command's form, and the first bad line named with its problem.
#include "platform/headless/script.h"

#include <gtest/gtest.h>

namespace platform::headless {
namespace {

// A parse error is recorded without stopping the test, and the caller gets an empty script. Tests
// that index the result must therefore ASSERT its size first.
Script parse_ok(std::string_view text) {
    auto parsed = parse_script(text);
    if (auto* error = std::get_if<ScriptError>(&parsed)) {
        ADD_FAILURE() << "line " << error->line << ": " << error->problem;
        return {};
    }
    return std::get<Script>(parsed);
}

TEST(Script, ReadsEveryCommand) {
    const Script script = parse_ok(
        "# launch\n"
        "\n"
        "wait 1.5\n"
        "frames 3\n"
        "tap 512 384.5\n"
        "down -1 2\n"
        "move 3 4\n"
        "up 5 6\n"
        "background\n"
        "foreground\n"
        "   dump   \n"
        "shot out/a.png\r\n");
    // Twelve input lines give ten commands, because the comment and the blank line add none. The
    // ASSERT also guards the indexing below.
    ASSERT_EQ(script.size(), 10u);
    EXPECT_EQ(script[0].kind, CommandKind::Wait);
    // 1.5 seconds at 60 frames a second is 90 frames.
    EXPECT_EQ(script[0].frames, 90);
    EXPECT_EQ(script[0].line, 3);
    EXPECT_EQ(script[1].kind, CommandKind::Frames);
    EXPECT_EQ(script[1].frames, 3);
    EXPECT_EQ(script[2].kind, CommandKind::Tap);
    EXPECT_DOUBLE_EQ(script[2].x, 512.0);
    EXPECT_DOUBLE_EQ(script[2].y, 384.5);
    EXPECT_EQ(script[3].kind, CommandKind::Down);
    EXPECT_DOUBLE_EQ(script[3].x, -1.0);
    EXPECT_EQ(script[4].kind, CommandKind::Move);
    EXPECT_EQ(script[5].kind, CommandKind::Up);
    EXPECT_EQ(script[6].kind, CommandKind::Background);
    EXPECT_EQ(script[7].kind, CommandKind::Foreground);
    EXPECT_EQ(script[8].kind, CommandKind::Dump);
    EXPECT_EQ(script[9].kind, CommandKind::Shot);
    // The input line ends in \r\n, so this also checks that the carriage return does not stay on
    // the file name.
    EXPECT_EQ(script[9].file, "out/a.png");
    EXPECT_EQ(script[9].line, 12);
}

TEST(Script, WaitRoundsToWholeFrames) {
    struct Case {
        const char* seconds;
        std::int64_t frames;
    };
    // The rounding point lies between 0.008 s (0.48 frames, down to 0) and 0.009 s (0.54 frames,
    // up to 1).
    const Case cases[] = {{"0", 0},  {"0.008", 0}, {"0.009", 1}, {"0.1", 6},
                          {"1", 60}, {"2.5", 150}, {"120", 7200}};
    for (const Case& c : cases) {
        const Script script = parse_ok(std::string("wait ") + c.seconds);
        ASSERT_EQ(script.size(), 1u);
        EXPECT_EQ(script[0].frames, c.frames) << c.seconds;
    }
}

TEST(Script, NamesTheFirstBadLine) {
    struct Case {
        const char* text;
        int line;
        const char* problem;
    };
    // The rows cover unknown names, wrong argument counts and unusable values. Names are
    // case-sensitive, and 1e300 is refused although it is a finite double. The last row has two
    // bad lines, 4 and 5, and expects the earlier one.
    const Case cases[] = {
        {"wait 1\ntapp 1 2\n", 2, "unknown command 'tapp'"},
        {"WAIT 1", 1, "unknown command 'WAIT'"},
        {"wait", 1, "'wait' takes the form 'wait SECONDS', got 0 arguments"},
        {"wait 1 2", 1, "'wait' takes the form 'wait SECONDS', got 2 arguments"},
        {"wait -1", 1, "wait: expected seconds"},
        {"wait 1s", 1, "wait: expected seconds"},
        {"wait nan", 1, "wait: expected seconds"},
        {"wait 1e300", 1, "wait: expected seconds"},
        {"frames 1.5", 1, "frames: expected a whole number"},
        {"frames -2", 1, "frames: expected a whole number"},
        {"tap 1", 1, "'tap' takes the form 'tap X Y', got 1 argument"},
        {"tap x 1", 1, "tap: x is not a number: 'x'"},
        {"up 1 inf", 1, "up: y is not a number: 'inf'"},
        {"dump now", 1, "'dump' takes no arguments, got 1 argument"},
        {"shot", 1, "'shot' takes the form 'shot FILE', got 0 arguments"},
        {"# fine\n\ndump\nbackground 1\ntapp\n", 4, "'background' takes no arguments"},
    };
    for (const Case& c : cases) {
        const auto parsed = parse_script(c.text);
        const auto* error = std::get_if<ScriptError>(&parsed);
        ASSERT_NE(error, nullptr) << c.text;
        EXPECT_EQ(error->line, c.line) << c.text;
        // rfind with position 0 can match only at the start, so a row may give just the opening of
        // the message.
        EXPECT_EQ(error->problem.rfind(c.problem, 0), 0u) << c.text << " -> " << error->problem;
    }
}

TEST(Script, QuotesBadTextEscapedAndCutShort) {
    struct Case {
        std::string text;
        std::string problem;
    };
    const std::string long_word(1'000'000, 'w');
    const Case cases[] = {
        {"\x1b]0;owned\x07 1 2", "unknown command '\\x1b]0;owned\\x07'"},
        {std::string("ta\0p 1 2", 7), "unknown command 'ta\\x00p'"},
        {long_word, "unknown command '" + std::string(40, 'w') + "...'"},
        {"tap " + long_word + " 2", "tap: x is not a number: '" + std::string(40, 'w') + "...'"},
        {"wait \x1b[2J", "wait: expected seconds from 0 to 1000000, got '\\x1b[2J'"},
        {"frames 1\xff", "frames: expected a whole number of frames from 0 to 60000000, got '1\\xff'"},
    };
    for (const Case& c : cases) {
        const auto parsed = parse_script(c.text);
        const auto* error = std::get_if<ScriptError>(&parsed);
        ASSERT_NE(error, nullptr) << c.problem;
        EXPECT_EQ(error->problem, c.problem);
    }
}

TEST(Script, CountsTheWordsOfAnOverlongLine) {
    std::string line = "dump";
    for (int i = 0; i < 100'000; ++i) line += " x";
    const auto parsed = parse_script(line);
    const auto* error = std::get_if<ScriptError>(&parsed);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->problem, "'dump' takes no arguments, got 100000 arguments");
}

TEST(Script, ReadingStopsWhereTheVisitorSays) {
    std::vector<int> lines;
    const auto error = read_script("wait 1\ndump\nframes 2\ntapp\n", [&lines](const Command& command) {
        lines.push_back(command.line);
        return command.kind != CommandKind::Dump;
    });
    EXPECT_FALSE(error) << "the bad line after the stop is not reached";
    EXPECT_EQ(lines, (std::vector<int>{1, 2}));
}

TEST(Script, EmptyScriptIsFine) {
    // The emptiness check alone would also pass after a parse error; the failure recorded in
    // parse_ok tells the two apart.
    EXPECT_TRUE(parse_ok("").empty());
    EXPECT_TRUE(parse_ok("\n# nothing\n   \n").empty());
}

}  // namespace
}  // namespace platform::headless
