/*
 * Tests bounding spheres against cameras, cheapest check first: layer mask, then distance, then
 * view volume. drawableSphere supplies the sphere and activeCameras the candidates, which
 * MeshRenderer::isVisible brings together. The volume test errs towards visible, since a sphere
 * near a corner can pass every plane and still lie outside.
 */
#include "engine/render/visibility.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/world.h"
#include "platform/render.h"

namespace skid::render {

Sphere worldSphere(const Transform& transform, const Bounds& localBounds) {
    const Vec3 scale = transform.lossyScale();
    // The largest axis keeps the sphere big enough under uneven scale, and fabs allows for
    // mirrored axes. Scale (1, -3, 2) turns a radius of 2 into 6.
    const float grow = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    return {transform.transformPoint(localBounds.center), localBounds.extents.magnitude() * grow};
}

bool insideViewVolume(const Camera& camera, float aspect, const Sphere& sphere) {
    const Transform& eye = camera.transform();
    // Camera space: x right, y up, z ahead; the camera's own scale does not change its view.
    const Vec3 p = eye.rotation().inverse() * (sphere.centre - eye.position());
    const float r = sphere.radius;
    // The radius counts at both ends: with a near plane at 0.3, a sphere centred at z = -1 with
    // radius 2 reaches z = 1 and stays in.
    if (p.z + r < camera.nearClip || p.z - r > camera.farClip) return false;
    aspect = std::max(aspect, 1e-3f);
    if (camera.orthographic) {
        const float halfHeight = camera.orthographicSize, halfWidth = halfHeight * aspect;
        return std::fabs(p.x) - r <= halfWidth && std::fabs(p.y) - r <= halfHeight;
    }
    const float tanHalfV = std::tan(camera.fieldOfView * kDeg2Rad * 0.5f);
    const float tanHalfH = tanHalfV * aspect;
    // Each side plane passes through the eye; its outward normal is (1, 0, -tan) unnormalised.
    const auto outside = [r](float across, float ahead, float tanHalf) {
        // Dividing by the normal's length gives a true distance to compare with the radius. For a
        // tan of 1, across 3 and ahead 1 give 2 / 1.41 = 1.41: outside for radius 1, not for
        // radius 2. Negating across tests the opposite side.
        return (across - ahead * tanHalf) / std::sqrt(1.0f + tanHalf * tanHalf) > r;
    };
    return !outside(p.x, p.z, tanHalfH) && !outside(-p.x, p.z, tanHalfH) && !outside(p.y, p.z, tanHalfV) &&
           !outside(-p.y, p.z, tanHalfV);
}

bool cameraSees(const Camera& camera, int layer, const Sphere& sphere) {
    if (!camera.drawsLayer(layer)) return false;
    const float distance = Vec3::distance(sphere.centre, camera.transform().position());
    // Measured to the sphere's nearest point: at distance 110 with radius 15 it is 95 away and
    // passes a limit of 100.
    if (distance - sphere.radius > camera.cullDistance(layer)) return false;
    return insideViewVolume(camera, camera.viewAspect(), sphere);
}

const std::vector<Camera*>& activeCameras(const World& world) {
    // Asked by every renderer that wants to know whether it is seen: walk the scene only when
    // its components changed.
    thread_local std::uint64_t version = 0;
    // Each thread has its own list, so no lock guards it. It is refilled in place, which also
    // changes the list behind references returned earlier on that thread.
    thread_local std::vector<Camera*> cameras;
    if (version == world.componentsVersion()) return cameras;
    version = world.componentsVersion();
    cameras.clear();
    for (Behaviour* b : world.behaviours())
        if (b && b->isActiveAndEnabled())
            if (auto* camera = componentAs<Camera>(b)) cameras.push_back(camera);
    return cameras;
}

bool drawableSphere(const MeshRenderer& renderer, Sphere& sphere) {
    if (!renderer.isActiveAndEnabled()) return false;
    const MeshFilter* filter = renderer.getComponent<MeshFilter>();
    if (!filter || !filter->mesh || filter->mesh->triangles.empty()) return false;
    // Written only on success; after a false result the caller's sphere is unchanged.
    sphere = worldSphere(renderer.transform(), filter->mesh->bounds());
    return true;
}

}  // namespace skid::render
