/*
 * Turns one UI image into quads or a triangle fan on the batcher. addImage picks the shape: a
 * whole image is a single quad, or nine pieces when its sprite has a border, while a partly filled
 * one is a cropped quad or a radial fan. Positions are drawable pixels with y up, and texture
 * coordinates run from 0 to 1 over the sprite's texture.
 */
#include "engine/render/gl/ui_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace skid::gl {

namespace {

constexpr Rect kWholeTexture{0, 0, 1, 1};

// Nine pieces: corners keep their size, edges stretch one way, the middle both.
void addSliced(UiBatcher& out, const Sprite& sprite, const Rect& r, float pixelsPerUnit, Color color) {
    const float texW = static_cast<float>(std::max(sprite.texture->width(), 1));
    const float texH = static_cast<float>(std::max(sprite.texture->height(), 1));
    const Vec4 b = sprite.border;  // left, bottom, right, top
    // Only the drawn size of the border scales; the texture coordinates below use the unscaled
    // border. With borders of 10 at 2 pixels per unit in a rect 30 wide, 20 + 20 exceeds 30, so k
    // = 0.75 and each side becomes 15. The middle column is then 0 wide and is skipped.
    float left = b.x * pixelsPerUnit, bottom = b.y * pixelsPerUnit;
    float right = b.z * pixelsPerUnit, top = b.w * pixelsPerUnit;
    // A rect smaller than its corners shrinks them evenly rather than folding over.
    if (left + right > r.width) {
        const float k = r.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > r.height) {
        const float k = r.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const std::array<float, 4> xs{r.x, r.x + left, r.x + r.width - right, r.x + r.width};
    const std::array<float, 4> ys{r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
    const std::array<float, 4> us{0.0f, b.x / texW, 1.0f - b.z / texW, 1.0f};
    const std::array<float, 4> vs{0.0f, b.y / texH, 1.0f - b.w / texH, 1.0f};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const Rect piece{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            if (piece.width <= 0 || piece.height <= 0) continue;
            out.quad(piece, {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}, color);
        }
}

// Where a ray from the centre of the square [-1, 1]² leaves it, `radians` clockwise from up.
Vec2 squareEdge(float radians) {
    // The larger of |sin| and |cos| is at least about 0.7, so the division is never by zero. At a
    // quarter of pi both are equal and the result is the corner (1, 1).
    const Vec2 d{std::sin(radians), std::cos(radians)};
    return d / std::max(std::abs(d.x), std::abs(d.y));
}

// A fan from the centre, swept clockwise from the top over `amount` of a full turn.
void addRadial(UiBatcher& out, const Rect& r, float amount, Color color) {
    // For amount 0.25 the sweep ends at half pi: the outline is (0, 1), (1, 1), (1, 0), which
    // gives two triangles.
    const float end = amount * 2.0f * kPi;
    std::vector<Vec2> edge{squareEdge(0.0f)};
    for (int corner = 0; corner < 4; ++corner) {
        const float at = (0.25f + 0.5f * static_cast<float>(corner)) * kPi;
        // Strictly less, so a corner lying exactly at the end is added once, by the push after the
        // loop.
        if (at < end) edge.push_back(squareEdge(at));
    }
    edge.push_back(squareEdge(end));
    const Vec2 c = r.center();
    const auto place = [&](Vec2 s) {
        return out.vertex({c.x + s.x * r.width * 0.5f, c.y + s.y * r.height * 0.5f}, {0.5f + s.x * 0.5f, 0.5f + s.y * 0.5f}, color);
    };
    const std::uint32_t centre = place({0.0f, 0.0f});
    std::uint32_t previous = place(edge.front());
    for (std::size_t i = 1; i < edge.size(); ++i) {
        const std::uint32_t next = place(edge[i]);
        out.triangle(centre, previous, next);
        previous = next;
    }
}

}  // namespace

void addImage(UiBatcher& out, const UiImage& image, const Rect& r, float pixelsPerUnit, Color color) {
    const Sprite* sprite = image.sprite.get();
    // A full fill takes the unfilled path and so keeps its sliced border; a partial fill ignores
    // the border.
    if (!image.filled || image.fillAmount() >= 1.0f) {
        const Vec4 b = sprite ? sprite->border : Vec4{};
        if (sprite && sprite->texture && (b.x > 0 || b.y > 0 || b.z > 0 || b.w > 0))
            addSliced(out, *sprite, r, pixelsPerUnit, color);
        else
            out.quad(r, kWholeTexture, color);
        return;
    }
    const float a = image.fillAmount();
    if (a <= 0.0f) return;
    switch (image.fillMethod) {
        // The texture is cropped with the rect, not squeezed into it: at 0.3, a rect 100 wide
        // draws 30 pixels showing u from 0 to 0.3.
        case FillMethod::Horizontal: out.quad({r.x, r.y, r.width * a, r.height}, {0, 0, a, 1}, color); break;
        case FillMethod::Vertical: out.quad({r.x, r.y, r.width, r.height * a}, {0, 0, 1, a}, color); break;
        case FillMethod::Radial360: addRadial(out, r, a, color); break;
    }
}

}  // namespace skid::gl
