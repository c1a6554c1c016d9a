#include "content/cars/wheel_meshes.h"

#include <cmath>

#include "content/meshes/mesh_builder.h"

namespace skid::content {

namespace {
struct TyreLook {
    int segments = 16;
    /// Rim radius as a share of the tyre radius.
    float rim = 0.64f;
    /// Depth of the disc recess as a share of the tyre width.
    float recess = 0.35f;
    Color tread = Color::fromBytes(24, 24, 26);
    Color sidewall = Color::fromBytes(34, 34, 36);
    Color barrel = Color::fromBytes(90, 90, 95);
};

struct DiscLook {
    int spokes = 5;
    int latticeSpokes = 12;
    /// The lattice spokes lean this far round between hub and rim, in radians.
    float latticeTwist = 0.5f;
    int segments = 16;
    /// Shares of the rim radius.
    float hub = 0.22f;
    float ringInner = 0.84f;
    float spokeWidth = 0.2f;
    float latticeSpokeWidth = 0.07f;
    /// The hub stands proud of the face by this share of the tyre width.
    float hubProud = 0.06f;
};

/// A point on a circle about the x axis.
Vec3 onCircle(float x, float radius, float angle) { return {x, radius * std::cos(angle), radius * std::sin(angle)}; }

float segmentAngle(int i, int segments) { return 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments); }

/// Flat ring between two radii in the plane x = `x`, facing along `outward`.
void annulus(MeshBuilder& b, float x, float inner, float outer, int segments, Vec3 outward, Color color) {
    for (int i = 0; i < segments; ++i) {
        const float a0 = segmentAngle(i, segments), a1 = segmentAngle(i + 1, segments);
        if (inner > 0.0f)
            b.quad(onCircle(x, inner, a0), onCircle(x, outer, a0), onCircle(x, outer, a1), onCircle(x, inner, a1),
                   outward, color);
        else
            b.triangle({x, 0, 0}, onCircle(x, outer, a0), onCircle(x, outer, a1), outward, color);
    }
}

/// Open cylinder about the x axis from x0 to x1; `inwards` makes it face the axis.
void barrel(MeshBuilder& b, float x0, float x1, float radius, int segments, bool inwards, Color color) {
    for (int i = 0; i < segments; ++i) {
        const float a0 = segmentAngle(i, segments), a1 = segmentAngle(i + 1, segments);
        const Vec3 out = onCircle(0, 1, (a0 + a1) * 0.5f);
        b.quad(onCircle(x0, radius, a0), onCircle(x1, radius, a0), onCircle(x1, radius, a1), onCircle(x0, radius, a1),
               inwards ? -out : out, color);
    }
}

/// The hub: a short closed cylinder standing out of the face.
void hub(MeshBuilder& b, float back, float front, float radius, int segments, Color color) {
    barrel(b, back, front, radius, segments, false, color);
    annulus(b, front, 0.0f, radius, segments, Vec3::right(), color);
}
}  // namespace

Mesh makeTyreMesh(float radiusM, float widthM) {
    const TyreLook look;
    MeshBuilder b;
    const float half = widthM * 0.5f, rim = radiusM * look.rim, recessX = half - widthM * look.recess;
    barrel(b, -half, half, radiusM, look.segments, false, look.tread);
    annulus(b, half, rim, radiusM, look.segments, Vec3::right(), look.sidewall);
    barrel(b, recessX, half, rim, look.segments, true, look.barrel);
    annulus(b, recessX, 0.0f, rim, look.segments, Vec3::right(), look.barrel);
    annulus(b, -half, 0.0f, radiusM, look.segments, Vec3::left(), look.sidewall);
    return b.build("tyre");
}

Mesh makeDiscMesh(DiscDesign design, float tyreRadiusM, float tyreWidthM) {
    const TyreLook tyre;
    const DiscLook look;
    MeshBuilder b;
    const Color metal = Color::white();  // the disc material's colour tints it
    const float rim = tyreRadiusM * tyre.rim * 0.98f, depth = tyreWidthM * tyre.recess * 0.9f;
    const float hubR = rim * look.hub, face = -0.005f, proud = tyreWidthM * look.hubProud;
    switch (design) {
        case DiscDesign::Solid:
            annulus(b, face, hubR, rim, look.segments, Vec3::right(), metal);
            barrel(b, -depth, face, rim, look.segments, false, metal);
            break;
        case DiscDesign::Spokes:
        case DiscDesign::Lattice: {
            annulus(b, face, rim * look.ringInner, rim, look.segments, Vec3::right(), metal);
            barrel(b, -depth, face, rim * look.ringInner, look.segments, true, metal);
            const bool lattice = design == DiscDesign::Lattice;
            const int count = lattice ? look.latticeSpokes : look.spokes;
            const float width = rim * (lattice ? look.latticeSpokeWidth : look.spokeWidth);
            for (int i = 0; i < count; ++i) {
                const float a = segmentAngle(i, count);
                // Lattice spokes lean alternately one way and the other so they cross like a mesh.
                const float lean = lattice ? (i % 2 == 0 ? look.latticeTwist : -look.latticeTwist) : 0.0f;
                b.bar(onCircle(face - width * 0.5f, hubR * 0.9f, a),
                      onCircle(face - width * 0.5f, rim * look.ringInner * 1.02f, a + lean), width, metal);
            }
            break;
        }
    }
    hub(b, face - proud, proud, hubR, look.segments / 2, metal);
    return b.build("disc");
}

DiscDesign discDesignAt(int index) {
    const int wrapped = ((index % kDiscDesignCount) + kDiscDesignCount) % kDiscDesignCount;
    return static_cast<DiscDesign>(wrapped);
}

}  // namespace skid::content
