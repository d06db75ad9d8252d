// The settings file as found on disk: any bytes. Besides not crashing, what parses must write
// back and read again to the same values, or a flush would change what the player had. The
// bytes are also read back as a file under a small size limit, so inputs land on both sides
// of it: a file within the limit reads whole, one over it is refused.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/services/regular_file_reader.h"
#include "platform/services/stored_settings.h"

namespace {

// Small, so that the fuzzer's inputs cross it; the store's own limit is 1 MiB.
constexpr std::size_t kFuzzSizeLimit = 256;

void check_bounded_read(std::string_view text) {
    static const int fd = ::memfd_create("settings.txt", MFD_CLOEXEC);
    if (fd < 0 || ::ftruncate(fd, 0) != 0) std::abort();
    if (::pwrite(fd, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size())) std::abort();
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    const auto read = platform::read_regular_file(path, kFuzzSizeLimit);
    using Outcome = platform::RegularFileRead::Outcome;
    if (text.size() > kFuzzSizeLimit) {
        if (read.outcome != Outcome::TooLarge || read.problem.empty()) std::abort();
    } else if (read.outcome != Outcome::Read || read.content != text) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = platform::StoredSettings::parse(text);
    const auto again = platform::StoredSettings::parse(platform::StoredSettings::serialise(parsed.values));
    if (!again.problems.empty() || again.values != parsed.values) std::abort();
    check_bounded_read(text);
    return 0;
}
