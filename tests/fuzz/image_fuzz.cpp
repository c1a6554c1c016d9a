// PNG decoding and Base64 decoding of untrusted bytes: no crash, no over-limit image, and
// (under libFuzzer's allocation limit) no allocation beyond what the image's size allows.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/world.h"
#include "platform/image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Refusals are logged; a quiet world keeps a million of them off the terminal.
    static skid::World quiet;
    const std::vector<std::uint8_t> bytes(data, data + size);
    skid::ImageLimits limits;
    limits.maxWidth = 512;
    limits.maxHeight = 512;
    if (auto image = skid::decodePng(bytes, limits)) {
        if (image->width > limits.maxWidth || image->height > limits.maxHeight ||
            image->rgba.size() != static_cast<std::size_t>(image->width) * image->height * 4)
            __builtin_trap();
    }
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto decoded = skid::base64Decode(text, 1 << 20)) {
        // What decodes must encode back to the same text: the decoder accepts only canonical input.
        if (skid::base64Encode(*decoded) != text) __builtin_trap();
    }
    return 0;
}
