/*
 * Walks the chunks of a PNG without inflating anything, and reports the picture's size, the exact
 * byte count its pixel data must unpack to, and the compressed data joined together. The header
 * has to come first and is checked against the limits before any size is computed from it. Chunks
 * of other types are stepped over. A false result comes with a reason in problem, and layout may
 * then be partly filled.
 */
#include "engine/image/png_layout.h"

#include <cstring>

namespace skid {
namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::size_t kChunkOverhead = 12;  // length, type and CRC
constexpr std::uint32_t kMaxChunkLength = 0x7fffffffu;

std::uint32_t bigEndian(const std::uint8_t* bytes) {
    // Each byte is widened to 32 unsigned bits before the shift; as a plain int, a first byte of
    // 0x80 or more would shift into the sign bit.
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 | std::uint32_t{bytes[2]} << 8 |
           std::uint32_t{bytes[3]};
}

/// Samples per pixel of a PNG colour type at a bit depth; 0 for a pairing PNG does not allow.
int channelsOf(int colorType, int bitDepth) {
    const bool byteDepth = bitDepth == 8 || bitDepth == 16;
    switch (colorType) {
        case 0: return (bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || byteDepth) ? 1 : 0;
        case 2: return byteDepth ? 3 : 0;
        // A palette image stores one index per pixel, of at most 8 bits.
        case 3: return (bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8) ? 1 : 0;
        case 4: return byteDepth ? 2 : 0;
        case 6: return byteDepth ? 4 : 0;
        default: return 0;
    }
}

/// Rows of `height` lines of `width` pixels, each with its filter byte.
std::size_t passBytes(std::size_t width, std::size_t height, std::size_t bitsPerPixel) {
    // A pass without pixels has no rows at all, so it must not be charged for filter bytes.
    if (width == 0 || height == 0) return 0;
    // Rows are padded to whole bytes: 10 pixels of 1 bit take (10 + 7) / 8 = 2 bytes, 3 with the
    // filter byte.
    return height * (1 + (width * bitsPerPixel + 7) / 8);
}

std::size_t unpackedSize(std::size_t width, std::size_t height, std::size_t bitsPerPixel, bool interlaced) {
    if (!interlaced) return passBytes(width, height, bitsPerPixel);
    // The seven passes of Adam7: first column and row, then the column and row steps.
    constexpr int kPasses[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                   {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    std::size_t total = 0;
    // Each pass is stored as a small picture with its own filter bytes and row padding, so the
    // sizes are summed pass by pass.
    for (const auto& pass : kPasses) {
        const auto span = [](std::size_t size, std::size_t first, std::size_t step) {
            // Counts the positions first, first + step and so on below size, rounding up: size 5,
            // first 0 and step 4 give 2, for columns 0 and 4. The comparison keeps the unsigned
            // subtraction from wrapping.
            return size > first ? (size - first + step - 1) / step : 0;
        };
        total += passBytes(span(width, pass[0], pass[2]), span(height, pass[1], pass[3]), bitsPerPixel);
    }
    return total;
}

}  // namespace

bool readPngLayout(const std::vector<std::uint8_t>& png, const ImageLimits& limits, PngLayout& layout,
                   std::string& problem) {
    if (png.size() > limits.maxBytes) {
        problem = "the file of " + std::to_string(png.size()) + " bytes is over the limit of " +
                  std::to_string(limits.maxBytes);
        return false;
    }
    if (png.size() < sizeof kPngSignature || std::memcmp(png.data(), kPngSignature, sizeof kPngSignature) != 0) {
        problem = "no PNG signature";
        return false;
    }
    // Cleared here because the IDAT branch appends to compressed.
    layout = {};
    std::size_t at = sizeof kPngSignature;
    bool sawHeader = false;
    while (true) {
        // Cannot wrap: at moves on only after the chunk was found to fit in the file.
        const std::size_t left = png.size() - at;
        // Eight bytes cover the length and type, the least needed to name the chunk in a message.
        if (left < 8) {
            problem = "the file ends before its IEND chunk";
            return false;
        }
        const std::uint32_t length = bigEndian(&png[at]);
        const std::string type(reinterpret_cast<const char*>(&png[at + 4]), 4);
        const std::size_t available = left >= kChunkOverhead ? left - kChunkOverhead : 0;
        if (length > kMaxChunkLength || length > available) {
            problem = "chunk " + type + " declares " + std::to_string(length) + " bytes but " +
                      std::to_string(available) + " are left";
            return false;
        }
        // Catches what the test above lets through: with 8 to 11 bytes left available is 0, and a
        // chunk of length 0 passes although its CRC is cut short.
        if (left < kChunkOverhead) {
            problem = "the file ends inside chunk " + type;
            return false;
        }
        const std::uint8_t* data = &png[at + 8];
        // Moves past the whole chunk while data keeps pointing into it. After the signature, IHDR
        // takes at from 8 to 8 + 12 + 13 = 33.
        at += kChunkOverhead + length;
        if (!sawHeader) {
            // The exact length also guarantees that data[8] to data[12] below belong to this
            // chunk.
            if (type != "IHDR" || length != 13) {
                problem = "the first chunk is not a 13-byte IHDR";
                return false;
            }
            const std::uint32_t width = bigEndian(data);
            const std::uint32_t height = bigEndian(data + 4);
            if (width == 0 || height == 0 || width > static_cast<std::uint32_t>(limits.maxWidth) ||
                height > static_cast<std::uint32_t>(limits.maxHeight)) {
                problem = "its size of " + std::to_string(width) + " x " + std::to_string(height) +
                          " is empty or over the limit of " + std::to_string(limits.maxWidth) + " x " +
                          std::to_string(limits.maxHeight);
                return false;
            }
            const int channels = channelsOf(data[9], data[8]);
            if (channels == 0 || data[10] != 0 || data[11] != 0 || data[12] > 1) {
                problem = "unknown pixel format (depth " + std::to_string(data[8]) + ", colour type " +
                          std::to_string(data[9]) + ")";
                return false;
            }
            // Lossless, since both values were just found to be within limits that are themselves
            // int.
            layout.width = static_cast<int>(width);
            layout.height = static_cast<int>(height);
            // Channels times depth is the number of bits per pixel. A plain 2 x 2 RGBA picture of
            // depth 8 has 32, giving 2 * (1 + 8) = 18 bytes.
            layout.unpackedBytes = unpackedSize(width, height, static_cast<std::size_t>(channels) * data[8], data[12] == 1);
            sawHeader = true;
        } else if (type == "IDAT") {
            // One zlib stream may be split over several IDAT chunks, so the pieces are joined in
            // file order.
            layout.compressed.insert(layout.compressed.end(), data, data + length);
        } else if (type == "IEND") {
            // The only way out of the loop without an error. An IEND in first place was already
            // refused, so the header fields are set from here on.
            break;
        }
    }
    if (layout.compressed.empty()) {
        problem = "no pixel data";
        return false;
    }
    return true;
}

}  // namespace skid
