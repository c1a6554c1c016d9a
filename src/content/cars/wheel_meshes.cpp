#include "content/cars/wheel_meshes.h"

#include <cmath>

#include "content/meshes/mesh_builder.h"

namespace skid::content {

namespace {
struct TyreLook {
    int segments = 16;
    int farSegments = 10;
    int distantSegments = 6;
    /// Rim radius as a share of the tyre radius.
    float rim = 0.64f;
    /// Depth of the disc recess as a share of the tyre width.
    float recess = 0.35f;
    Color tread = Color::fromBytes(24, 24, 26);
    Color sidewall = Color::fromBytes(34, 34, 36);
    Color barrel = Color::fromBytes(90, 90, 95);
    Color paintedDisc = Color::fromBytes(150, 150, 156);  // spokes and the gaps between, seen from afar
};

/// How one spoked design lays out its spokes.
struct SpokeLayout {
    int count;
    /// Shares of the rim radius.
    float width;
    /// How far a spoke leans round between hub and rim, radians; `alternate` flips every other.
    float lean;
    bool alternate;
    /// Spokes come in pairs this far apart, radians; 0 for single spokes.
    float pairGap;
};

SpokeLayout spokeLayout(DiscDesign design) {
    switch (design) {
        case DiscDesign::Lattice: return {12, 0.07f, 0.5f, true, 0.0f};
        case DiscDesign::Twin: return {5, 0.08f, 0.0f, false, 0.2f};
        case DiscDesign::Turbine: return {8, 0.1f, 0.7f, false, 0.0f};
        case DiscDesign::Tri: return {3, 0.34f, 0.0f, false, 0.0f};
        default: return {5, 0.2f, 0.0f, false, 0.0f};
    }
}

struct DiscLook {
    int segments = 16;
    int farSegments = 10;
    /// Shares of the rim radius.
    float hub = 0.22f;
    float ringInner = 0.84f;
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

/// A spoke as a single flat face in the plane x = `x`, from radius `inner` at `a0` to `outer` at `a1`.
void flatSpoke(MeshBuilder& b, float x, float inner, float outer, float a0, float a1, float width, Color color) {
    const Vec3 from = onCircle(x, inner, a0), to = onCircle(x, outer, a1);
    const Vec3 along = to - from;
    const Vec3 side = Vec3{0, -along.z, along.y}.normalized() * (width * 0.5f);
    b.quad(from - side, to - side, to + side, from + side, Vec3::right(), color);
}

/// The hub: a short closed cylinder standing out of the face.
void hub(MeshBuilder& b, float back, float front, float radius, int segments, Color color) {
    barrel(b, back, front, radius, segments, false, color);
    annulus(b, front, 0.0f, radius, segments, Vec3::right(), color);
}
}  // namespace

Mesh makeTyreMesh(float radiusM, float widthM, WheelDetail detail) {
    const TyreLook look;
    MeshBuilder b;
    const float half = widthM * 0.5f, rim = radiusM * look.rim, recessX = half - widthM * look.recess;
    if (detail == WheelDetail::Distant) {
        barrel(b, -half, half, radiusM, look.distantSegments, false, look.tread);
        annulus(b, half, rim, radiusM, look.distantSegments, Vec3::right(), look.sidewall);
        annulus(b, half, 0.0f, rim, look.distantSegments, Vec3::right(), look.paintedDisc);
        return b.build("tyre");
    }
    const int segments = detail == WheelDetail::Far ? look.farSegments : look.segments;
    barrel(b, -half, half, radiusM, segments, false, look.tread);
    annulus(b, half, rim, radiusM, segments, Vec3::right(), look.sidewall);
    barrel(b, recessX, half, rim, segments, true, look.barrel);
    annulus(b, recessX, 0.0f, rim, segments, Vec3::right(), look.barrel);
    annulus(b, -half, 0.0f, radiusM, segments, Vec3::left(), look.sidewall);
    return b.build("tyre");
}

Mesh makeDiscMesh(DiscDesign design, float tyreRadiusM, float tyreWidthM, WheelDetail detail) {
    const TyreLook tyre;
    const DiscLook look;
    const bool far = detail == WheelDetail::Far;
    const int segments = far ? look.farSegments : look.segments;
    MeshBuilder b;
    const Color metal = Color::white();  // the disc material's colour tints it
    const float rim = tyreRadiusM * tyre.rim * 0.98f, depth = tyreWidthM * tyre.recess * 0.9f;
    const float hubR = rim * look.hub, face = -0.005f, proud = tyreWidthM * look.hubProud;
    switch (design) {
        case DiscDesign::Solid:
            annulus(b, face, hubR, rim, segments, Vec3::right(), metal);
            if (!far) barrel(b, -depth, face, rim, segments, false, metal);
            break;
        default: {
            annulus(b, face, rim * look.ringInner, rim, segments, Vec3::right(), metal);
            if (!far) barrel(b, -depth, face, rim * look.ringInner, segments, true, metal);
            const SpokeLayout layout = spokeLayout(design);
            const float width = rim * layout.width;
            for (int i = 0; i < layout.count; ++i)
                for (int side = 0; side < (layout.pairGap > 0.0f ? 2 : 1); ++side) {
                    const float a = segmentAngle(i, layout.count) + (side == 0 ? 0.5f : -0.5f) * layout.pairGap;
                    // Alternate leans cross the spokes like a mesh; a single lean makes vanes.
                    const float lean = layout.alternate && i % 2 == 1 ? -layout.lean : layout.lean;
                    if (far) {
                        flatSpoke(b, face, hubR, rim * look.ringInner, a, a + lean, width, metal);
                        continue;
                    }
                    b.bar(onCircle(face - width * 0.5f, hubR * 0.9f, a),
                          onCircle(face - width * 0.5f, rim * look.ringInner * 1.02f, a + lean), width, metal);
                }
            break;
        }
    }
    hub(b, face - proud, proud, hubR, segments / 2, metal);
    return b.build("disc");
}

DiscDesign discDesignAt(int index) {
    const int wrapped = ((index % kDiscDesignCount) + kDiscDesignCount) % kDiscDesignCount;
    return static_cast<DiscDesign>(wrapped);
}

}  // namespace skid::content
