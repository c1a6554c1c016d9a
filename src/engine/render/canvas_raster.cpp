#include "engine/render/canvas_raster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace skid::render {

namespace {

std::uint8_t toByte(float channel) { return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); }

// The pixel at (x, y), y from the bottom, clamped to the edges.
const std::uint8_t* texel(const Image& image, int x, int y) {
    x = std::clamp(x, 0, image.width - 1);
    y = std::clamp(y, 0, image.height - 1);
    return &image.rgba[(static_cast<std::size_t>(image.height - 1 - y) * image.width + x) * 4];
}

Color sample(const Image& image, Vec2 uv) {
    const float fx = uv.x * static_cast<float>(image.width) - 0.5f;
    const float fy = uv.y * static_cast<float>(image.height) - 0.5f;
    const float x0f = std::floor(fx), y0f = std::floor(fy);
    const float tx = fx - x0f, ty = fy - y0f;
    const int x0 = static_cast<int>(x0f), y0 = static_cast<int>(y0f);
    const std::uint8_t* p00 = texel(image, x0, y0);
    const std::uint8_t* p10 = texel(image, x0 + 1, y0);
    const std::uint8_t* p01 = texel(image, x0, y0 + 1);
    const std::uint8_t* p11 = texel(image, x0 + 1, y0 + 1);
    float out[4];
    for (int k = 0; k < 4; ++k) {
        const float bottom = p00[k] + (p10[k] - p00[k]) * tx;
        const float top = p01[k] + (p11[k] - p01[k]) * tx;
        out[k] = (bottom + (top - bottom) * ty) / 255.0f;
    }
    return {out[0], out[1], out[2], out[3]};
}

// Twice the signed area of (a, b, p): positive when p lies left of a->b.
double edge(const RasterVertex& a, const RasterVertex& b, double px, double py) {
    return (static_cast<double>(b.x) - a.x) * (py - a.y) - (static_cast<double>(b.y) - a.y) * (px - a.x);
}

// A pixel centre exactly on an edge belongs to one of the two triangles sharing it: the one
// that runs the edge upwards (or leftwards when it is level).
bool ownsEdge(const RasterVertex& a, const RasterVertex& b) { return b.y > a.y || (b.y == a.y && b.x < a.x); }

void blend(std::uint8_t* p, Color c) {
    const float a = std::clamp(c.a, 0.0f, 1.0f);
    if (a <= 0.0f) return;
    const float keep = 1.0f - a;
    p[0] = toByte(c.r * a + (p[0] / 255.0f) * keep);
    p[1] = toByte(c.g * a + (p[1] / 255.0f) * keep);
    p[2] = toByte(c.b * a + (p[2] / 255.0f) * keep);
    p[3] = toByte(a + (p[3] / 255.0f) * keep);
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

void fillTriangle(Image& target, const RasterVertex& a, const RasterVertex& b0, const RasterVertex& c0,
                  const Image* texture, Color tint, const PixelRect& clip) {
    const PixelRect image{0, 0, target.width, target.height};
    const PixelRect box = triangleBounds(a, b0, c0, clip.intersect(image));
    if (box.empty()) return;
    double area = edge(a, b0, c0.x, c0.y);
    if (area == 0.0 || !std::isfinite(area)) return;
    // Counter-clockwise (y up), so inside is where all three edge values are positive.
    const bool flip = area < 0.0;
    const RasterVertex& b = flip ? c0 : b0;
    const RasterVertex& c = flip ? b0 : c0;
    area = std::fabs(area);
    const bool own0 = ownsEdge(b, c), own1 = ownsEdge(c, a), own2 = ownsEdge(a, b);
    const bool textured = texture && !texture->empty();
    for (int y = box.y0; y < box.y1; ++y) {
        const double py = y + 0.5;
        std::uint8_t* row = &target.rgba[static_cast<std::size_t>(target.height - 1 - y) * target.width * 4];
        for (int x = box.x0; x < box.x1; ++x) {
            const double px = x + 0.5;
            const double w0 = edge(b, c, px, py), w1 = edge(c, a, px, py), w2 = edge(a, b, px, py);
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            if ((w0 == 0 && !own0) || (w1 == 0 && !own1) || (w2 == 0 && !own2)) continue;
            Color color = tint;
            if (textured) {
                const float l0 = static_cast<float>(w0 / area), l1 = static_cast<float>(w1 / area);
                const float l2 = 1.0f - l0 - l1;
                const Vec2 uv{a.uv.x * l0 + b.uv.x * l1 + c.uv.x * l2, a.uv.y * l0 + b.uv.y * l1 + c.uv.y * l2};
                color = sample(*texture, uv) * tint;
            }
            blend(&row[static_cast<std::size_t>(x) * 4], color);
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
