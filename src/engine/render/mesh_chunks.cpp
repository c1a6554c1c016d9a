/*
 * Splits a large mesh into an 8 x 8 grid over its two widest axes, so that pieces can be culled
 * separately. chunkTriangles sorts whole triangles into cells by their centre and writes the cells
 * out one after another; chunkSphere places a piece's bounds in the world for the visibility test.
 */
#include "engine/render/mesh_chunks.h"

#include <algorithm>
#include <array>

namespace skid::render {

namespace {

// Cells along each of the two widest axes.
constexpr int kCellsAcross = 8;

float axis(Vec3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

}  // namespace

std::vector<MeshChunk> chunkTriangles(const Mesh& mesh, std::vector<std::uint32_t>& indices) {
    indices = mesh.triangles;
    const std::size_t triangles = mesh.triangles.size() / 3;
    // `indices` already holds the plain triangle list, so the caller can draw the mesh whole.
    if (triangles < kChunkedTriangles || !mesh.valid()) return {};
    const Bounds box = mesh.bounds();
    // The two widest axes span the footprint; the third (the land's height) is not cut.
    std::array<int, 3> order{0, 1, 2};
    std::sort(order.begin(), order.end(), [&](int a, int b) { return axis(box.extents, a) > axis(box.extents, b); });
    const auto cellOf = [&](std::size_t t) {
        const Vec3 centre = (mesh.vertices[mesh.triangles[t * 3]] + mesh.vertices[mesh.triangles[t * 3 + 1]] +
                             mesh.vertices[mesh.triangles[t * 3 + 2]]) / 3.0f;
        int cell = 0;
        for (int k = 0; k < 2; ++k) {
            const int i = order[static_cast<std::size_t>(k)];
            // The minimum keeps a mesh with no size along this axis from dividing by zero.
            const float span = std::max(axis(box.extents, i) * 2.0f, 1e-6f);
            // In a box from 0 to 80, a centre at 25 gives 2.5, so cell 2; with 5 on the other axis
            // the index is 2 * 8 + 5 = 21. A centre on the far face gives 8 and is clamped to 7.
            const int at = static_cast<int>((axis(centre, i) - axis(box.min(), i)) / span * kCellsAcross);
            cell = cell * kCellsAcross + std::clamp(at, 0, kCellsAcross - 1);
        }
        return cell;
    };
    std::vector<std::vector<std::uint32_t>> cells(kCellsAcross * kCellsAcross);
    for (std::size_t t = 0; t < triangles; ++t) {
        auto& cell = cells[static_cast<std::size_t>(cellOf(t))];
        cell.insert(cell.end(), mesh.triangles.begin() + static_cast<std::ptrdiff_t>(t * 3),
                    mesh.triangles.begin() + static_cast<std::ptrdiff_t>(t * 3 + 3));
    }
    std::vector<MeshChunk> chunks;
    indices.clear();
    for (const auto& cell : cells) {
        if (cell.empty()) continue;
        MeshChunk chunk{static_cast<std::uint32_t>(indices.size()), static_cast<std::uint32_t>(cell.size()),
                        {mesh.vertices[cell.front()], {}}};
        // The box is fitted to the triangles, not the cell: triangles are not cut, so neighbouring
        // boxes may overlap.
        for (std::uint32_t v : cell) chunk.bounds.encapsulate(mesh.vertices[v]);
        indices.insert(indices.end(), cell.begin(), cell.end());
        chunks.push_back(chunk);
    }
    return chunks;
}

Sphere chunkSphere(const Mat4& model, const MeshChunk& chunk) {
    // The axis columns only: the fourth column is where the mesh stands, not how large it is.
    float scale = 0.0f;
    for (int axis = 0; axis < 3; ++axis)
        scale = std::max(scale, Vec3(model.m[axis][0], model.m[axis][1], model.m[axis][2]).magnitude());
    // Half-sizes (3, 4, 0) give a radius of 5, or 10 under a scale of 2.
    return {model.multiplyPoint(chunk.bounds.center), chunk.bounds.extents.magnitude() * scale};
}

}  // namespace skid::render
