// The settings file format on its own: what parses, what is skipped, and that serialising
// reads back as the same store.
#include <gtest/gtest.h>

#include "platform/services/stored_settings.h"

namespace platform {
namespace {

using Values = std::map<std::string, StoredSettings::Value>;

// Covers both bool words and a number of either sign. The empty problem list shows that no line
// was skipped.
TEST(StoredSettingsParse, ReadsBoolsAndInts) {
    const auto parsed = StoredSettings::parse("isRunMoreThanOnce=true\nget_Hints=5\nmuted=false\nneg=-12\n");
    EXPECT_TRUE(parsed.problems.empty());
    EXPECT_EQ(parsed.values,
              (Values{{"isRunMoreThanOnce", true}, {"get_Hints", 5}, {"muted", false}, {"neg", -12}}));
}

TEST(StoredSettingsParse, ToleratesCrlfSpacesAndBlankLinesAndLastLineWithoutNewline) {
    // In order: a blank line ending in CRLF, spaces around key, value and line end, another blank
    // line, and a leading tab on a last line without newline.
    const auto parsed = StoredSettings::parse("\r\n  a = 1 \r\n\n\tb=true");
    EXPECT_TRUE(parsed.problems.empty());
    EXPECT_EQ(parsed.values, (Values{{"a", 1}, {"b", true}}));
}

// Files an editor saved: a byte-order mark before the first key, old CR line ends, a mix.
TEST(StoredSettingsParse, ReadsEveryLineEndAndSkipsByteOrderMarks) {
    struct Case {
        const char* name;
        std::string text;
        int bad_line;  // the line a problem names; 0: none
    };
    const Case cases[] = {
        {"byte-order mark", "\xEF\xBB\xBFget_Hints=40\nisRunMoreThanOnce=true\n", 0},
        {"byte-order mark and CRLF", "\xEF\xBB\xBFget_Hints=40\r\nisRunMoreThanOnce=true\r\n", 0},
        {"CR only", "get_Hints=40\risRunMoreThanOnce=true\r", 0},
        {"CR only, no last line end", "get_Hints=40\risRunMoreThanOnce=true", 0},
        {"LF, CR and CRLF mixed", "get_Hints=40\r\r\nbad\nisRunMoreThanOnce=true\r", 3},
        // Files joined together: a mark before any key, with spaces or another mark, is no part
        // of it (a key starting with one would lose it once written first in the file).
        {"marks inside", "get_Hints=40\n \xEF\xBB\xBF \xEF\xBB\xBFisRunMoreThanOnce=true\n", 0},
    };
    for (const Case& c : cases) {
        const auto parsed = StoredSettings::parse(c.text);
        EXPECT_EQ(parsed.values, (Values{{"get_Hints", 40}, {"isRunMoreThanOnce", true}})) << c.name;
        if (c.bad_line == 0) {
            EXPECT_TRUE(parsed.problems.empty()) << c.name << ": " << parsed.problems.front();
        } else {
            ASSERT_EQ(parsed.problems.size(), 1u) << c.name;
            EXPECT_EQ(parsed.problems[0].rfind("line " + std::to_string(c.bad_line) + ": ", 0), 0u)
                << c.name << ": " << parsed.problems[0];
        }
    }
}

TEST(StoredSettingsParse, SkipsBadLinesNamingEachOne) {
    // The second field is a fragment of the expected message, which tells a missing equals sign, a
    // missing key and an unusable value apart.
    struct Case {
        const char* line;
        const char* why;
    };
    // Matching is strict: upper case, a plus sign, hex and digits followed by letters are all
    // refused, not read in part.
    const Case cases[] = {
        {"no equals sign", "no '='"}, {"=5", "no key"},      {"k=", "neither"},   {"k=TRUE", "neither"},
        {"k=1.5", "neither"},         {"k=0x10", "neither"}, {"k=+3", "neither"}, {"k=12abc", "neither"},
        {"k=2147483648", "neither"},   // one past INT_MAX
        {"k=-2147483649", "neither"},  // one below INT_MIN
    };
    for (const Case& c : cases) {
        const auto parsed = StoredSettings::parse(std::string("good=1\n") + c.line + "\nafter=2\n");
        EXPECT_EQ(parsed.values, (Values{{"good", 1}, {"after", 2}})) << c.line;
        ASSERT_EQ(parsed.problems.size(), 1u) << c.line;
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // check.
        EXPECT_EQ(parsed.problems[0].rfind("line 2: ", 0), 0u) << parsed.problems[0];
        EXPECT_NE(parsed.problems[0].find(c.why), std::string::npos) << parsed.problems[0];
    }
}

TEST(StoredSettingsParse, KeepsIntRangeEndsAndLastValueOfARepeatedKey) {
    const auto parsed = StoredSettings::parse("max=2147483647\nmin=-2147483648\nk=1\nk=false\n");
    EXPECT_TRUE(parsed.problems.empty());
    // INT_MIN is written as a subtraction because 2147483648 does not fit an int. The later k
    // replaces both value and type, without a problem being noted.
    EXPECT_EQ(parsed.values, (Values{{"max", 2147483647}, {"min", -2147483647 - 1}, {"k", false}}));
}

TEST(StoredSettingsParse, SerialiseRoundTrips) {
    const Values values{{"isRunMoreThanOnce", true}, {"get_Hints", 0}, {"x", -7}, {"off", false}};
    const std::string text = StoredSettings::serialise(values);
    // Sorted by key. Zero is written as 0 and false as a word, so the type survives the way back.
    EXPECT_EQ(text, "get_Hints=0\nisRunMoreThanOnce=true\noff=false\nx=-7\n");
    const auto parsed = StoredSettings::parse(text);
    EXPECT_TRUE(parsed.problems.empty());
    EXPECT_EQ(parsed.values, values);
}

}  // namespace
}  // namespace platform
