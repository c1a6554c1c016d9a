// What a sprite canvas draws: the sprites and meshes its camera sees, in drawing order, each
// with what its pixels depend on, so two frames can be compared item by item.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/canvas_raster.h"
#include "platform/math.h"

namespace skid {

class Camera;
struct Mesh;
class Texture2D;
class World;

namespace render {

/// The camera's view of the target: pose, orthographic size and target size.
struct CanvasView {
    Vec3 position;
    Quat rotation;
    float orthographicSize = 0.5f;
    float nearClip = 0.0f, farClip = 0.0f;
    std::uint32_t cullingMask = 0;
    Color background;
    int width = 0, height = 0;

    bool operator==(const CanvasView&) const = default;
    /// Target pixels (y from the bottom) of a world point.
    RasterVertex project(Vec3 world, Vec2 uv) const;
};

struct CanvasItem {
    std::uint64_t id = 0;  // the object's instance id
    double depth = 0.0;    // of the object's origin along the view axis, worked out in double
    Mat4 localToWorld;
    Color tint;
    Vec2 size;  // sprites only
    std::shared_ptr<Texture2D> texture;
    std::uint64_t textureRevision = 0;
    std::shared_ptr<Mesh> mesh;  // meshes only
    std::uint64_t meshRevision = 0;
    PixelRect bounds;

    /// Draws the same pixels as `other`.
    bool sameLook(const CanvasItem& other) const;
    /// Blends the item into `target` inside `clip`.
    void draw(Image& target, const CanvasView& view, const PixelRect& clip) const;
};

/// What `view` sees in `world`, back to front (equal depths in creation order).
std::vector<CanvasItem> gatherCanvasItems(const World& world, const Camera& camera, const CanvasView& view);

}  // namespace render
}  // namespace skid
