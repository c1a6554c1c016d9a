// The CPU rasteriser of sprite canvases: textured, tinted triangles alpha-blended into an RGBA
// image. Every pixel is worked out from its own centre alone, so redrawing a part of the image
// gives exactly the pixels a whole redraw would.
#pragma once

#include "platform/image.h"
#include "platform/math.h"

namespace skid::render {

/// Pixels [x0, x1) x [y0, y1), y from the bottom like texture coordinates.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool empty() const { return x1 <= x0 || y1 <= y0; }
    long long area() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
    PixelRect intersect(const PixelRect& o) const;
    /// The smallest rectangle holding both; an empty one adds nothing.
    PixelRect unite(const PixelRect& o) const;
    bool overlaps(const PixelRect& o) const { return !intersect(o).empty(); }
};

/// A corner in target pixels (y from the bottom) with its texture coordinate.
struct RasterVertex {
    float x = 0, y = 0;
    Vec2 uv;
};

/// The pixels whose centres a triangle can cover, inside `clip`.
PixelRect triangleBounds(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c, const PixelRect& clip);

/// Blends tint times the bilinear texel of `texture` (null: the plain tint) over the pixels of
/// `target` inside `clip` whose centres the triangle covers. Either winding; of two triangles
/// sharing an edge, the pixels on it are drawn once.
void fillTriangle(Image& target, const RasterVertex& a, const RasterVertex& b, const RasterVertex& c,
                  const Image* texture, Color tint, const PixelRect& clip);

/// Sets every pixel of `rect` to `color`, without blending.
void fillRect(Image& target, const PixelRect& rect, Color color);

}  // namespace skid::render
