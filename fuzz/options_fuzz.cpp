// The command line: the input is split at NUL bytes into arguments after the program name.
// Whatever is given, the parser returns options or a message.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <variant>
#include <vector>

#include "platform/cli/options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> words{"frostmere"};
    std::string word;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            words.push_back(word);
            word.clear();
        } else {
            word += static_cast<char>(data[i]);
        }
    }
    words.push_back(word);
    std::vector<const char*> argv;
    for (const std::string& w : words) argv.push_back(w.c_str());
    argv.push_back(nullptr);

    const auto parsed = platform::parse_options(static_cast<int>(words.size()), argv.data());
    if (const auto* error = std::get_if<platform::OptionsError>(&parsed)) {
        if (error->message.empty()) std::abort();
    } else {
        const auto& options = std::get<platform::Options>(parsed);
        if (!(options.size.width > 0 && options.size.height > 0)) std::abort();
    }
    return 0;
}
