// The body loft, its wheel arches and its box unwrap onto the skin.
#include <algorithm>
#include <array>
#include <cmath>

#include "content/cars/body_uv_layout.h"
#include "content/cars/car_meshes.h"
#include "content/meshes/mesh_builder.h"

namespace skid::content {

namespace {
struct BodyColors {
    Color paint = Color::white();
    Color glass = Color::fromBytes(22, 28, 38);
    Color underside = Color::fromBytes(38, 38, 40);
};

struct ArchLook {
    /// Arch radius as a multiple of the wheel radius.
    float clearance = 1.12f;
    /// Sections round each arch, from one foot to the other.
    int steps = 4;
    /// The arch stops this share of the body height below the belt line.
    float beltMargin = 0.08f;
    /// Sections closer than this along the car are merged.
    float minGapM = 0.01f;
};

/// A cross-section in metres.
struct Section {
    float z, bottom, belt, top, halfBottom, halfBelt, halfTop;
    Glazing glassToNext;
};

Section sectionAt(const BodyShape& shape, const BodySize& size, float zM) {
    const auto& st = shape.stations;
    const float z = std::clamp(zM / size.lengthM, st.front().z, st.back().z);
    std::size_t i = 0;
    while (i + 2 < st.size() && st[i + 1].z <= z) ++i;
    const BodyStation& a = st[i];
    const BodyStation& b = st[i + 1];
    const float t = std::clamp((z - a.z) / (b.z - a.z), 0.0f, 1.0f);
    auto mix = [t](float x, float y) { return x + (y - x) * t; };
    const float h = size.heightM - size.groundClearanceM, w = size.widthM * 0.5f;
    auto height = [&](float f) { return size.groundClearanceM + f * h; };
    return {zM,
            height(mix(a.bottom, b.bottom)),
            height(mix(a.belt, b.belt)),
            height(mix(a.top, b.top)),
            w * mix(a.halfWidthBottom, b.halfWidthBottom),
            w * mix(a.halfWidthBelt, b.halfWidthBelt),
            w * mix(a.halfWidthTop, b.halfWidthTop),
            a.glassToNext};
}

/// Where the loft is cut: the style's stations plus, with arches, a fan of sections round each
/// wheel and one just outside each arch foot so the arch rises in a near-vertical step.
std::vector<Section> sections(const BodyShape& shape, const BodySize& size, const WheelSetup& wheels) {
    const ArchLook look;
    std::vector<float> cuts;
    for (const BodyStation& s : shape.stations) cuts.push_back(s.z * size.lengthM);
    const float tail = cuts.front(), nose = cuts.back(), radius = wheels.radiusM * look.clearance;
    const float axles[2] = {-0.5f * size.wheelbaseM, 0.5f * size.wheelbaseM};
    if (shape.wheelArches) {
        for (float axle : axles) {
            for (int k = 0; k <= look.steps; ++k)
                cuts.push_back(axle - radius * std::cos(kPi * static_cast<float>(k) / static_cast<float>(look.steps)));
            cuts.push_back(axle - radius - look.minGapM * 2);
            cuts.push_back(axle + radius + look.minGapM * 2);
        }
    }
    std::sort(cuts.begin(), cuts.end());
    std::vector<Section> out;
    for (float z : cuts) {
        if (z < tail || z > nose) continue;
        const bool end = z == nose;
        if (!out.empty() && z - out.back().z < look.minGapM) {
            if (!end) continue;
            out.pop_back();  // the nose itself stays
        }
        Section s = sectionAt(shape, size, z);
        if (shape.wheelArches) {
            const float ceiling = s.belt - look.beltMargin * (size.heightM - size.groundClearanceM);
            for (float axle : axles) {
                const float d = std::fabs(z - axle);
                if (d > radius) continue;
                const float arch = wheels.radiusM + std::sqrt(radius * radius - d * d);
                s.bottom = std::max(s.bottom, std::min(ceiling, arch));
            }
        }
        out.push_back(s);
    }
    return out;
}

constexpr int kRingSize = 6;
using Ring = std::array<Vec3, kRingSize>;

/// Underside left and right, belt right, top right, top left, belt left.
Ring ring(const Section& s) {
    return {Vec3{-s.halfBottom, s.bottom, s.z}, Vec3{s.halfBottom, s.bottom, s.z}, Vec3{s.halfBelt, s.belt, s.z},
            Vec3{s.halfTop, s.top, s.z},        Vec3{-s.halfTop, s.top, s.z},       Vec3{-s.halfBelt, s.belt, s.z}};
}

Vec2 inRect(const UvRect& r, float u, float v) {
    using body_uv::kInset;
    return {r.u0 + kInset + u * (r.u1 - r.u0 - 2 * kInset), r.v0 + kInset + v * (r.v1 - r.v0 - 2 * kInset)};
}

/// Projects a body point onto the side of the skin its face looks at.
class BoxUnwrap {
public:
    explicit BoxUnwrap(const Bounds& b) : lo_(b.min()), hi_(b.max()), size_(b.size()) {}

    Vec2 operator()(Vec3 p, Vec3 normal) const {
        const float ax = std::fabs(normal.x), ay = std::fabs(normal.y), az = std::fabs(normal.z);
        const float alongNose = std::clamp((p.z - lo_.z) / size_.z, 0.0f, 1.0f);
        const float up = std::clamp((p.y - lo_.y) / size_.y, 0.0f, 1.0f);
        const float towardLeft = std::clamp((hi_.x - p.x) / size_.x, 0.0f, 1.0f);
        if (ay >= ax && ay >= az) return inRect(body_uv::kTop, alongNose, towardLeft);
        if (ax >= az) {
            return normal.x > 0 ? inRect(body_uv::kRightSide, alongNose, up)
                                : inRect(body_uv::kLeftSide, 1.0f - alongNose, up);
        }
        return normal.z > 0 ? inRect(body_uv::kFront, towardLeft, up) : inRect(body_uv::kBack, 1.0f - towardLeft, up);
    }

private:
    Vec3 lo_, hi_, size_;
};
}  // namespace

float bodyTopAt(const BodyShape& shape, const BodySize& size, float zM) { return sectionAt(shape, size, zM).top; }

Mesh makeBodyMesh(const BodyShape& shape, const BodySize& size, const WheelSetup& wheels) {
    const BodyColors colors;
    const std::vector<Section> cuts = sections(shape, size, wheels);
    std::vector<Ring> rings;
    for (const Section& s : cuts) rings.push_back(ring(s));
    Bounds bounds{rings[0][0], {}};
    for (const Ring& r : rings)
        for (const Vec3& p : r) bounds.encapsulate(p);
    const BoxUnwrap unwrap(bounds);
    MeshBuilder builder;
    auto face = [&](Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward, Color color) {
        const Vec3 n = faceNormal(a, b, c, d, outward);
        builder.quad(a, b, c, d, n, color, {unwrap(a, n), unwrap(b, n), unwrap(c, n), unwrap(d, n)});
    };
    for (std::size_t i = 0; i + 1 < rings.size(); ++i) {
        const Ring& r0 = rings[i];
        const Ring& r1 = rings[i + 1];
        const Glazing glass = cuts[i].glassToNext;
        for (int k = 0; k < kRingSize; ++k) {
            const int k1 = (k + 1) % kRingSize;
            const Vec3 mid = (r0[k] + r0[k1] + r1[k] + r1[k1]) * 0.25f;
            const Vec3 axis{0.0f, (r0[0].y + r0[3].y + r1[0].y + r1[3].y) * 0.25f, mid.z};
            const bool upperSide = k == 2 || k == 4, roof = k == 3;
            Color color = colors.paint;
            if (k == 0) color = colors.underside;
            if ((upperSide && glass != Glazing::None) || (roof && glass == Glazing::SidesAndTop)) color = colors.glass;
            face(r0[k], r0[k1], r1[k1], r1[k], mid - axis, color);
        }
    }
    // End caps: the rings are convex, so each is closed by two quads across the belt line.
    for (const bool nose : {false, true}) {
        const Ring& r = nose ? rings.back() : rings.front();
        const Vec3 outward = nose ? Vec3::forward() : Vec3::back();
        face(r[0], r[1], r[2], r[5], outward, colors.paint);
        face(r[5], r[2], r[3], r[4], outward, colors.paint);
    }
    return builder.build("body");
}

}  // namespace skid::content
