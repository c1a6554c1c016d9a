/*
 * Converts colours between RGB and hue, saturation and value, with hue as a fraction of a full
 * turn; colours made from a hue get an alpha of 1.
 */
#include <algorithm>
#include <cmath>

#include "platform/color_picker.h"

namespace skid {

Hsv toHsv(Color c) {
    const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b}), span = hi - lo;
    Hsv out;
    out.v = hi;
    out.s = hi > 0.0f ? span / hi : 0.0f;
    if (span <= 0.0f) return out;
    float h = 0.0f;
    if (hi == c.r)
        h = (c.g - c.b) / span;
    else if (hi == c.g)
        h = 2.0f + (c.b - c.r) / span;
    else
        h = 4.0f + (c.r - c.g) / span;
    h /= 6.0f;
    // Reds leaning to blue come out below zero: (1, 0, 0.5) gives -0.083, wrapped to 0.917.
    out.h = h < 0.0f ? h + 1.0f : h;
    return out;
}

Color fromHsv(Hsv in) {
    const float h = (in.h - std::floor(in.h)) * 6.0f, s = std::clamp(in.s, 0.0f, 1.0f), v = std::clamp(in.v, 0.0f, 1.0f);
    // Rounding can turn a tiny negative hue into a full 6, which the remainder sends back to
    // sector 0.
    const int sector = static_cast<int>(h) % 6;
    const float f = h - std::floor(h);
    const float p = v * (1.0f - s), q = v * (1.0f - s * f), t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
        case 0: return {v, t, p, 1.0f};
        case 1: return {q, v, p, 1.0f};
        case 2: return {p, v, t, 1.0f};
        case 3: return {p, q, v, 1.0f};
        case 4: return {t, p, v, 1.0f};
        default: return {v, p, q, 1.0f};
    }
}

}  // namespace skid
