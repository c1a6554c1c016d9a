#include "engine/render/blob_shadows.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/render/visibility.h"
#include "platform/physics.h"
#include "platform/render.h"

namespace skid::render {

namespace {

constexpr int kRimPoints = 16;
// A ring part-way out keeps most of the darkness, so the blob reads as a soft-edged patch
// rather than a cone.
constexpr float kInnerRing = 0.55f, kInnerShare = 0.8f;
// Rays start this far above the object's origin (cars stand on theirs) and the blob floats
// this far over what they meet.
constexpr float kRayStartM = 1.0f, kLiftM = 0.03f;

bool groundUnder(const Transform& object, float reachM, RaycastHit& ground) {
    const Vec3 from = object.position() + Vec3::up() * kRayStartM;
    for (const RaycastHit& hit : Physics::raycastAll(from, Vec3::down(), reachM + kRayStartM)) {
        const Transform* t = hit.transform;
        if (t && (t == &object || t->isChildOf(object))) continue;
        ground = hit;
        return true;
    }
    return false;
}

void addBlob(Mesh& out, const BlobShadow& blob, const RaycastHit& ground) {
    const Transform& object = blob.transform();
    const float height = ground.distance - kRayStartM;
    const float strength = blob.darkness * mathf::clamp01(1.0f - height / std::max(blob.fadeHeightM, 1e-3f));
    if (strength <= 0.0f) return;
    const Vec3 up = ground.normal;
    Vec3 forward = object.forward() - up * Vec3::dot(object.forward(), up);
    forward = forward.sqrMagnitude() > 1e-6f ? forward.normalized() : Vec3::cross(Vec3::right(), up).normalized();
    const Vec3 right = Vec3::cross(up, forward);
    const Vec3 centre = ground.point + up * kLiftM;
    const auto base = static_cast<std::uint32_t>(out.vertices.size());
    out.vertices.push_back(centre);
    out.colors.push_back({0, 0, 0, strength});
    for (float share : {kInnerRing, 1.0f}) {
        const float alpha = share < 1.0f ? strength * kInnerShare : 0.0f;
        for (int i = 0; i < kRimPoints; ++i) {
            const float angle = static_cast<float>(i) * 2.0f * kPi / kRimPoints;
            out.vertices.push_back(centre + right * (std::cos(angle) * blob.sizeM.x * 0.5f * share) +
                                   forward * (std::sin(angle) * blob.sizeM.y * 0.5f * share));
            out.colors.push_back({0, 0, 0, alpha});
        }
    }
    // Clockwise seen from above: against the angle's turn.
    const auto inner = [&](int i) { return base + 1 + static_cast<std::uint32_t>(i % kRimPoints); };
    const auto rim = [&](int i) { return base + 1 + kRimPoints + static_cast<std::uint32_t>(i % kRimPoints); };
    for (int i = 0; i < kRimPoints; ++i) {
        out.triangles.insert(out.triangles.end(), {base, inner(i + 1), inner(i)});
        out.triangles.insert(out.triangles.end(), {inner(i), inner(i + 1), rim(i + 1), inner(i), rim(i + 1), rim(i)});
    }
}

// Wherever its ray finds the ground, the blob lies within this sphere around the object. The
// blobs are drawn on the default layer.
bool seen(const BlobShadow& blob, const std::vector<Camera*>& viewers) {
    const Sphere reach{blob.transform().position(), std::max(blob.sizeM.x, blob.sizeM.y) * 0.5f + blob.fadeHeightM + kRayStartM};
    return std::any_of(viewers.begin(), viewers.end(), [&](const Camera* camera) { return cameraSees(*camera, 0, reach); });
}

}  // namespace

void buildBlobShadows(const std::vector<const BlobShadow*>& blobs, const std::vector<Camera*>& viewers, Mesh& out) {
    out.vertices.clear();
    out.colors.clear();
    out.triangles.clear();
    for (const BlobShadow* blob : blobs) {
        if (!blob->isActiveAndEnabled() || !seen(*blob, viewers)) continue;
        RaycastHit ground;
        if (groundUnder(blob->transform(), blob->fadeHeightM, ground)) addBlob(out, *blob, ground);
    }
    out.normals.assign(out.vertices.size(), Vec3::up());
    out.uv.assign(out.vertices.size(), Vec2());
    ++out.revision;
}

}  // namespace skid::render
