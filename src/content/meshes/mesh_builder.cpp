/*
 * Collects flat faces into one mesh and fills in missing texture coordinates at the end. The shape
 * calls break down into quads and triangles, and these go through `face`, which fixes the normal
 * and winding and notes per vertex whether its coordinates are still due. `build` projects those
 * over the bounds of the whole mesh, which are known only once the last face is in, then empties
 * the builder for the next mesh.
 */
#include "content/meshes/mesh_builder.h"

#include <algorithm>
#include <cmath>

namespace skid::content {

namespace {
/// Corner positions of a box-projected face relative to the mesh bounds, 0..1 per axis.
Vec2 boxProjection(Vec3 p, Vec3 normal, const Bounds& bounds) {
    // Measured from the lower corner, so with bounds from -2 to 2 a coordinate of 1 maps to (1 +
    // 2) / 4 = 0.75.
    const Vec3 lo = bounds.min(), size = bounds.size();
    // Clamped: bounds kept as centre and extents can miss a corner by a rounding step.
    auto along = [&](int axis) {
        // An axis without extent, as in a flat mesh, gives the middle of the texture instead of a
        // division by zero.
        return size[axis] > 0.0f ? std::clamp((p[axis] - lo[axis]) / size[axis], 0.0f, 1.0f) : 0.5f;
    };
    const float ax = std::fabs(normal.x), ay = std::fabs(normal.y), az = std::fabs(normal.z);
    // Drops the axis the face looks along most and maps the other two. On a tie x wins over y and
    // z, and y over z, so a face at exactly 45 degrees still gets one projection for all its
    // corners.
    if (ax >= ay && ax >= az) return {along(2), along(1)};
    if (ay >= az) return {along(0), along(2)};
    return {along(0), along(1)};
}
}  // namespace

Vec3 faceNormal(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward) {
    // The diagonals' cross product is the area normal of any quad, planar or not.
    Vec3 n = Vec3::cross(c - a, d - b).normalized();
    // `outward` only picks the sign, so it need be neither unit length nor exact, just on the
    // correct side of the face.
    if (Vec3::dot(n, outward) < 0.0f) n = -n;
    return n;
}

void MeshBuilder::quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward, Color color) {
    const Vec3 corners[4] = {a, b, c, d};
    face(corners, nullptr, 4, outward, color);
}

void MeshBuilder::quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward, Color color, const std::array<Vec2, 4>& uv) {
    const Vec3 corners[4] = {a, b, c, d};
    face(corners, uv.data(), 4, outward, color);
}

void MeshBuilder::triangle(Vec3 a, Vec3 b, Vec3 c, Vec3 outward, Color color) {
    const Vec3 corners[3] = {a, b, c};
    face(corners, nullptr, 3, outward, color);
}

// Makes six separate quads, 24 vertices in all, so each face keeps its own flat normal.
void MeshBuilder::box(Vec3 centre, Vec3 halfX, Vec3 halfY, Vec3 halfZ, Color color) {
    const Vec3 axes[3] = {halfX, halfY, halfZ};
    for (int axis = 0; axis < 3; ++axis) {
        // The other two half edges, taken cyclically: for axis 1 they are halfZ and halfX.
        const Vec3 u = axes[(axis + 1) % 3], v = axes[(axis + 2) % 3];
        for (float side : {-1.0f, 1.0f}) {
            const Vec3 mid = centre + axes[axis] * side;
            quad(mid - u - v, mid + u - v, mid + u + v, mid - u + v, axes[axis] * side, color);
        }
    }
}

void MeshBuilder::bar(Vec3 from, Vec3 to, float thicknessM, Color color) {
    const Vec3 along = (to - from) * 0.5f;
    const float ax = std::fabs(along.x), ay = std::fabs(along.y), az = std::fabs(along.z);
    // The world axis the bar runs least along can't be parallel to it, so the cross product below
    // has a usable length. The ends must differ, or there is no direction to work from.
    const Vec3 sideways = (ax <= ay && ax <= az) ? Vec3::right() : (ay <= az ? Vec3::up() : Vec3::forward());
    const Vec3 across = Vec3::cross(along, sideways).normalized() * (thicknessM * 0.5f);
    const Vec3 depth = Vec3::cross(along, across).normalized() * (thicknessM * 0.5f);
    box((from + to) * 0.5f, along, across, depth, color);
}

// Needs at least three sides: with two, the directions d0 and d1 cancel and leave no outward side.
// The underside gets no face.
void MeshBuilder::prism(Vec3 base, float y0, float y1, float r0, float r1, int sides, Color c) {
    const float step = 2.0f * kPi / static_cast<float>(sides);
    const Vec3 lo{0, y0, 0}, hi{0, y1, 0};
    for (int s = 0; s < sides; ++s) {
        const Vec3 d0{std::sin(s * step), 0, std::cos(s * step)}, d1{std::sin((s + 1) * step), 0, std::cos((s + 1) * step)};
        // Even faces are darkened to 0.85 of the colour and odd ones keep it; alpha is left alone.
        const float f = 0.85f + 0.15f * static_cast<float>(s % 2);
        const Color face{c.r * f, c.g * f, c.b * f, c.a};
        // At a zero top radius both upper corners of a quad would meet in one point, so a single
        // triangle up to the tip replaces it.
        if (r1 <= 0.0f)
            triangle(base + d0 * r0 + lo, base + d1 * r0 + lo, base + hi, (d0 + d1) * 0.5f, face);
        else
            quad(base + d0 * r0 + lo, base + d0 * r1 + hi, base + d1 * r1 + hi, base + d1 * r0 + lo, (d0 + d1) * 0.5f, face);
    }
    if (r1 > 0.0f)
        for (int s = 0; s < sides; ++s) {
            const Vec3 d0{std::sin(s * step), 0, std::cos(s * step)}, d1{std::sin((s + 1) * step), 0, std::cos((s + 1) * step)};
            triangle(base + hi, base + d0 * r1 + hi, base + d1 * r1 + hi, Vec3::up(), c);
        }
}

void MeshBuilder::face(const Vec3* corners, const Vec2* uv, int count, Vec3 outward, Color color) {
    // For a triangle the last index is 2, so c is passed twice and the cross product is still that
    // triangle's normal.
    const Vec3 n = faceNormal(corners[0], corners[1], corners[2], corners[count - 1], outward);
    // Seen from the front the corners must run clockwise: (b - a) x (c - a) along the normal.
    const bool reversed = Vec3::dot(Vec3::cross(corners[1] - corners[0], corners[2] - corners[0]), n) < 0.0f;
    const auto first = static_cast<std::uint32_t>(mesh_.vertices.size());
    for (int i = 0; i < count; ++i) {
        // Reverses the order but keeps corner 0 first: 0, 3, 2, 1 for a quad and 0, 2, 1 for a
        // triangle. The same k picks the uv, so coordinates stay with their corner.
        const int k = reversed ? (count - i) % count : i;
        mesh_.vertices.push_back(corners[k]);
        mesh_.normals.push_back(n);
        mesh_.colors.push_back(color);
        mesh_.uv.push_back(uv ? uv[k] : Vec2{});
        projected_.push_back(uv == nullptr);
    }
    // A fan from the first corner: a quad gives 0-1-2 and 0-2-3. This covers the face properly
    // only if it is convex.
    for (int i = 1; i + 1 < count; ++i) {
        mesh_.triangles.push_back(first);
        mesh_.triangles.push_back(first + static_cast<std::uint32_t>(i));
        mesh_.triangles.push_back(first + static_cast<std::uint32_t>(i + 1));
    }
}

Mesh MeshBuilder::build(std::string name) {
    const Bounds bounds = mesh_.bounds();
    for (std::size_t i = 0; i < mesh_.vertices.size(); ++i)
        if (projected_[i]) mesh_.uv[i] = boxProjection(mesh_.vertices[i], mesh_.normals[i], bounds);
    Mesh out = std::move(mesh_);
    out.name = std::move(name);
    // The flags must stay in step with the vertices, so both are reset together and the builder
    // can start another mesh.
    mesh_ = {};
    projected_.clear();
    return out;
}

}  // namespace skid::content
