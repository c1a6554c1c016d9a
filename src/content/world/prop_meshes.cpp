/*
 * Builds each prop as a single mesh out of prisms, boxes, bars, loose faces and lumpy blobs
 * gathered in a mesh builder. Leaves, rocks and clouds go through the blob routine, which takes
 * its irregularities from the integer hash, so the same seed and detail give the same prop again.
 * The far versions keep the main dimensions and cut the number of faces. Dimensions are written
 * straight into the code, so parts that meet or overlap have to be changed together.
 */
#include "content/world/prop_meshes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/meshes/mesh_builder.h"

namespace skid::content {

namespace {

// Alpha is kept and nothing is clamped here, so a factor above 1, as some callers use, can push a
// bright channel past 1.
Color shade(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

/// A lumpy ellipsoid of `slices` x `stacks` faces; every corner pushed in or out a little, the
/// same corner for the faces that share it so nothing cracks. Faces light towards the top.
/// Corners below `floorY` (in the blob's frame, -1..1) are pressed flat onto it.
void blob(MeshBuilder& b, Vec3 centre, Vec3 radii, int slices, int stacks, float lumpiness, std::uint32_t seed,
          Color colour, float floorY = -1.0f) {
    // The grid has one column more than there are slices; the extra column repeats the first, so
    // faces can use i + 1 without wrapping.
    std::vector<Vec3> corners(static_cast<std::size_t>((slices + 1) * (stacks + 1)));
    const auto at = [&](int i, int j) -> Vec3& { return corners[static_cast<std::size_t>(j * (slices + 1) + i)]; };
    for (int j = 0; j <= stacks; ++j)
        for (int i = 0; i <= slices; ++i) {
            // Taking `i % slices` here and in the hash gives the last column the angle and lump of
            // the first, which closes the seam exactly.
            const float polar = kPi * static_cast<float>(j) / stacks, around = 2.0f * kPi * static_cast<float>(i % slices) / slices;
            const bool pole = j == 0 || j == stacks;
            // Lumps scale a corner by 1 plus or minus half the lumpiness: 0.35 gives 0.825 to
            // 1.175. Poles are left alone, since all columns meet there and must agree on one
            // point.
            const float lump = pole ? 1.0f : 1.0f + lumpiness * (propHash(seed, static_cast<std::uint32_t>(j * 97 + i % slices)) - 0.5f);
            Vec3 d{std::sin(polar) * std::sin(around) * lump, std::cos(polar) * lump, std::sin(polar) * std::cos(around) * lump};
            d.y = std::max(d.y, floorY);
            at(i, j) = centre + Vec3::scale(d, radii);
        }
    for (int j = 0; j < stacks; ++j)
        for (int i = 0; i < slices; ++i) {
            const Vec3 p0 = at(i, j), p1 = at(i + 1, j), p2 = at(i + 1, j + 1), p3 = at(i, j + 1);
            const Vec3 mid = (p0 + p1 + p2 + p3) * 0.25f;
            // Runs from about -1 at the foot to 1 at the top; the lower bound on the radius
            // prevents a division by zero for a flat blob.
            const float up = (mid.y - centre.y) / std::max(radii.y, 1e-3f);
            // Brightness goes from roughly 0.66 below to 1.08 on top. The shifted seed keeps a
            // face's tint independent of the lumps of its corners.
            const Color c = shade(colour, 0.82f + 0.16f * up + 0.1f * propHash(seed + 7u, static_cast<std::uint32_t>(j * 31 + i)));
            // In the top row p0 and p1 are the same pole point, and in the bottom row p2 and p3
            // are, so those faces are triangles instead of quads with a collapsed edge.
            if (j == 0)
                b.triangle(p0, p2, p3, mid - centre, c);
            else if (j == stacks - 1)
                b.triangle(p0, p1, p2, mid - centre, c);
            else
                b.quad(p0, p1, p2, p3, mid - centre, c);
        }
}

}  // namespace

// Relies on unsigned arithmetic wrapping round. The low 16 bits are divided by 65535, so both 0
// and 1 can come out. Changing a constant reshapes every seeded prop.
float propHash(std::uint32_t a, std::uint32_t b) {
    std::uint32_t h = a * 0x9e3779b1u ^ (b + 0x7f4a7c15u) * 0x85ebca6bu;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

Mesh broadleafTreeMesh(Color leaves, Color trunk, std::uint32_t seed, PropDetail detail) {
    const bool far = detail == PropDetail::Far;
    MeshBuilder b;
    // The trunk ends at 2.6 m, inside the main crown, whose lowest point is at 2.3 m, so no gap
    // shows between them.
    b.prism({}, 0.0f, 2.6f, 0.26f, 0.17f, far ? 4 : 6, trunk);
    if (!far) b.bar({0, 1.9f, 0}, {0.8f, 2.9f, 0.2f}, 0.16f, trunk);  // a branch no one sees from afar
    blob(b, {0, 3.9f, 0}, {1.9f, 1.6f, 1.9f}, far ? 6 : 8, far ? 3 : 5, 0.35f, seed, leaves);
    blob(b, {0.9f, 3.3f, 0.4f}, {1.3f, 1.1f, 1.3f}, far ? 5 : 7, far ? 3 : 4, 0.4f, seed + 1u, shade(leaves, 0.92f));
    blob(b, {-0.7f, 3.5f, -0.6f}, {1.4f, 1.2f, 1.3f}, far ? 5 : 7, far ? 3 : 4, 0.4f, seed + 2u, shade(leaves, 1.05f));
    return b.build("broadleaf tree");
}

Mesh pineTreeMesh(Color needles, Color trunk, PropDetail detail) {
    const bool far = detail == PropDetail::Far;
    MeshBuilder b;
    b.prism({}, 0.0f, 2.0f, 0.24f, 0.18f, far ? 4 : 5, trunk);
    for (int k = 0; k < 4; ++k) {
        // The cones span 1.2 to 4.1, 2.8 to 5.4, 4.4 to 6.7 and 6.0 to 8.0 m. Each starts below
        // the tip of the one before, which hides that tip.
        const float y0 = 1.2f + 1.6f * k, y1 = y0 + 2.9f - 0.3f * k;
        b.prism({}, y0, y1, 2.0f - 0.42f * k, 0.0f, far ? 5 : 8, shade(needles, 0.9f + 0.06f * k));
    }
    return b.build("pine tree");
}

Mesh poplarTreeMesh(Color leaves, Color bark, Color bands, std::uint32_t seed, PropDetail detail) {
    const bool far = detail == PropDetail::Far;
    MeshBuilder b;
    // Each piece's top radius equals the next one's foot radius, so the trunk narrows from 0.2 to
    // 0.12 without steps while the colours alternate.
    for (int k = 0; k < 4; ++k) b.prism({}, k * 0.9f, (k + 1) * 0.9f, 0.2f - 0.02f * k, 0.18f - 0.02f * k, far ? 4 : 6, k % 2 ? bands : bark);
    blob(b, {0, 5.6f, 0}, {1.3f, 3.6f, 1.3f}, far ? 5 : 7, far ? 4 : 6, 0.3f, seed, leaves);
    return b.build("poplar tree");
}

Mesh bushMesh(Color leaves, std::uint32_t seed, PropDetail detail) {
    const bool far = detail == PropDetail::Far;
    MeshBuilder b;
    blob(b, {0, 0.55f, 0}, {1.1f, 0.7f, 1.0f}, far ? 5 : 7, far ? 3 : 4, 0.45f, seed, leaves, -0.6f);
    blob(b, {0.6f, 0.45f, 0.3f}, {0.7f, 0.55f, 0.7f}, far ? 4 : 6, far ? 3 : 4, 0.4f, seed + 3u, shade(leaves, 1.1f), -0.6f);
    return b.build("bush");
}

Mesh rockMesh(Color stone, std::uint32_t seed, PropDetail detail) {
    const bool far = detail == PropDetail::Far;
    MeshBuilder b;
    // The floor of -0.4 lands on the ground because 0.3 - 0.4 * 0.75 = 0; changing the centre
    // height or the vertical radius means changing it as well.
    blob(b, {0, 0.3f, 0}, {0.9f, 0.75f, 0.8f}, far ? 5 : 6, far ? 3 : 4, 0.6f, seed, stone, -0.4f);
    return b.build("rock");
}

Mesh lampPostMesh(Color pole, Color lamp) {
    MeshBuilder b;
    b.prism({}, 0.0f, 0.5f, 0.2f, 0.15f, 6, shade(pole, 0.8f));
    b.prism({}, 0.5f, 6.0f, 0.1f, 0.07f, 6, pole);
    b.bar({0, 5.9f, 0}, {0, 6.1f, 1.5f}, 0.09f, pole);
    b.box({0, 6.05f, 1.7f}, {0.2f, 0, 0}, {0, 0.1f, 0}, {0, 0, 0.35f}, shade(pole, 0.6f));
    // The glass underneath, bright so it reads as a lamp in daylight too.
    b.quad({-0.16f, 5.94f, 1.4f}, {-0.16f, 5.94f, 2.0f}, {0.16f, 5.94f, 2.0f}, {0.16f, 5.94f, 1.4f}, Vec3::down(), lamp);
    return b.build("lamp post");
}

Mesh fencePanelMesh(float lengthM, Color wood) {
    MeshBuilder b;
    const float half = lengthM * 0.5f;
    for (float x : {-half, 0.0f, half})
        b.box({x, 0.6f, 0}, {0.07f, 0, 0}, {0, 0.6f, 0}, {0, 0, 0.07f}, shade(wood, 0.85f));
    // The rails run the full length and the end posts are centred on the ends, so panels placed
    // `lengthM` apart join with their posts overlapping.
    for (float y : {0.45f, 0.95f}) b.box({0, y, 0}, {half, 0, 0}, {0, 0.07f, 0}, {0, 0, 0.035f}, wood);
    return b.build("fence");
}

Mesh chevronSignMesh(Color board, Color chevron, Color post) {
    MeshBuilder b;
    for (float x : {-0.9f, 0.9f}) b.box({x, 0.8f, 0}, {0.05f, 0, 0}, {0, 0.8f, 0}, {0, 0, 0.05f}, post);
    b.box({0, 1.9f, 0}, {1.3f, 0, 0}, {0, 0.45f, 0}, {0, 0, 0.04f}, board);
    for (float side : {-1.0f, 1.0f})
        for (int k = 0; k < 3; ++k) {
            // A ">" of two slanted strokes.
            const float x = -0.75f + 0.6f * k, z = side * 0.05f;
            // Strokes lie 1 cm off the board's faces. Both sides use the same x values, so the
            // chevrons point along +x in the world and appear to point opposite ways to viewers on
            // either side.
            b.quad({x, 1.55f, z}, {x + 0.14f, 1.55f, z}, {x + 0.36f, 1.9f, z}, {x + 0.22f, 1.9f, z}, {0, 0, side}, chevron);
            b.quad({x + 0.22f, 1.9f, z}, {x + 0.36f, 1.9f, z}, {x + 0.14f, 2.25f, z}, {x, 2.25f, z}, {0, 0, side}, chevron);
        }
    return b.build("chevron sign");
}

Mesh directionSignMesh(Color board, Color arrow, Color post) {
    MeshBuilder b;
    b.box({0, 1.3f, 0.08f}, {0.06f, 0, 0}, {0, 1.3f, 0}, {0, 0, 0.06f}, post);
    b.box({0, 2.5f, 0}, {1.1f, 0, 0}, {0, 0.55f, 0}, {0, 0, 0.03f}, board);
    // A plate 5 cm larger all round but thinner than the board, so only its edge shows, as a
    // border in the arrow colour.
    b.box({0, 2.5f, 0}, {1.15f, 0, 0}, {0, 0.6f, 0}, {0, 0, 0.02f}, arrow);
    for (int row = 0; row < 2; ++row) {
        // `dir` mirrors the arrow: the lower row points to -x and the upper to +x. Mirroring also
        // reverses the order of the corners, while the normal handed over stays the same.
        const float y = 2.2f + 0.55f * row, z = -0.035f, dir = row ? 1.0f : -1.0f;
        b.quad({-0.6f * dir, y - 0.05f, z}, {-0.6f * dir, y + 0.05f, z}, {0.4f * dir, y + 0.05f, z}, {0.4f * dir, y - 0.05f, z},
               Vec3::back(), arrow);
        b.triangle({0.4f * dir, y - 0.18f, z}, {0.4f * dir, y + 0.18f, z}, {0.7f * dir, y, z}, Vec3::back(), arrow);
    }
    return b.build("direction sign");
}

Mesh barrierMesh(float lengthM, Color concrete, Color stripeA, Color stripeB) {
    MeshBuilder b;
    const float half = lengthM * 0.5f;
    // A sloped profile, wide at the foot: two slopes on each side and a flat top.
    const float foot = 0.32f, waist = 0.16f, top = 0.1f, waistY = 0.28f, height = 0.85f;
    for (float side : {-1.0f, 1.0f}) {
        const Vec3 n{0, 0, side};
        b.quad({-half, 0, foot * side}, {half, 0, foot * side}, {half, waistY, waist * side}, {-half, waistY, waist * side},
               n + Vec3(0, 0.8f, 0), shade(concrete, 0.9f));
        b.quad({-half, waistY, waist * side}, {half, waistY, waist * side}, {half, height, top * side},
               {-half, height, top * side}, n, concrete);
        // Stripes along the upper face, offset a little off it.
        const int stripes = std::max(2, static_cast<int>(lengthM / 0.5f));
        for (int k = 0; k < stripes; ++k) {
            const float x0 = -half + lengthM * k / stripes, x1 = x0 + lengthM / stripes;
            const float z0 = (waist + 0.012f) * side, z1 = (top + 0.012f) * side;
            // The blends follow the slope only roughly, leaving the stripes about 2 cm off the
            // concrete at their lower edge and 1 cm at the upper, so they don't sink into it.
            // Adding the side swaps which colour comes first on the two faces.
            b.quad({x0, waistY + 0.08f, z0 * 0.97f + z1 * 0.03f}, {x1, waistY + 0.08f, z0 * 0.97f + z1 * 0.03f},
                   {x1, height - 0.08f, z1 * 0.9f + z0 * 0.1f}, {x0, height - 0.08f, z1 * 0.9f + z0 * 0.1f}, n,
                   (k + (side > 0)) % 2 ? stripeA : stripeB);
        }
    }
    b.quad({-half, height, -top}, {half, height, -top}, {half, height, top}, {-half, height, top}, Vec3::up(),
           shade(concrete, 1.05f));
    for (float end : {-half, half}) {
        const Color c = shade(concrete, 0.8f);
        // The end is cut in two at the waist, where the profile bends. `end` itself, negative or
        // positive, serves as the outward direction.
        b.quad({end, 0, -foot}, {end, waistY, -waist}, {end, waistY, waist}, {end, 0, foot}, {end, 0, 0}, c);
        b.quad({end, waistY, -waist}, {end, height, -top}, {end, height, top}, {end, waistY, waist}, {end, 0, 0}, c);
    }
    return b.build("barrier");
}

Mesh cloudMesh(Color top, Color bottom, std::uint32_t seed) {
    MeshBuilder b;
    // Gives 4 to 6 puffs, and 7 in the rare case where the hash is exactly 1.
    const int puffs = 4 + static_cast<int>(propHash(seed, 1) * 3.0f);
    for (int k = 0; k < puffs; ++k) {
        const float x = (static_cast<float>(k) - (puffs - 1) * 0.5f) * 11.0f + 6.0f * (propHash(seed, 10 + k) - 0.5f);
        const float z = 12.0f * (propHash(seed, 20 + k) - 0.5f);
        // Puffs shrink towards the cloud's ends. Since |x| stays below puffs * 8, the last factor
        // remains positive and the radius never falls under 9 m.
        const float r = 9.0f + 7.0f * propHash(seed, 30 + k) * (1.0f - std::fabs(x) / (puffs * 8.0f));
        // With at most 7 puffs, a step of 13 keeps clouds of neighbouring seeds from sharing puff
        // shapes.
        const std::uint32_t puff = seed * 13u + static_cast<std::uint32_t>(k);
        blob(b, {x, r * 0.35f, z}, {r * 1.3f, r * 0.8f, r}, 8, 4, 0.25f, puff, Color::lerp(bottom, top, 0.5f), -0.25f);
    }
    Mesh m = b.build("cloud");
    // Grey underneath, white where the sun lights the top.
    for (std::size_t i = 0; i < m.colors.size(); ++i) m.colors[i] = Color::lerp(bottom, top, std::clamp(0.5f + m.normals[i].y, 0.0f, 1.0f));
    return m;
}

}  // namespace skid::content
