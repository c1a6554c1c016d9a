#include "engine/render/canvas_raster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace skid::render {

namespace {

// Rounds like the GPU writing an 8-bit target; lround is far slower and gives the same bytes here.
std::uint8_t toByte(float channel) { return static_cast<std::uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Corners snapped to 1/256 of a pixel: edge values are then exact integers, the same whichever
// part of the image is being drawn.
constexpr double kSubpixel = 256.0;
// Corners farther out than this many pixels are not drawn (their products would overflow).
constexpr double kMaxPixels = 1 << 20;

struct FixedPoint {
    std::int64_t x = 0, y = 0;
};

FixedPoint snap(const RasterVertex& v) {
    return {static_cast<std::int64_t>(std::llround(v.x * kSubpixel)), static_cast<std::int64_t>(std::llround(v.y * kSubpixel))};
}

// Twice the signed area of (a, b, p) in 1/65536 pixel units: positive when p lies left of a->b.
std::int64_t edge(FixedPoint a, FixedPoint b, std::int64_t px, std::int64_t py) {
    return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
}

// A pixel centre exactly on an edge belongs to one of the two triangles sharing it: the one
// that runs the edge upwards (or leftwards when it is level).
bool ownsEdge(FixedPoint a, FixedPoint b) { return b.y > a.y || (b.y == a.y && b.x < a.x); }

// Narrows the pixels [first, end) of a row to those where value + step * i >= 0.
void narrowSpan(std::int64_t value, std::int64_t step, std::int64_t& first, std::int64_t& end) {
    if (step == 0) {
        if (value < 0) end = first;
    } else if (step > 0) {
        if (value < 0) first = std::max(first, (-value + step - 1) / step);
    } else if (value < 0) {
        end = first;
    } else {
        end = std::min(end, value / -step + 1);
    }
}

// A texture coordinate across a triangle, in texels from the first texel's centre: an affine
// function of the pixel centre, worked out from that centre alone.
struct TexelPlane {
    double perX = 0, perY = 0, at0 = 0;

    // The plane through three snapped corners taking the values t0, t1, t2, scaled by `texels`.
    TexelPlane(FixedPoint a, FixedPoint b, FixedPoint c, double t0, double t1, double t2, int texels) {
        const double ax = a.x / kSubpixel, ay = a.y / kSubpixel, bx = b.x / kSubpixel, by = b.y / kSubpixel;
        const double cx = c.x / kSubpixel, cy = c.y / kSubpixel;
        const double det = (bx - ax) * (cy - ay) - (cx - ax) * (by - ay);
        perX = ((t1 - t0) * (cy - ay) - (t2 - t0) * (by - ay)) / det * texels;
        perY = ((t2 - t0) * (bx - ax) - (t1 - t0) * (cx - ax)) / det * texels;
        at0 = t0 * texels - perX * ax - perY * ay - 0.5;
    }
    double row(int y) const { return perY * (y + 0.5) + at0; }
    double at(double row, std::int64_t x) const { return perX * (static_cast<double>(x) + 0.5) + row; }
};

// Bilinear texel at (fx, fy) texels from the first texel's centre, clamped at the edges, with
// weights in 1/256: a pixel centre on a texel centre reads that texel exactly.
inline void sample(const Image& image, double fx, double fy, std::uint8_t out[4]) {
    // Held just outside the texture, where the edge texel is read anyway; then a cast floors.
    fx = std::clamp(fx, -1.0, static_cast<double>(image.width));
    fy = std::clamp(fy, -1.0, static_cast<double>(image.height));
    const int xi = static_cast<int>(fx + 1.0) - 1, yi = static_cast<int>(fy + 1.0) - 1;
    const int wx = static_cast<int>((fx - xi) * 256.0 + 0.5), wy = static_cast<int>((fy - yi) * 256.0 + 0.5);
    const int x0 = std::clamp(xi, 0, image.width - 1), x1 = std::clamp(xi + 1, 0, image.width - 1);
    const int y0 = std::clamp(yi, 0, image.height - 1), y1 = std::clamp(yi + 1, 0, image.height - 1);
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    const std::uint8_t* bottom = &image.rgba[static_cast<std::size_t>(image.height - 1 - y0) * rowBytes];
    const std::uint8_t* top = &image.rgba[static_cast<std::size_t>(image.height - 1 - y1) * rowBytes];
    const std::size_t i0 = static_cast<std::size_t>(x0) * 4, i1 = static_cast<std::size_t>(x1) * 4;
    if (wx == 0 && wy == 0) {
        std::copy_n(&bottom[i0], 4, out);  // on a texel centre, as a skin the canvas's size is read
        return;
    }
    for (std::size_t k = 0; k < 4; ++k) {
        const int b = bottom[i0 + k] * (256 - wx) + bottom[i1 + k] * wx;
        const int t = top[i0 + k] * (256 - wx) + top[i1 + k] * wx;
        out[k] = static_cast<std::uint8_t>((b * (256 - wy) + t * wy + 32768) >> 16);
    }
}

// Source over destination in 8-bit channels, as an 8-bit GPU target blends.
inline void blend(std::uint8_t* p, const std::uint8_t source[4]) {
    const int a = source[3];
    if (a == 255) {
        std::copy_n(source, 4, p);
        return;
    }
    if (a == 0) return;
    const int keep = 255 - a;
    for (int k = 0; k < 3; ++k) p[k] = static_cast<std::uint8_t>((source[k] * a + p[k] * keep + 127) / 255);
    p[3] = static_cast<std::uint8_t>(a + (p[3] * keep + 127) / 255);
}

}  // namespace

PixelRect PixelRect::intersect(const PixelRect& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

PixelRect PixelRect::unite(const PixelRect& o) const {
    if (o.empty()) return *this;
    if (empty()) return o;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

PixelRect triangleBounds(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c, const PixelRect& clip) {
    const float minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
    const float minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
    if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minY) || !std::isfinite(maxY)) return {};
    // Pixel x holds its centre x + 0.5; a pixel more each side keeps rounding out of the question.
    const auto lo = [](float v) { return static_cast<int>(std::clamp(std::floor(v) - 1.0f, -1.0e9f, 1.0e9f)); };
    const auto hi = [](float v) { return static_cast<int>(std::clamp(std::ceil(v) + 1.0f, -1.0e9f, 1.0e9f)); };
    return PixelRect{lo(minX), lo(minY), hi(maxX), hi(maxY)}.intersect(clip);
}

void fillTriangle(Image& target, const RasterVertex& a0, const RasterVertex& b0, const RasterVertex& c0,
                  const Image* texture, Color tint, const PixelRect& clip) {
    for (const RasterVertex* v : {&a0, &b0, &c0})
        if (!(std::fabs(v->x) < kMaxPixels && std::fabs(v->y) < kMaxPixels)) return;
    const PixelRect box = triangleBounds(a0, b0, c0, clip.intersect({0, 0, target.width, target.height}));
    if (box.empty()) return;
    const FixedPoint fa = snap(a0), fb0 = snap(b0), fc0 = snap(c0);
    const std::int64_t area = edge(fa, fb0, fc0.x, fc0.y);
    if (area == 0) return;
    // Counter-clockwise (y up), so inside is where all three edge values are positive.
    const bool flip = area < 0;
    const FixedPoint fb = flip ? fc0 : fb0, fc = flip ? fb0 : fc0;
    const RasterVertex& b = flip ? c0 : b0;
    const RasterVertex& c = flip ? b0 : c0;
    // An edge a pixel centre lies on counts only for the triangle that owns it.
    const std::int64_t bias0 = ownsEdge(fb, fc) ? 0 : 1, bias1 = ownsEdge(fc, fa) ? 0 : 1, bias2 = ownsEdge(fa, fb) ? 0 : 1;
    const std::int64_t step0 = -(fc.y - fb.y) * static_cast<std::int64_t>(kSubpixel);
    const std::int64_t step1 = -(fa.y - fc.y) * static_cast<std::int64_t>(kSubpixel);
    const std::int64_t step2 = -(fb.y - fa.y) * static_cast<std::int64_t>(kSubpixel);
    const bool textured = texture && !texture->empty();
    const int texW = textured ? texture->width : 0, texH = textured ? texture->height : 0;
    const TexelPlane planeX(fa, fb, fc, a0.uv.x, b.uv.x, c.uv.x, texW), planeY(fa, fb, fc, a0.uv.y, b.uv.y, c.uv.y, texH);
    const std::uint8_t tint4[4] = {toByte(tint.r), toByte(tint.g), toByte(tint.b), toByte(tint.a)};
    const bool white = tint4[0] == 255 && tint4[1] == 255 && tint4[2] == 255 && tint4[3] == 255;
    for (int y = box.y0; y < box.y1; ++y) {
        const std::int64_t py = static_cast<std::int64_t>(y) * 256 + 128, px0 = static_cast<std::int64_t>(box.x0) * 256 + 128;
        const std::int64_t r0 = edge(fb, fc, px0, py), r1 = edge(fc, fa, px0, py), r2 = edge(fa, fb, px0, py);
        // The run of the row inside all three edges, found exactly, so no pixel outside is visited.
        std::int64_t first = 0, end = box.x1 - box.x0;
        narrowSpan(r0 - bias0, step0, first, end);
        narrowSpan(r1 - bias1, step1, first, end);
        narrowSpan(r2 - bias2, step2, first, end);
        std::uint8_t* row = &target.rgba[static_cast<std::size_t>(target.height - 1 - y) * target.width * 4];
        const double rowX = planeX.row(y), rowY = planeY.row(y);
        for (std::int64_t i = first; i < end; ++i) {
            const std::int64_t x = box.x0 + i;
            std::uint8_t* pixel = &row[static_cast<std::size_t>(x) * 4];
            if (!textured) {
                blend(pixel, tint4);
                continue;
            }
            std::uint8_t texel[4];
            sample(*texture, planeX.at(rowX, x), planeY.at(rowY, x), texel);
            if (!white)
                for (int k = 0; k < 4; ++k) texel[k] = static_cast<std::uint8_t>((texel[k] * tint4[k] + 127) / 255);
            blend(pixel, texel);
        }
    }
}

void fillRect(Image& target, const PixelRect& rect, Color color) {
    const PixelRect r = rect.intersect({0, 0, target.width, target.height});
    const std::uint8_t pixel[4] = {toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)};
    for (int y = r.y0; y < r.y1; ++y) {
        std::uint8_t* row = &target.rgba[static_cast<std::size_t>(target.height - 1 - y) * target.width * 4];
        for (int x = r.x0; x < r.x1; ++x) std::copy_n(pixel, 4, &row[static_cast<std::size_t>(x) * 4]);
    }
}

}  // namespace skid::render
