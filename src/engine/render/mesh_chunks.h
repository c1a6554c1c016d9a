// Large meshes (the land, wide ground sheets) cut into pieces of their footprint, so a view
// draws the pieces it sees instead of every triangle around the player.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/visibility.h"
#include "platform/mesh.h"

namespace skid::render {

/// A run of whole triangles in a reordered index list, and the local box around them.
struct MeshChunk {
    std::uint32_t firstIndex = 0, indexCount = 0;
    Bounds bounds;
};

/// Meshes with fewer triangles are drawn whole: culling their pieces would cost more draws
/// than the triangles it saves.
inline constexpr std::size_t kChunkedTriangles = 2048;

/// For a valid mesh of at least kChunkedTriangles triangles, puts its triangles into `indices`
/// grouped by cell of a grid over its two widest axes and returns the cells that hold any, in
/// the order of `indices`; for smaller meshes, `indices` is its triangles and the list is empty.
std::vector<MeshChunk> chunkTriangles(const Mesh& mesh, std::vector<std::uint32_t>& indices);
/// The sphere around `chunk` once its mesh is placed by `model`, grown by the model's largest scale.
Sphere chunkSphere(const Mat4& model, const MeshChunk& chunk);

}  // namespace skid::render
