/*
 * Generates the garage's static geometry in code, from boxes, quads and triangles gathered in a
 * MeshBuilder. Each function starts a fresh builder and returns one finished mesh with the colours
 * passed in. Rooms have their surfaces facing inwards, while stands and the platform face
 * outwards.
 */
#include "content/garage/hall_meshes.h"

#include <cmath>

#include "content/meshes/mesh_builder.h"

namespace skid::content {

namespace {
const Vec3 kX{1, 0, 0}, kY{0, 1, 0}, kZ{0, 0, 1};

void block(MeshBuilder& b, Vec3 centre, Vec3 half, Color color) {
    b.box(centre, kX * half.x, kY * half.y, kZ * half.z, color);
}
}  // namespace

Mesh hallMesh(Vec2 half, float height, float tile, const HallColours& c) {
    MeshBuilder b;
    // Rounding up covers a floor that is no whole number of tiles, and fmin below trims the last
    // one: with half size 22 and tile 3, the fifteenth tile runs from 20 to 22.
    const int nx = static_cast<int>(std::ceil(2.0f * half.x / tile));
    const int nz = static_cast<int>(std::ceil(2.0f * half.y / tile));
    for (int i = 0; i < nx; ++i)
        for (int k = 0; k < nz; ++k) {
            const float x0 = -half.x + tile * i, z0 = -half.y + tile * k;
            const float x1 = std::fmin(x0 + tile, half.x), z1 = std::fmin(z0 + tile, half.y);
            b.quad({x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}, kY, (i + k) % 2 ? c.floorA : c.floorB);
        }
    // Walls face inwards; a trim band runs round them at eye height.
    const float hx = half.x, hz = half.y;
    // Each row holds the two floor corners of a wall and the normal pointing into the room.
    const Vec3 walls[4][3] = {{{-hx, 0, hz}, {hx, 0, hz}, -kZ}, {{hx, 0, -hz}, {-hx, 0, -hz}, kZ},
                              {{-hx, 0, -hz}, {-hx, 0, hz}, kX}, {{hx, 0, hz}, {hx, 0, -hz}, -kX}};
    for (const auto& w : walls) {
        const Vec3 up{0, height, 0};
        b.quad(w[0], w[1], w[1] + up, w[0] + up, w[2], c.wall);
        // The band stands 0.02 off the wall, since two surfaces in the same plane would flicker.
        const Vec3 in = w[2] * 0.02f, low{0, 1.4f, 0}, high{0, 1.8f, 0};
        b.quad(w[0] + in + low, w[1] + in + low, w[1] + in + high, w[0] + in + high, w[2], c.trim);
    }
    b.quad({-hx, height, -hz}, {hx, height, -hz}, {hx, height, hz}, {-hx, height, hz}, -kY, c.ceiling);
    // Lamp strips hang under the ceiling along the hall.
    for (float x = -hx + 5.5f; x < hx - 2.0f; x += 11.0f)
        block(b, {x, height - 0.15f, 0}, {0.35f, 0.08f, hz - 3.0f}, c.lamp);
    return b.build("Hall");
}

Mesh standMesh(float width, float length, float height, Color top, Color edge) {
    MeshBuilder b;
    block(b, {0, height * 0.5f, 0}, {width * 0.5f + 0.12f, height * 0.5f, length * 0.5f + 0.12f}, edge);
    // Raised by 0.01 so that the top colour shows above the edge block, which stays visible as a
    // 0.12 rim on every side.
    block(b, {0, height * 0.5f + 0.01f, 0}, {width * 0.5f, height * 0.5f, length * 0.5f}, top);
    return b.build("Stand");
}

Mesh showroomMesh(const ShowroomColours& c) {
    MeshBuilder b;
    block(b, {0, -0.05f, 0}, {14.0f, 0.05f, 14.0f}, c.floor);
    // An even count keeps the two wedge colours alternating where the circle closes.
    constexpr int kSides = 24;
    for (int i = 0; i < kSides; ++i) {
        const float a0 = 2.0f * kPi * i / kSides, a1 = 2.0f * kPi * (i + 1) / kSides;
        const Vec3 p0{3.4f * std::sin(a0), 0.25f, 3.4f * std::cos(a0)}, p1{3.4f * std::sin(a1), 0.25f, 3.4f * std::cos(a1)};
        b.triangle({0, 0.25f, 0}, p1, p0, kY, i % 2 ? c.platform : c.edge * 0.4f + c.platform * 0.6f);
        b.quad(p0, p1, p1 - Vec3{0, 0.25f, 0}, p0 - Vec3{0, 0.25f, 0}, Vec3{p0.x + p1.x, 0, p0.z + p1.z}, c.edge);
    }
    // A round room about the platform, seen from inside, so the window's camera sees only it.
    constexpr int kWalls = 32;
    for (int i = 0; i < kWalls; ++i) {
        const float a0 = 2.0f * kPi * i / kWalls, a1 = 2.0f * kPi * (i + 1) / kWalls;
        const Vec3 p0{11.0f * std::sin(a0), 0, 11.0f * std::cos(a0)}, p1{11.0f * std::sin(a1), 0, 11.0f * std::cos(a1)};
        // The same sum as on the platform's rim, negated, turns these normals towards the centre.
        b.quad(p0, p1, p1 + Vec3{0, 8, 0}, p0 + Vec3{0, 8, 0}, Vec3{-(p0.x + p1.x), 0, -(p0.z + p1.z)}, c.wall);
    }
    return b.build("Showroom");
}

}  // namespace skid::content
