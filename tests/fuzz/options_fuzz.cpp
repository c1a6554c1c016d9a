// Command-line arguments: any bytes split at NULs parse to options or to a clear error.
#include <cstdint>
#include <string>
#include <vector>

#include "app/options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back().push_back(static_cast<char>(data[i]));
    }
    const auto result = skid::app::parseOptions(args);
    if (result.error.empty() && (result.options.frames < 1 || result.options.scene < 0 || result.options.scene > 8))
        __builtin_trap();
    return 0;
}
