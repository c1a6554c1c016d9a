// PNG writing: every row Paeth-filtered, the whole picture deflated by zlib into one IDAT chunk.
#include <zlib.h>

#include <array>
#include <cstdlib>
#include <limits>

#include "platform/image.h"

namespace skid {
namespace {

constexpr std::uint8_t kPaethFilter = 4;
// Level 3 packs a painted skin within a few percent of level 6 in about two thirds of the time.
constexpr int kDeflateLevel = 3;
constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// PNG stores integers with the highest byte first: 0x01020304 is written as 01 02 03 04.
void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void putChunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::uint8_t* data, std::size_t size) {
    put32(out, static_cast<std::uint32_t>(size));
    // Taken after the length field, because the CRC covers the type and the data but not the
    // length. That is also why it runs over size + 4 bytes.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    // IEND passes a null pointer with size 0, so nothing may be read from data then.
    if (size > 0) out.insert(out.end(), data, data + size);
    const auto crc = crc32(0L, out.data() + start, static_cast<uInt>(size + 4));
    put32(out, static_cast<std::uint32_t>(crc));
}

// Predicts a byte from whichever neighbour lies closest to left + up - upLeft. For 10, 20 and 12
// that sum is 18, the distances are 8, 2 and 6, and up wins. Ties go to left, then up; a decoder
// repeats the same choice, so the order must not change.
std::uint8_t paeth(int left, int up, int upLeft) {
    const int p = left + up - upLeft;
    const int toLeft = std::abs(p - left), toUp = std::abs(p - up), toUpLeft = std::abs(p - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft) return static_cast<std::uint8_t>(left);
    return static_cast<std::uint8_t>(toUp <= toUpLeft ? up : upLeft);
}

/// The rows with their filter bytes, as the IDAT data holds them before deflating.
std::vector<std::uint8_t> filteredRows(const Image& image, int components) {
    const std::size_t stride = static_cast<std::size_t>(image.width) * components;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(image.height) * (stride + 1));
    // Starts as zeros, since the format treats the row above the first one as zero.
    std::vector<std::uint8_t> above(stride, 0), row(stride);
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* source = &image.rgba[static_cast<std::size_t>(y) * image.width * 4];
        // The source always has four bytes per pixel; with three components the alpha byte is
        // skipped.
        for (int x = 0; x < image.width; ++x)
            for (int c = 0; c < components; ++c) row[static_cast<std::size_t>(x) * components + c] = source[x * 4 + c];
        std::uint8_t* filtered = &out[static_cast<std::size_t>(y) * (stride + 1)];
        filtered[0] = kPaethFilter;
        for (std::size_t i = 0; i < stride; ++i) {
            // The left neighbour is the same channel one pixel back, so it lies components bytes
            // away, and the first pixel has none.
            const bool first = i < static_cast<std::size_t>(components);
            const int left = first ? 0 : row[i - components], upLeft = first ? 0 : above[i - components];
            // The prediction uses the unfiltered bytes, as a decoder has those at this point. The
            // difference wraps modulo 256: 5 minus a predicted 10 is stored as 251, and adding 10
            // back gives 5.
            filtered[1 + i] = static_cast<std::uint8_t>(row[i] - paeth(left, above[i], upLeft));
        }
        // The raw row becomes the one above; the old buffer is fully overwritten in the next
        // round.
        above.swap(row);
    }
    return out;
}

}  // namespace

// An empty result means failure: an empty image, a pixel buffer that does not match the size, or
// data zlib could not pack.
std::vector<std::uint8_t> encodePng(const Image& image, PngChannels channels) {
    if (image.empty()) return {};
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4u;
    if (image.rgba.size() / rowBytes != static_cast<std::size_t>(image.height) || image.rgba.size() % rowBytes != 0)
        return {};
    const int components = channels == PngChannels::Rgb ? 3 : 4;
    const std::vector<std::uint8_t> rows = filteredRows(image, components);
    // compressBound returns somewhat more than its argument, so this margin keeps it from
    // overflowing where uLong has 32 bits.
    if (rows.size() > std::numeric_limits<uLong>::max() / 2) return {};
    // Goes into compress2 as the buffer's capacity and comes out as the length used. packed is not
    // shrunk, so IDAT must be written with packedSize, not packed.size().
    uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()), kDeflateLevel) != Z_OK ||
        packedSize > std::numeric_limits<std::int32_t>::max())
        return {};

    std::vector<std::uint8_t> png(kSignature.begin(), kSignature.end());
    std::vector<std::uint8_t> header;
    put32(header, static_cast<std::uint32_t>(image.width));
    put32(header, static_cast<std::uint32_t>(image.height));
    // 8 bits a channel, colour (2) or colour with alpha (6), deflate, adaptive filters, no interlace.
    header.insert(header.end(), {8, static_cast<std::uint8_t>(components == 3 ? 2 : 6), 0, 0, 0});
    putChunk(png, "IHDR", header.data(), header.size());
    putChunk(png, "IDAT", packed.data(), packedSize);
    putChunk(png, "IEND", nullptr, 0);
    return png;
}

}  // namespace skid
