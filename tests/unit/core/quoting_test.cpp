// Quoting outside text in messages: printable text as is, everything else escaped, long text cut.
#include "platform/core/quoting.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Quoting, EscapesWhatWouldGarbleATerminalAndCutsLongText) {
    struct Case {
        std::string text;
        std::size_t limit;
        std::string expected;
    };
    const Case cases[] = {
        {"tapp", kQuoteLimit, "'tapp'"},
        {"", kQuoteLimit, "''"},
        {"\x1b[31mred", kQuoteLimit, "'\\x1b[31mred'"},
        {std::string("a\0b", 3), kQuoteLimit, "'a\\x00b'"},
        {"caf\xc3\xa9\x7f", kQuoteLimit, "'caf\\xc3\\xa9\\x7f'"},
        {std::string(kQuoteLimit, 'w'), kQuoteLimit, "'" + std::string(kQuoteLimit, 'w') + "'"},
        {std::string(100'000, 'w'), kQuoteLimit, "'" + std::string(kQuoteLimit, 'w') + "...'"},
        {"abcdef", 3, "'abc...'"},
    };
    for (const Case& c : cases) EXPECT_EQ(quoted(c.text, c.limit), c.expected) << c.expected;
}

}  // namespace
}  // namespace platform
