// The chunk layout of a PNG file, read before any decoder is handed the bytes: a decoder that
// trusts the lengths in a file allocates what the file claims, not what it holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/image.h"

namespace skid {

struct PngLayout {
    int width = 0;
    int height = 0;
    /// Bytes the filtered scanlines of every pass take once unpacked: all the pixel data can be.
    std::size_t unpackedBytes = 0;
    /// The IDAT chunks' data, joined: the compressed pixel data.
    std::vector<std::uint8_t> compressed;
};

/// Walks the chunks of `png` from the signature to IEND. Refuses (with the reason in `problem`)
/// a chunk longer than the bytes left, a missing or malformed header, dimensions over `limits`,
/// an unknown pixel format, and a file without pixel data or without its end.
bool readPngLayout(const std::vector<std::uint8_t>& png, const ImageLimits& limits, PngLayout& layout,
                   std::string& problem);

}  // namespace skid
