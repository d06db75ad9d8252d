// The command line: both forms of the contract, and a one-line message for each bad argument.
#include "platform/cli/options.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

// Puts a program name in front, as a real command line has. The vector carries no null entry at
// the end, so the parser must go by the count alone.
std::variant<Options, OptionsError> parse(std::vector<const char*> args) {
    args.insert(args.begin(), "frostmere");
    return parse_options(static_cast<int>(args.size()), args.data());
}

TEST(Options, DefaultsForAWindow) {
    const auto parsed = parse({});
    ASSERT_TRUE(std::holds_alternative<Options>(parsed));
    const Options& o = std::get<Options>(parsed);
    EXPECT_FALSE(o.headless);
    EXPECT_EQ(o.size, (Size{1024, 768}));
    EXPECT_EQ(o.seed, 0u);
    // Both are empty optionals, which keeps "not given" apart from a path the user chose.
    EXPECT_FALSE(o.assets);
    EXPECT_FALSE(o.settings);
}

TEST(Options, ReadsTheHeadlessForm) {
    // Mixes the two spellings, a value as the next argument and a value after an equals sign. The
    // seed is the largest 64-bit unsigned number, which a signed or floating-point conversion
    // would not keep.
    const auto parsed = parse({"--headless", "--script", "s.txt", "--trace=t.jsonl", "--size", "800x600",
                               "--assets", "a", "--settings", "st.txt", "--seed", "18446744073709551615"});
    // The message is read only if the check fails, when the variant does hold an error.
    ASSERT_TRUE(std::holds_alternative<Options>(parsed)) << std::get<OptionsError>(parsed).message;
    const Options& o = std::get<Options>(parsed);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.trace, "t.jsonl");
    EXPECT_EQ(o.size, (Size{800, 600}));
    EXPECT_EQ(o.assets, std::filesystem::path("a"));
    EXPECT_EQ(o.settings, std::filesystem::path("st.txt"));
    EXPECT_EQ(o.seed, 18446744073709551615ull);
}

TEST(Options, HelpFullscreenAndVerbose) {
    EXPECT_TRUE(std::get<Options>(parse({"--help"})).help);
    // Help wins over the checks of the headless form, so `--headless --help` still helps.
    EXPECT_TRUE(std::get<Options>(parse({"--headless", "-h"})).help);
    EXPECT_TRUE(std::get<Options>(parse({"--fullscreen"})).fullscreen);
    EXPECT_TRUE(std::get<Options>(parse({"--verbose"})).verbose);
    EXPECT_FALSE(std::get<Options>(parse({})).verbose);
}

TEST(Options, BadArgumentsGiveOneLine) {
    struct Case {
        std::vector<const char*> args;
        const char* message;
    };
    const std::vector<Case> cases = {
        {{"--sise", "10x10"}, "unknown option '--sise'"},
        {{"extra"}, "unexpected argument 'extra'"},
        {{"--size"}, "--size needs a value"},
        {{"--size", "1024"}, "--size: expected WxH"},
        {{"--size", "0x768"}, "--size: expected WxH"},
        {{"--size", "-5x768"}, "--size: expected WxH"},
        {{"--size", "1024x768x2"}, "--size: expected WxH"},
        {{"--seed", "-1"}, "--seed: expected a whole number"},
        {{"--seed", "18446744073709551616"}, "--seed: expected a whole number"},
        {{"--seed", "12ab"}, "--seed: expected a whole number"},
        {{"--assets="}, "--assets needs a non-empty value"},
        {{"--headless"}, "--headless needs --script FILE"},
        {{"--script", "s.txt"}, "--script needs --headless"},
        {{"--trace", "t"}, "--trace needs --headless"},
        {{"--headless=yes", "--script", "s"}, "--headless takes no value"},
        {{"--verbose=1"}, "--verbose takes no value"},
    };
    for (const Case& c : cases) {
        const auto parsed = parse(c.args);
        const auto* error = std::get_if<OptionsError>(&parsed);
        ASSERT_NE(error, nullptr) << c.message;
        EXPECT_EQ(error->message.rfind(c.message, 0), 0u) << error->message;
        EXPECT_EQ(error->message.find('\n'), std::string::npos) << error->message;
    }
}

TEST(Options, AssetSearchTakesExplicitChoicesAsGiven) {
    Options options;
    options.assets = "/no/such/folder";
    // The folder does not exist, yet it is returned unchanged, so an explicit choice is not
    // swapped for another folder.
    EXPECT_EQ(find_asset_root(options, "frostmere"), std::filesystem::path("/no/such/folder"));

    ::setenv("FROSTMERE_ASSETS", "/from/env", 1);
    // The option wins even with the environment variable set, and the variable counts only when no
    // option is given. These checks do not leave the test when they fail, so the variable is still
    // cleared afterwards for the tests that follow.
    EXPECT_EQ(find_asset_root(options, "frostmere"), std::filesystem::path("/no/such/folder"));
    EXPECT_EQ(find_asset_root(Options{}, "frostmere"), std::filesystem::path("/from/env"));
    ::unsetenv("FROSTMERE_ASSETS");
}

}  // namespace
}  // namespace platform
