// Collects the UI's triangles into as few draw calls as the textures allow.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/math.h"
#include "platform/ui.h"

namespace skid::gl {

struct UiVertex {
    float x, y;  // drawable pixels, origin bottom left
    float u, v;
    std::uint8_t rgba[4];
};

/// A run of triangles drawn with one texture.
struct UiBatch {
    unsigned texture = 0;
    std::size_t firstIndex = 0;
    std::size_t indexCount = 0;
    /// A texel of the texture that is opaque white, so plain shapes can join the batch.
    std::optional<Vec2> whiteUv;
};

/// Plain-colour shapes sample a white texel of whatever texture is current (a font atlas keeps
/// one), so a HUD of panels and labels needs a draw call per texture change, not per shape.
class UiBatcher {
public:
    /// `whiteTexture` is a texture that is white all over, for plain shapes with nowhere to go.
    explicit UiBatcher(unsigned whiteTexture) : white_(whiteTexture) {}

    void clear();
    /// Following shapes sample `texture`; `whiteUv` marks a white texel in it, if it has one.
    void useTexture(unsigned texture, std::optional<Vec2> whiteUv = std::nullopt);
    /// Following shapes are plain colour.
    void usePlain();

    /// Call useTexture or usePlain first.
    std::uint32_t vertex(Vec2 position, Vec2 uv, Color color);
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    /// Two triangles over `rect` with texture coordinates `uv` (x, y as u, v).
    void quad(const Rect& rect, const Rect& uv, Color color);

    /// Turns the vertices from `first` on by `radians` (counter-clockwise) about `centre`.
    void rotate(std::size_t first, Vec2 centre, float radians);

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<UiBatch>& batches() const { return batches_; }

private:
    void begin(unsigned texture, std::optional<Vec2> whiteUv);
    unsigned white_;
    bool plain_ = false;
    Vec2 plainUv_;
    std::vector<UiVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<UiBatch> batches_;
};

}  // namespace skid::gl
