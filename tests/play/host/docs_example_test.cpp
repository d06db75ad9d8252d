// The examples of docs/headless.md are what the program does: the example script gives the
// trace printed under it, byte for byte, and the example node is in the dump it names.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/play/support/play_harness.h"

namespace {

std::string read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// The fenced block that follows the comment `<!-- NAME...` in the page, without its fences.
std::string block_after(const std::string& page, const std::string& name) {
    const auto marker = page.find("<!-- " + name);
    if (marker == std::string::npos) return {};
    const auto open = page.find("```", marker);
    const auto first_line = page.find('\n', open);
    const auto close = page.find("\n```", first_line);
    if (open == std::string::npos || first_line == std::string::npos || close == std::string::npos) return {};
    return page.substr(first_line + 1, close - first_line);
}

const std::string kPage = read(FROSTMERE_HEADLESS_DOC);

TEST(HeadlessDoc, TheExampleScriptGivesTheTracePrintedUnderIt) {
    const std::string script = block_after(kPage, "example-script");
    const std::string trace = block_after(kPage, "example-trace");
    ASSERT_FALSE(script.empty());
    ASSERT_FALSE(trace.empty());

    play::RunOptions options;
    options.working_dir = play::temp_dir();
    const auto run = play::run_script(script, options);
    EXPECT_EQ(run.exit_code, 0) << run.error_output;
    EXPECT_EQ(run.error_output, "");
    EXPECT_EQ(run.trace, trace);
    EXPECT_EQ(read(*options.working_dir / "selection.png").substr(1, 3), "PNG")
        << "the shot lands in the working folder";
}

TEST(HeadlessDoc, TheExampleNodeIsInTheDumpOfTheFirstFrame) {
    const std::string node = block_after(kPage, "example-node");
    ASSERT_FALSE(node.empty());
    const auto run = play::run_script("frames 1\ndump\n");
    ASSERT_EQ(run.exit_code, 0) << run.error_output;
    const auto label = play::find_node(run.dump(), {{"kind", "label"}});
    ASSERT_TRUE(label);
    EXPECT_EQ(*label, play::Json::parse(node));
}

}  // namespace
