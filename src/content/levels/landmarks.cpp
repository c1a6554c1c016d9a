/*
 * Builds each landmark as one mesh out of boxes, prisms, bars and single faces, in a MeshBuilder
 * of its own. The shapes start at y = 0, so a caller places them by the foot and turns them about
 * the vertical axis. Boxes are given as a centre and three half-size vectors, which is why full
 * sizes are halved throughout. Sizes passed in do not always cover the whole shape: lamps, masts,
 * roofs and blades can reach higher.
 */
#include "content/levels/landmarks.h"

#include <cmath>

#include "content/meshes/mesh_builder.h"

namespace skid::content {

namespace {
// A length along one axis, used for the half sizes of boxes and, through hz, for face normals.
Vec3 hx(float v) { return {v, 0, 0}; }
Vec3 hy(float v) { return {0, v, 0}; }
Vec3 hz(float v) { return {0, 0, v}; }

// Alpha is kept and nothing is clamped here, so a factor above 1 could push a channel past full.
Color shade(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

}  // namespace

Mesh gantryMesh(float spanM, float heightM, Color frame, Color banner) {
    MeshBuilder b;
    const float half = spanM * 0.5f;
    b.box({-half, heightM * 0.5f, 0}, hx(0.35f), hy(heightM * 0.5f), hz(0.35f), frame);
    b.box({half, heightM * 0.5f, 0}, hx(0.35f), hy(heightM * 0.5f), hz(0.35f), frame);
    // 1.2 m deep with its top at heightM, and wide enough to cover the outer faces of both
    // uprights.
    b.box({0, heightM - 0.6f, 0}, hx(half + 0.35f), hy(0.6f), hz(0.3f), banner);
    // A chequered strip along the banner's foot, both faces.
    for (int k = 0; k < 16; ++k) {
        const float x0 = -half + spanM * k / 16.0f, x1 = x0 + spanM / 16.0f;
        const Color c = k % 2 ? Color::fromBytes(20, 20, 22) : Color::fromBytes(245, 245, 245);
        for (float side : {-1.0f, 1.0f}) {
            // Hangs directly under the banner, whose lower edge is at heightM - 1.2. Vehicles
            // therefore have heightM - 1.5 of headroom, 6 m for a 7.5 m gantry.
            const float z = side * 0.32f, y0 = heightM - 1.5f, y1 = heightM - 1.2f;
            b.quad({x0, y0, z}, {x0, y1, z}, {x1, y1, z}, {x1, y0, z}, hz(side), c);
        }
    }
    return b.build("gantry");
}

// The origin is the middle of the front edge at z = 0, and the rows go back along +z: six rows of
// 1.2 m reach 7.2 m.
Mesh grandstandMesh(float lengthM, int rows, Color seats, Color frame) {
    MeshBuilder b;
    const float half = lengthM * 0.5f, step = 1.2f, rise = 0.8f;
    for (int r = 0; r < rows; ++r) {
        const Color c = shade(seats, r % 2 ? 0.85f : 1.0f);
        b.box({0, rise * (r + 0.5f), step * (r + 0.5f)}, hx(half), hy(rise * (r + 0.5f)), hz(step * 0.5f), c);
    }
    const float top = rise * rows + 3.0f, back = step * rows;
    b.box({-half, top * 0.5f, back}, hx(0.2f), hy(top * 0.5f), hz(0.2f), frame);
    b.box({half, top * 0.5f, back}, hx(0.2f), hy(top * 0.5f), hz(0.2f), frame);
    // The roof runs from z = -1 to 1 m behind the back posts and overhangs each end by 0.5 m.
    b.box({0, top, back * 0.5f}, hx(half + 0.5f), hy(0.15f), hz(back * 0.5f + 1.0f), frame);
    return b.build("grandstand");
}

Mesh lighthouseMesh(float heightM, Color a, Color bColour) {
    MeshBuilder b;
    const int bands = 6;
    for (int k = 0; k < bands; ++k) {
        // A band's top height and radius equal the next one's bottom, so the taper has no steps.
        // At 24 m each band is 4 m high, and the second narrows from 3.0 to 2.8.
        const float y0 = heightM * k / bands, y1 = heightM * (k + 1) / bands;
        const float r0 = mathf::lerp(3.2f, 2.0f, static_cast<float>(k) / bands);
        const float r1 = mathf::lerp(3.2f, 2.0f, static_cast<float>(k + 1) / bands);
        b.prism({}, y0, y1, r0, r1, 10, k % 2 ? bColour : a);
    }
    b.prism({}, heightM, heightM + 2.5f, 1.6f, 1.6f, 8, Color::fromBytes(255, 236, 150));
    // The zero top radius makes a cone, wider at its foot than the lamp below. The finished tower
    // is heightM + 4 high.
    b.prism({}, heightM + 2.5f, heightM + 4.0f, 2.0f, 0.0f, 8, shade(bColour, 0.8f));
    return b.build("lighthouse");
}

Mesh containerStackMesh(int columns, int levels, const Color* colours, int colourCount) {
    MeshBuilder b;
    const float w = 2.5f, h = 2.6f, l = 12.0f;
    for (int c = 0; c < columns; ++c)
        for (int k = 0; k < levels; ++k) {
            // With 5 columns and 3 levels only column 4 loses its top box: 4 * 7 + 2 * 3 = 34,
            // which leaves 4 when divided by 5. Only the top level is tested, so no box is left
            // floating.
            if ((c * 7 + k * 3) % 5 == 4 && k == levels - 1) continue;  // a gap in the top row
            // colourCount has to be above zero and no larger than the array, since the index wraps
            // at it.
            const Color colour = colours[(c * 3 + k) % colourCount];
            // Centres the row on the origin: five columns sit at -5.2, -2.6, 0, 2.6 and 5.2.
            // Taking 0.02 off the half height leaves a 4 cm line between levels.
            b.box({(c - (columns - 1) * 0.5f) * (w + 0.1f), h * (k + 0.5f), 0}, hx(w * 0.5f), hy(h * 0.5f - 0.02f),
                  hz(l * 0.5f), colour);
        }
    return b.build("containers");
}

Mesh craneMesh(float heightM, float reachM, Color steel, Color cab) {
    MeshBuilder b;
    const float gauge = 5.0f;
    // The legs lean in from 5 m out at the ground to 3 m at the top, under a platform that reaches
    // 4 m.
    for (float x : {-gauge, gauge})
        for (float z : {-gauge, gauge}) b.bar({x, 0, z}, {x * 0.6f, heightM, z * 0.6f}, 0.6f, steel);
    b.box({0, heightM, 0}, hx(gauge * 0.8f), hy(0.6f), hz(gauge * 0.8f), steel);
    // The boom runs from z = -10, behind the legs, to exactly reachM in front. With a reach of 34
    // its centre is at 12 and its half length is 22.
    b.box({0, heightM + 1.2f, reachM * 0.5f - gauge}, hx(0.8f), hy(0.6f), hz(reachM * 0.5f + gauge), steel);
    b.box({0, heightM + 2.4f, -gauge * 0.4f}, hx(1.6f), hy(1.2f), hz(1.6f), cab);
    // The hoist cable hangs 2 m inside the boom's tip and stops at half the crane's height.
    b.bar({0, heightM + 1.0f, reachM - 2.0f}, {0, heightM * 0.5f, reachM - 2.0f}, 0.15f, shade(steel, 0.5f));
    return b.build("crane");
}

Mesh hangarMesh(Vec3 size, Color walls, Color door) {
    MeshBuilder b;
    // size.y is the height of the ridge; the walls take 65% of it, so a 10 m hangar has 6.5 m
    // walls.
    const float hw = size.x * 0.5f, hd = size.z * 0.5f, wallH = size.y * 0.65f;
    b.box({0, wallH * 0.5f, 0}, hx(hw), hy(wallH * 0.5f), hz(hd), walls);
    // A pitched roof from the walls' top to the ridge.
    const Color roof = shade(walls, 0.75f);
    b.quad({-hw, wallH, -hd}, {-hw, wallH, hd}, {0, size.y, hd}, {0, size.y, -hd}, Vec3(-1, 1, 0), roof);
    b.quad({hw, wallH, -hd}, {0, size.y, -hd}, {0, size.y, hd}, {hw, wallH, hd}, Vec3(1, 1, 0), roof);
    b.triangle({-hw, wallH, -hd}, {0, size.y, -hd}, {hw, wallH, -hd}, hz(-1), walls);
    b.triangle({-hw, wallH, hd}, {hw, wallH, hd}, {0, size.y, hd}, hz(1), walls);
    // The door is a single face 5 cm in front of the -z wall, since in the same plane the two
    // would flicker. That makes -z the front.
    b.quad({-hw * 0.7f, 0, -hd - 0.05f}, {-hw * 0.7f, wallH * 0.85f, -hd - 0.05f}, {hw * 0.7f, wallH * 0.85f, -hd - 0.05f},
           {hw * 0.7f, 0, -hd - 0.05f}, hz(-1), door);
    return b.build("hangar");
}

Mesh controlTowerMesh(float heightM, Color shaft, Color glass) {
    MeshBuilder b;
    b.prism({}, 0.0f, heightM, 2.6f, 2.2f, 8, shaft);
    // heightM is the shaft alone: the cab, its roof and the mast bring the total to heightM + 8.
    b.prism({}, heightM, heightM + 3.0f, 4.5f, 4.8f, 8, glass);
    b.prism({}, heightM + 3.0f, heightM + 3.6f, 5.0f, 5.0f, 8, shade(shaft, 0.8f));
    b.bar({0, heightM + 3.6f, 0}, {0, heightM + 8.0f, 0}, 0.2f, Color::fromBytes(220, 40, 40));
    return b.build("control tower");
}

Mesh windTurbineMesh(float heightM, Color paint) {
    MeshBuilder b;
    b.prism({}, 0.0f, heightM, 1.4f, 0.7f, 8, paint);
    b.box({0, heightM, 0.6f}, hx(0.9f), hy(0.9f), hz(2.2f), paint);
    // 0.2 m in front of the housing, whose front face is at z = -1.6, so the blades turn clear of
    // it on the -z side.
    const Vec3 hub{0, heightM, -1.8f};
    for (int k = 0; k < 3; ++k) {
        // A third of a turn apart; the 0.3 rad offset keeps the first blade from pointing straight
        // up. At 40 m each blade is 18 m long.
        const float a = k * 2.0f * kPi / 3.0f + 0.3f;
        const Vec3 tip = hub + Vec3(std::sin(a), std::cos(a), 0) * (heightM * 0.45f);
        b.bar(hub, tip, 0.6f, shade(paint, 0.95f));
    }
    return b.build("wind turbine");
}

Mesh waterTowerMesh(float heightM, Color tank, Color legs) {
    MeshBuilder b;
    // The legs and the tank both scale from this. Leg tops are 0.8 * 1.41 = 1.13 r from the axis,
    // inside the tank's 1.4 r, so they end beneath it.
    const float r = heightM * 0.18f;
    for (float x : {-r, r})
        for (float z : {-r, r}) b.bar({x * 1.2f, 0, z * 1.2f}, {x * 0.8f, heightM * 0.7f, z * 0.8f}, 0.4f, legs);
    b.prism({}, heightM * 0.7f, heightM * 0.95f, r * 1.4f, r * 1.4f, 12, tank);
    // The cone rises past heightM: a 20 m tower has its tank from 14 to 19 m and its tip at 21.6
    // m.
    b.prism({}, heightM * 0.95f, heightM * 1.08f, r * 1.4f, 0.0f, 12, shade(tank, 0.8f));
    return b.build("water tower");
}

}  // namespace skid::content
