// Large meshes cut into pieces of their footprint: every triangle lands in exactly one piece,
// whose box holds it, and small meshes stay whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "engine/render/mesh_chunks.h"

namespace skid {
namespace {

// A flat sheet of `cells` x `cells` squares, one metre each, in the xz plane at height `y`.
Mesh sheet(int cells, float y = 0.0f) {
    Mesh mesh;
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x) mesh.vertices.push_back({static_cast<float>(x), y, static_cast<float>(z)});
    const auto at = [&](int x, int z) { return static_cast<std::uint32_t>(z * (cells + 1) + x); };
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x)
            mesh.triangles.insert(mesh.triangles.end(), {at(x, z), at(x, z + 1), at(x + 1, z + 1), at(x, z), at(x + 1, z + 1), at(x + 1, z)});
    return mesh;
}

std::vector<std::array<std::uint32_t, 3>> trianglesOf(const std::vector<std::uint32_t>& indices) {
    std::vector<std::array<std::uint32_t, 3>> out;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) out.push_back({indices[i], indices[i + 1], indices[i + 2]});
    std::sort(out.begin(), out.end());
    return out;
}

TEST(MeshChunksTest, ALargeMeshIsCutIntoPiecesThatHoldEachTriangleOnce) {
    const Mesh land = sheet(64);  // 8192 triangles
    std::vector<std::uint32_t> indices;
    const auto chunks = render::chunkTriangles(land, indices);
    ASSERT_GT(chunks.size(), 16u);
    EXPECT_EQ(trianglesOf(indices), trianglesOf(land.triangles)) << "the same triangles, wound the same way";
    std::uint32_t next = 0;
    for (const auto& chunk : chunks) {
        EXPECT_EQ(chunk.firstIndex, next) << "pieces follow each other without gaps";
        EXPECT_EQ(chunk.indexCount % 3, 0u);
        next += chunk.indexCount;
        for (std::uint32_t i = chunk.firstIndex; i < chunk.firstIndex + chunk.indexCount; ++i) {
            const Vec3 p = land.vertices[indices[i]];
            const Vec3 lo = chunk.bounds.min(), hi = chunk.bounds.max();
            ASSERT_TRUE(p.x >= lo.x - 1e-4f && p.x <= hi.x + 1e-4f && p.z >= lo.z - 1e-4f && p.z <= hi.z + 1e-4f);
        }
        EXPECT_LT(chunk.bounds.extents.x, 8.0f) << "a piece spans a part of the land, not all of it";
    }
    EXPECT_EQ(next, indices.size());
}

TEST(MeshChunksTest, SmallOrBrokenMeshesStayWhole) {
    std::vector<std::uint32_t> indices;
    const Mesh small = sheet(16);  // 512 triangles
    EXPECT_TRUE(render::chunkTriangles(small, indices).empty());
    EXPECT_EQ(indices, small.triangles);
    Mesh broken = sheet(64);
    broken.triangles.back() = static_cast<std::uint32_t>(broken.vertices.size());
    EXPECT_TRUE(render::chunkTriangles(broken, indices).empty());
    EXPECT_EQ(indices, broken.triangles);
}

// A piece of a mesh placed far from the origin keeps the size of its box (times the model's
// scale), whatever the distance: the placement must not swell it until no view can leave it out.
TEST(MeshChunksTest, APiecesSphereGrowsWithTheModelsScaleNotItsPlace) {
    render::MeshChunk chunk;
    chunk.bounds = {{1, 0, 1}, {3, 0, 4}};  // centre, extents: a radius of 5
    Mat4 model = Mat4::trs({1000, 0, -2000}, Quat::identity(), {2, 2, 2});
    const render::Sphere sphere = render::chunkSphere(model, chunk);
    EXPECT_NEAR(sphere.radius, 10.0f, 1e-3f);
    EXPECT_NEAR(sphere.centre.x, 1002.0f, 1e-3f);
    EXPECT_NEAR(sphere.centre.z, -1998.0f, 1e-3f);
}

}  // namespace
}  // namespace skid
