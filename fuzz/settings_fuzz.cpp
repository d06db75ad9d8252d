// The settings file as found on disk: any bytes. Besides not crashing, what parses must write
// back and read again to the same values, or a flush would change what the player had.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/services/stored_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = platform::StoredSettings::parse(text);
    const auto again = platform::StoredSettings::parse(platform::StoredSettings::serialise(parsed.values));
    if (!again.problems.empty() || again.values != parsed.values) std::abort();
    return 0;
}
