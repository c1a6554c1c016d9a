/*
 * Gathers UI shapes into one shared vertex and index list, cut into batches that each draw an
 * index range with one texture. The latest useTexture or usePlain picks the batch and whether
 * vertices keep their own coordinates. Triangles extend the last batch, so one must exist first.
 */
#include "engine/render/gl/ui_batch.h"

#include <cmath>

namespace skid::gl {

namespace {
// Clamping first keeps the value inside a byte: 0.5 gives 128, 1.7 gives 255.
std::uint8_t channel(float v) { return static_cast<std::uint8_t>(std::lround(mathf::clamp01(v) * 255.0f)); }
}  // namespace

void UiBatcher::clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    plain_ = false;
}

void UiBatcher::begin(unsigned texture, std::optional<Vec2> whiteUv) {
    // A batch that got no triangles is taken over rather than left as an empty draw.
    if (batches_.empty() || batches_.back().indexCount > 0) batches_.push_back({});
    batches_.back() = {texture, indices_.size(), 0, whiteUv};
}

void UiBatcher::useTexture(unsigned texture, std::optional<Vec2> whiteUv) {
    plain_ = false;
    if (batches_.empty() || batches_.back().texture != texture) begin(texture, whiteUv);
}

// Stays in the current batch if its texture has a white texel, otherwise starts one on the
// all-white texture, where any point will do.
void UiBatcher::usePlain() {
    plain_ = true;
    if (batches_.empty() || !batches_.back().whiteUv) begin(white_, Vec2{0.5f, 0.5f});
    plainUv_ = *batches_.back().whiteUv;
}

std::uint32_t UiBatcher::vertex(Vec2 p, Vec2 uv, Color c) {
    if (plain_) uv = plainUv_;
    vertices_.push_back({p.x, p.y, uv.x, uv.y, {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}});
    return static_cast<std::uint32_t>(vertices_.size() - 1);
}

void UiBatcher::triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices_.insert(indices_.end(), {a, b, c});
    batches_.back().indexCount += 3;
}

// Corners run clockwise from the bottom left, sharing the diagonal: four vertices, six indices.
void UiBatcher::quad(const Rect& r, const Rect& uv, Color c) {
    const std::uint32_t a = vertex(r.min(), uv.min(), c);
    const std::uint32_t b = vertex({r.x, r.y + r.height}, {uv.x, uv.y + uv.height}, c);
    const std::uint32_t d = vertex(r.max(), uv.max(), c);
    const std::uint32_t e = vertex({r.x + r.width, r.y}, {uv.x + uv.width, uv.y}, c);
    triangle(a, b, d);
    triangle(a, d, e);
}

// Turns everything up to the list's end, so call it before adding shapes that should stay upright.
void UiBatcher::rotate(std::size_t first, Vec2 centre, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    for (std::size_t i = first; i < vertices_.size(); ++i) {
        UiVertex& v = vertices_[i];
        const float x = v.x - centre.x, y = v.y - centre.y;
        v.x = centre.x + x * c - y * s;
        v.y = centre.y + x * s + y * c;
    }
}

}  // namespace skid::gl
