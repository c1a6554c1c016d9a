/*
 * Decodes PNG bytes into an Image with four bytes per pixel. readPngLayout first checks the
 * container and works out how large the pixel data must be, then the data is inflated once as a
 * trial, and only after that does stb_image decode the whole file afresh. Each refusal logs a
 * warning and returns nullopt.
 */
#include <stb_image.h>

#include <climits>
#include <memory>
#include <string>

#include "engine/image/png_layout.h"
#include "platform/debug.h"
#include "platform/image.h"

namespace skid {

std::optional<Image> decodePng(const std::vector<std::uint8_t>& png, const ImageLimits& limits) {
    PngLayout layout;
    std::string problem;
    if (!readPngLayout(png, limits, layout, problem)) {
        Debug::logWarning("png: refused an image: " + problem);
        return std::nullopt;
    }
    // The decoder grows its output for as long as the compressed data runs; unpacking once into a
    // buffer of the image's own size first means a small file cannot make it allocate gigabytes.
    if (layout.unpackedBytes > INT_MAX || layout.compressed.size() > INT_MAX) {
        Debug::logWarning("png: refused an image: its pixel data is too large");
        return std::nullopt;
    }
    {
        // The block frees this trial buffer before the real decode allocates its own.
        const std::unique_ptr<char[]> unpacked(new char[layout.unpackedBytes]);
        // Writes into the fixed buffer and returns a negative value if the data is damaged or does
        // not fit. The lengths are passed as int, which the INT_MAX test above makes lossless.
        const int got = stbi_zlib_decode_buffer(unpacked.get(), static_cast<int>(layout.unpackedBytes),
                                                reinterpret_cast<const char*>(layout.compressed.data()),
                                                static_cast<int>(layout.compressed.size()));
        if (got < 0) {
            Debug::logWarning("png: refused an image: its pixel data is damaged or unpacks to more than " +
                              std::to_string(layout.unpackedBytes) + " bytes");
            return std::nullopt;
        }
    }

    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 asks for RGBA whatever the file holds, which is what makes the width * height *
    // 4 copy below correct; channels only receives the file's own count.
    stbi_uc* pixels = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &width, &height, &channels, 4);
    if (pixels == nullptr || width != layout.width || height != layout.height) {
        const char* reason = pixels ? "its size changed" : stbi_failure_reason();
        // pixels may be null here, which is harmless to free.
        stbi_image_free(pixels);
        Debug::logWarning(std::string("png: cannot decode an image: ") + (reason ? reason : "unknown reason"));
        return std::nullopt;
    }
    Image image;
    image.width = width;
    image.height = height;
    image.rgba.assign(pixels,
                      pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
    stbi_image_free(pixels);
    return image;
}

}  // namespace skid
