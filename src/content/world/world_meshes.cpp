#include "content/world/world_meshes.h"

#include <cmath>

#include "content/meshes/mesh_builder.h"

namespace skid::content {

namespace {
constexpr float kRoadLift = 0.02f;  // above the ground so the two never flicker
constexpr float kLineLift = 0.03f;

/// A flat rectangle on y = `y` from (x0, z0) to (x1, z1), facing up.
void flat(MeshBuilder& b, float x0, float z0, float x1, float z1, float y, Color c) {
    b.quad({x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0}, Vec3::up(), c);
}

void dashedLine(MeshBuilder& b, Vec3 from, Vec3 to, float dash, float width, Color c) {
    const Vec3 along = to - from;
    const float length = along.magnitude();
    if (length <= 0.0f) return;
    const Vec3 dir = along / length;
    const Vec3 side = Vec3::cross(Vec3::up(), dir) * (width * 0.5f);
    for (float s = 0.0f; s + dash <= length; s += dash * 2.0f) {
        const Vec3 a = from + dir * s, e = from + dir * (s + dash);
        b.quad(a - side, a + side, e + side, e - side, Vec3::up(), c);
    }
}
}  // namespace

Mesh groundMesh(float sizeMeters, int cells, Color a, Color b) {
    MeshBuilder builder;
    const float cell = sizeMeters / static_cast<float>(cells);
    const float start = -sizeMeters * 0.5f;
    for (int i = 0; i < cells; ++i)
        for (int j = 0; j < cells; ++j) {
            const float x = start + i * cell, z = start + j * cell;
            flat(builder, x, z, x + cell, z + cell, 0.0f, ((i + j) % 2) ? a : b);
        }
    return builder.build("ground");
}

Mesh roadStripMesh(float halfLength, float widthMeters, Color asphalt, Color line) {
    MeshBuilder builder;
    const float h = widthMeters * 0.5f;
    flat(builder, -h, -halfLength, h, halfLength, kRoadLift, asphalt);
    dashedLine(builder, {0, kLineLift, -halfLength}, {0, kLineLift, halfLength}, 3.0f, 0.25f, line);
    return builder.build("road");
}

Mesh roadLoopMesh(float halfX, float halfZ, float widthMeters, Color asphalt, Color line) {
    MeshBuilder builder;
    const float w = widthMeters * 0.5f;
    // Four sides that overlap at the corners into square junctions.
    flat(builder, -halfX - w, -halfZ - w, halfX + w, -halfZ + w, kRoadLift, asphalt);
    flat(builder, -halfX - w, halfZ - w, halfX + w, halfZ + w, kRoadLift, asphalt);
    flat(builder, -halfX - w, -halfZ + w, -halfX + w, halfZ - w, kRoadLift, asphalt);
    flat(builder, halfX - w, -halfZ + w, halfX + w, halfZ - w, kRoadLift, asphalt);
    dashedLine(builder, {-halfX + w, kLineLift, -halfZ}, {halfX - w, kLineLift, -halfZ}, 3.0f, 0.25f, line);
    dashedLine(builder, {-halfX + w, kLineLift, halfZ}, {halfX - w, kLineLift, halfZ}, 3.0f, 0.25f, line);
    dashedLine(builder, {-halfX, kLineLift, -halfZ + w}, {-halfX, kLineLift, halfZ - w}, 3.0f, 0.25f, line);
    dashedLine(builder, {halfX, kLineLift, -halfZ + w}, {halfX, kLineLift, halfZ - w}, 3.0f, 0.25f, line);
    return builder.build("road loop");
}

Mesh rampMesh(float widthMeters, float lengthMeters, float heightMeters, Color top, Color side) {
    MeshBuilder b;
    const float w = widthMeters * 0.5f, l = lengthMeters, h = heightMeters;
    const Vec3 slopeNormal = Vec3(0, l, -h).normalized();
    b.quad({-w, 0, 0}, {-w, h, l}, {w, h, l}, {w, 0, 0}, slopeNormal, top);
    b.quad({-w, 0, l}, {-w, h, l}, {w, h, l}, {w, 0, l}, Vec3::forward(), side);
    b.triangle({-w, 0, 0}, {-w, 0, l}, {-w, h, l}, Vec3::left(), side);
    b.triangle({w, 0, 0}, {w, h, l}, {w, 0, l}, Vec3::right(), side);
    return b.build("ramp");
}

Mesh bowlMesh(float flatRadius, float rimRadius, float rimHeight, int segments, Color floor, Color bank) {
    MeshBuilder b;
    const float step = 2.0f * kPi / static_cast<float>(segments);
    const float floorY = kRoadLift;
    for (int i = 0; i < segments; ++i) {
        const float a0 = i * step, a1 = (i + 1) * step;
        const Vec3 d0{std::sin(a0), 0, std::cos(a0)}, d1{std::sin(a1), 0, std::cos(a1)};
        const Vec3 centre{0, floorY, 0};
        b.triangle(centre, centre + d0 * flatRadius, centre + d1 * flatRadius, Vec3::up(), floor);
        const Vec3 in0 = d0 * flatRadius + Vec3(0, floorY, 0), in1 = d1 * flatRadius + Vec3(0, floorY, 0);
        const Vec3 out0 = d0 * rimRadius + Vec3(0, rimHeight, 0), out1 = d1 * rimRadius + Vec3(0, rimHeight, 0);
        // The bank faces up and in, towards the middle of the bowl.
        const Vec3 bankNormal = (Vec3::up() * (rimRadius - flatRadius) - (d0 + d1) * 0.5f * rimHeight).normalized();
        b.quad(in0, out0, out1, in1, bankNormal, bank);
        // The outer wall back down to the ground.
        const Vec3 foot0 = d0 * rimRadius, foot1 = d1 * rimRadius;
        b.quad(foot0, out0, out1, foot1, (d0 + d1) * 0.5f, {bank.r * 0.8f, bank.g * 0.8f, bank.b * 0.8f, bank.a});
    }
    return b.build("bowl");
}

Mesh waterMesh(float halfX, float halfZ, Color water) {
    MeshBuilder b;
    flat(b, -halfX, -halfZ, halfX, halfZ, 0.0f, water);
    return b.build("water");
}

Mesh buildingMesh(Vec3 size, Color wall, Color roof) {
    MeshBuilder b;
    const float roofBand = std::min(1.0f, size.y * 0.1f);
    const float bodyHalf = (size.y - roofBand) * 0.5f;
    b.box({0, bodyHalf, 0}, {size.x * 0.5f, 0, 0}, {0, bodyHalf, 0}, {0, 0, size.z * 0.5f}, wall);
    b.box({0, size.y - roofBand * 0.5f, 0}, {size.x * 0.5f + 0.1f, 0, 0}, {0, roofBand * 0.5f, 0},
          {0, 0, size.z * 0.5f + 0.1f}, roof);
    return b.build("building");
}

}  // namespace skid::content
