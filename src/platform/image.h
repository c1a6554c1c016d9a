// Images in memory, PNG encoding and decoding, and Base64 text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace skid {

/// 8-bit RGBA pixels, rows from the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

    bool empty() const { return width <= 0 || height <= 0; }
};

/// Bounds for decoding untrusted images.
struct ImageLimits {
    std::size_t maxBytes = 16u * 1024u * 1024u;  // encoded size
    int maxWidth = 4096;
    int maxHeight = 4096;
};

/// What a PNG file keeps of the pixels: all four channels, or colour only (24-bit, alpha dropped).
enum class PngChannels { Rgba, Rgb };

/// PNG bytes of `image`; empty for an empty or malformed image.
std::vector<std::uint8_t> encodePng(const Image& image, PngChannels channels = PngChannels::Rgba);
/// Decodes PNG bytes into RGBA; nullopt ("no image") for anything unreadable or over the limits.
std::optional<Image> decodePng(const std::vector<std::uint8_t>& png, const ImageLimits& limits = {});

/// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).
std::string base64Encode(const std::vector<std::uint8_t>& bytes);
/// Decodes standard Base64; nullopt for characters outside the alphabet, bad padding or
/// length, or output over `maxBytes`.
std::optional<std::vector<std::uint8_t>> base64Decode(std::string_view text,
                                                       std::size_t maxBytes = 16u * 1024u * 1024u);

}  // namespace skid
