#include "content/world/world_meshes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "content/meshes/mesh_builder.h"

namespace skid::content {

namespace {
// Heights of the flat layers above the ground, far enough apart for the depth buffer at a few
// hundred metres. The bowl's floor belongs to its collider and keeps its height.
constexpr float kBowlFloorLift = 0.02f;
constexpr float kPaintLift = 0.02f;  // paint on the ramp and the bowl floor, above its surface
constexpr float kBedLift = 0.02f;

/// 0..1 from two integers, the same on every platform.
float hash01(int a, int b) {
    std::uint32_t h = static_cast<std::uint32_t>(a) * 73856093u ^ static_cast<std::uint32_t>(b) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

Color shade(Color c, float factor) { return {c.r * factor, c.g * factor, c.b * factor, c.a}; }

/// A flat rectangle on y = `y` from (x0, z0) to (x1, z1), facing up.
void flat(MeshBuilder& b, float x0, float z0, float x1, float z1, float y, Color c) {
    b.quad({x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0}, Vec3::up(), c);
}

/// The ramp's steel frame a few centimetres off its back (z = l) and its two sides: posts,
/// cross braces, and a hazard band under the lip at the back.
void addRampFrame(MeshBuilder& b, float w, float l, float h, Color frame, Color hazardA, Color hazardB) {
    constexpr float kOff = 0.05f, kBar = 0.22f;
    const Vec3 back{0, 0, l + kOff};
    const int posts = std::max(2, static_cast<int>(w / 2.5f));
    for (int i = 0; i <= posts; ++i) {
        const float x = -w + 2.0f * w * i / posts;
        b.bar(back + Vec3(x * 0.96f, 0, 0), back + Vec3(x * 0.96f, h - 0.6f, 0), kBar, frame);
    }
    for (int i = 0; i < posts; ++i) {
        const float x0 = (-w + 2.0f * w * i / posts) * 0.96f, x1 = (-w + 2.0f * w * (i + 1) / posts) * 0.96f;
        b.bar(back + Vec3(x0, 0.3f, 0), back + Vec3(x1, h - 0.9f, 0), kBar * 0.7f, frame);
        b.bar(back + Vec3(x1, 0.3f, 0), back + Vec3(x0, h - 0.9f, 0), kBar * 0.7f, frame);
    }
    const int stripes = std::max(2, static_cast<int>(w * 2.0f / 0.8f));
    for (int i = 0; i < stripes; ++i) {
        const float x0 = -w + 2.0f * w * i / stripes, x1 = x0 + 2.0f * w / stripes;
        b.quad(back + Vec3(x0, h - 0.6f, 0.01f), back + Vec3(x0, h, 0.01f), back + Vec3(x1, h, 0.01f),
               back + Vec3(x1, h - 0.6f, 0.01f), Vec3::forward(), i % 2 ? hazardA : hazardB);
    }
    // Each side: uprights under the slope and a brace from the foot to the back's top.
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * (w + kOff);
        for (float t : {0.35f, 0.6f, 0.85f}) b.bar({x, 0, l * t}, {x, h * t - 0.25f, l * t}, kBar, frame);
        b.bar({x, 0.2f, l * 0.3f}, {x, h - 0.5f, l - 0.2f}, kBar * 0.7f, frame);
        b.bar({x, 0.15f, l * 0.35f}, {x, 0.15f, l}, kBar * 0.7f, frame);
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
            flat(builder, x, z, x + cell, z + cell, 0.0f, Color::lerp(a, b, 0.5f));
        }
    return builder.build("ground");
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

Mesh rampStripesMesh(float widthMeters, float lengthMeters, float heightMeters, Color edge, Color lipA, Color lipB,
                     Color frame) {
    MeshBuilder b;
    const float w = widthMeters * 0.5f;
    const Vec3 normal = Vec3(0, lengthMeters, -heightMeters).normalized();
    // A point on the slope `x` across and `t` (0 foot, 1 lip) up it, lifted off the surface.
    const auto at = [&](float x, float t) { return Vec3(x, heightMeters * t, lengthMeters * t) + normal * kPaintLift; };
    const auto patch = [&](float x0, float x1, float t0, float t1, Color c) {
        b.quad(at(x0, t0), at(x0, t1), at(x1, t1), at(x1, t0), normal, c);
    };
    const float band = std::min(0.5f, w * 0.1f);
    patch(-w + band * 0.4f, -w + band * 1.4f, 0.0f, 0.9f, edge);
    patch(w - band * 1.4f, w - band * 0.4f, 0.0f, 0.9f, edge);
    const int blocks = std::max(2, static_cast<int>(widthMeters));
    for (int i = 0; i < blocks; ++i) {
        const float x0 = -w + widthMeters * static_cast<float>(i) / blocks;
        patch(x0, x0 + widthMeters / blocks, 0.9f, 1.0f, i % 2 ? lipA : lipB);
    }
    addRampFrame(b, w, lengthMeters, heightMeters, frame, lipA, lipB);
    return b.build("ramp stripes");
}

Mesh bowlMesh(float flatRadius, float rimRadius, float rimHeight, float bermM, int segments, const BowlLook& look) {
    MeshBuilder b;
    constexpr float kCopingM = 1.2f;
    const float step = 2.0f * kPi / static_cast<float>(segments);
    const float floorY = kBowlFloorLift;
    for (int i = 0; i < segments; ++i) {
        const float a0 = i * step, a1 = (i + 1) * step;
        const Vec3 d0{std::sin(a0), 0, std::cos(a0)}, d1{std::sin(a1), 0, std::cos(a1)};
        const Vec3 centre{0, floorY, 0};
        b.triangle(centre, centre + d0 * flatRadius, centre + d1 * flatRadius, Vec3::up(), look.floor);
        const Vec3 in0 = d0 * flatRadius + Vec3(0, floorY, 0), in1 = d1 * flatRadius + Vec3(0, floorY, 0);
        const Vec3 out0 = d0 * rimRadius + Vec3(0, rimHeight, 0), out1 = d1 * rimRadius + Vec3(0, rimHeight, 0);
        // The bank faces up and in, towards the middle of the bowl.
        const Vec3 bankNormal = (Vec3::up() * (rimRadius - flatRadius) - (d0 + d1) * 0.5f * rimHeight).normalized();
        b.quad(in0, out0, out1, in1, bankNormal, i % 2 ? look.bankA : look.bankB);
        // A flat coping on the rim in kerb blocks, then grass back down to the ground outside.
        const Vec3 top{0, rimHeight, 0};
        const Vec3 edge0 = d0 * (rimRadius + kCopingM) + top, edge1 = d1 * (rimRadius + kCopingM) + top;
        b.quad(out0, edge0, edge1, out1, Vec3::up(), i % 2 ? look.kerbA : look.kerbB);
        const Vec3 foot0 = d0 * (rimRadius + kCopingM + bermM), foot1 = d1 * (rimRadius + kCopingM + bermM);
        const Vec3 bermNormal = (d0 + d1) * (0.5f * rimHeight) + Vec3(0, bermM, 0);
        b.quad(edge0, foot0, foot1, edge1, bermNormal, shade(look.berm, 0.94f + 0.1f * hash01(i, 7)));
    }
    return b.build("bowl");
}

Mesh bowlRingsMesh(const std::vector<float>& radii, float widthM, int segments, Color paint) {
    MeshBuilder b;
    const float step = 2.0f * kPi / static_cast<float>(segments);
    const float y = kBowlFloorLift + kPaintLift;
    for (float radius : radii)
        for (int i = 0; i < segments; ++i) {
            const Vec3 d0{std::sin(i * step), 0, std::cos(i * step)}, d1{std::sin((i + 1) * step), 0, std::cos((i + 1) * step)};
            const float r0 = radius - widthM * 0.5f, r1 = radius + widthM * 0.5f;
            const Vec3 lift{0, y, 0};
            b.quad(d0 * r0 + lift, d0 * r1 + lift, d1 * r1 + lift, d1 * r0 + lift, Vec3::up(), paint);
        }
    return b.build("bowl rings");
}

Mesh waterMesh(float halfX, float halfZ, float cellM, Color water) {
    Mesh m;
    m.name = "water";
    const int nx = std::max(1, static_cast<int>(std::ceil(2.0f * halfX / cellM)));
    const int nz = std::max(1, static_cast<int>(std::ceil(2.0f * halfZ / cellM)));
    for (int i = 0; i <= nx; ++i)
        for (int j = 0; j <= nz; ++j) {
            const float x = -halfX + 2.0f * halfX * i / nx, z = -halfZ + 2.0f * halfZ * j / nz;
            m.vertices.push_back({x, 0.0f, z});
            // Tilted a few degrees, so the highlight sparkles instead of lying as one smooth blob.
            m.normals.push_back(Vec3(0.12f * std::sin(x * 0.45f + z * 0.2f), 1.0f, 0.12f * std::cos(z * 0.5f - x * 0.25f)).normalized());
            m.colors.push_back(shade(water, 0.9f + 0.2f * hash01(i, j)));
            m.uv.push_back({static_cast<float>(i) / nx, static_cast<float>(j) / nz});
        }
    const auto index = [nz](int i, int j) { return static_cast<std::uint32_t>(i * (nz + 1) + j); };
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < nz; ++j) {
            // Clockwise seen from above: (x0, z0), (x0, z1), (x1, z1), then (x0, z0), (x1, z1), (x1, z0).
            m.triangles.insert(m.triangles.end(), {index(i, j), index(i, j + 1), index(i + 1, j + 1), index(i, j),
                                                   index(i + 1, j + 1), index(i + 1, j)});
        }
    return m;
}

Mesh lakeBedMesh(float halfX, float halfZ, float shoreM, Color bed, Color sand) {
    MeshBuilder b;
    flat(b, -halfX, -halfZ, halfX, halfZ, kBedLift, bed);
    const float ox = halfX + shoreM, oz = halfZ + shoreM;
    flat(b, -ox, -oz, ox, -halfZ, kRoadLift, sand);
    flat(b, -ox, halfZ, ox, oz, kRoadLift, sand);
    flat(b, -ox, -halfZ, -halfX, halfZ, kRoadLift, sand);
    flat(b, halfX, -halfZ, ox, halfZ, kRoadLift, sand);
    return b.build("lake bed");
}

Mesh buildingMesh(Vec3 size, Color wall, Color roof, Color window) {
    MeshBuilder b;
    const float roofBand = std::min(1.0f, size.y * 0.1f);
    const float bodyHalf = (size.y - roofBand) * 0.5f;
    b.box({0, bodyHalf, 0}, {size.x * 0.5f, 0, 0}, {0, bodyHalf, 0}, {0, 0, size.z * 0.5f}, wall);
    b.box({0, size.y - roofBand * 0.5f, 0}, {size.x * 0.5f + 0.1f, 0, 0}, {0, roofBand * 0.5f, 0},
          {0, 0, size.z * 0.5f + 0.1f}, roof);
    const Vec3 plant{size.x * 0.15f, 0.8f, size.z * 0.12f};
    b.box({size.x * 0.15f, size.y + plant.y, -size.z * 0.1f}, {plant.x, 0, 0}, {0, plant.y, 0}, {0, 0, plant.z},
          shade(wall, 0.8f));

    // Rows of windows on every wall, standing a few centimetres proud of it.
    constexpr float kFloorM = 3.5f, kBayM = 3.0f, kWindowW = 1.6f, kWindowH = 1.5f;
    const int rows = static_cast<int>((size.y - roofBand - 1.5f) / kFloorM);
    for (int face = 0; face < 4; ++face) {
        const bool alongX = face < 2;
        const Vec3 normal = alongX ? Vec3(0, 0, face == 0 ? -1.0f : 1.0f) : Vec3(face == 2 ? -1.0f : 1.0f, 0, 0);
        const Vec3 tangent = alongX ? Vec3::right() : Vec3::forward();
        const float span = alongX ? size.x : size.z, depth = (alongX ? size.z : size.x) * 0.5f + 0.05f;
        const int bays = static_cast<int>(span / kBayM);
        for (int r = 0; r < rows; ++r)
            for (int k = 0; k < bays; ++k) {
                const float u = -span * 0.5f + (k + 0.5f) * span / bays, y = 1.5f + r * kFloorM;
                const Vec3 c = normal * depth + tangent * u + Vec3(0, y + kWindowH * 0.5f, 0);
                const Vec3 hw = tangent * (kWindowW * 0.5f), hh{0, kWindowH * 0.5f, 0};
                b.quad(c - hw - hh, c - hw + hh, c + hw + hh, c + hw - hh, normal, window);
            }
    }
    return b.build("building");
}

}  // namespace skid::content
