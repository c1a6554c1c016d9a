// Reading a screenshot and counting the pixels of a colour in a box of the 1280x720 reference
// layout, for the checks of windowed runs.
#pragma once

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "platform/image.h"

namespace skid::shots {

inline std::optional<Image> load(const char* path) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return decodePng(bytes);
}

/// A box in reference units, from the top left.
struct Box {
    const char* what;
    float x, y, width, height;
};

/// Pixels in `box` for which `pick(r, g, b)` holds; the box scales with the picture's width.
template <class Pick>
int count(const Image& image, const Box& box, Pick pick) {
    const float s = static_cast<float>(image.width) / 1280.0f;
    int n = 0;
    for (int y = static_cast<int>(box.y * s); y < static_cast<int>((box.y + box.height) * s); ++y)
        for (int x = static_cast<int>(box.x * s); x < static_cast<int>((box.x + box.width) * s); ++x) {
            if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
            const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
            n += pick(p[0], p[1], p[2]) ? 1 : 0;
        }
    return n;
}

/// A box, the colour test its pixels take and how many of them must pass it.
struct Expect {
    Box area;
    bool (*pick)(int r, int g, int b);
    int least;
};

/// 0 when every box of `shot` has its pixels; else 1, after telling stderr which falls short.
inline int expectAll(const Image& image, const char* tool, const char* shot, const std::vector<Expect>& boxes) {
    for (const Expect& box : boxes) {
        const int n = count(image, box.area, box.pick);
        if (n < box.least) {
            std::fprintf(stderr, "%s: %s: %s has %d matching pixels, %d wanted\n", tool, shot, box.area.what, n, box.least);
            return 1;
        }
    }
    return 0;
}

}  // namespace skid::shots
