// A headless script: any bytes. A script that is accepted must hold only commands the host can
// run: frame counts in range, finite coordinates, and line numbers that rise. A refused one
// gets a problem that is one short line of printable text, whatever bytes the line held.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "platform/headless/script.h"

namespace {

// The longest fixed wording (about 70 characters) and one quoted word: 40 bytes, each escaped
// to at most four characters.
constexpr std::size_t kLongestProblem = 256;

void require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace platform::headless;
    const auto parsed = parse_script(std::string_view(reinterpret_cast<const char*>(data), size));
    if (const auto* error = std::get_if<ScriptError>(&parsed)) {
        require(error->line >= 1 && !error->problem.empty());
        require(error->problem.size() <= kLongestProblem);
        for (const char c : error->problem) require(c >= 0x20 && c < 0x7f);
        return 0;
    }
    constexpr auto kMaxFrames = static_cast<std::int64_t>(kMaxWaitSeconds * kFramesPerSecond);
    int last_line = 0;
    for (const Command& command : std::get<Script>(parsed)) {
        require(command.line > last_line);
        last_line = command.line;
        require(command.frames >= 0 && command.frames <= kMaxFrames);
        require(std::isfinite(command.x) && std::isfinite(command.y));
        require(command.kind != CommandKind::Shot || !command.file.empty());
    }
    return 0;
}
