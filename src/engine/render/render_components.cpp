/*
 * Looks up material properties, tells whether a mesh renderer is on view, and maps between world
 * space and the viewport. A visibility query takes the renderer's bounding sphere and tries the
 * active cameras until one sees it; cameraSees in turn calls back drawsLayer, cullDistance and
 * viewAspect here. Both viewport conversions use viewAspect too, so they share the frame shape
 * that visibility is tested with. The visibility and settings queries work on World::current() and
 * answer false or null without one.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/render/visibility.h"
#include "platform/render.h"

namespace skid {

Material::Material(std::string materialName) : name(std::move(materialName)) {
    // Set from the start, so this property reads as white while a colour that was never stored
    // reads as clear.
    colors_[kColorProperty] = Color::white();
}

Color Material::getColor(const std::string& property) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? Color::clear() : it->second;
}

// A null texture removes the entry, so hasProperty stops reporting the name unless a colour is
// stored under it.
void Material::setTexture(const std::string& property, std::shared_ptr<Texture2D> texture) {
    if (texture)
        textures_[property] = std::move(texture);
    else
        textures_.erase(property);
}

std::shared_ptr<Texture2D> Material::getTexture(const std::string& property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? nullptr : it->second;
}

bool Material::hasProperty(const std::string& property) const {
    return colors_.contains(property) || textures_.contains(property);
}

Material* MeshRenderer::material(int index) const {
    if (index < 0 || index >= static_cast<int>(materials.size())) return nullptr;
    return materials[static_cast<std::size_t>(index)].get();
}

bool MeshRenderer::isVisible() const {
    render::Sphere sphere;
    const World* world = World::current();
    if (!world || !render::drawableSphere(*this, sphere)) return false;
    const int layer = gameObject().layer();
    for (const Camera* camera : render::activeCameras(*world))
        if (render::cameraSees(*camera, layer, sphere)) return true;
    return false;
}

bool Camera::drawsLayer(int layer) const {
    // The range check must come before the shift: shifting by a negative or too large count is
    // undefined.
    if (layer < 0 || layer >= kLayerCount) return false;
    return (cullingMask >> layer) & 1u;
}

float Camera::cullDistance(int layer) const {
    if (layer < 0 || layer >= kLayerCount) return farClip;
    // Zero or less means the layer has no limit of its own. With a farClip of 500, a layer
    // distance of 80 gives 80, while 0 and 900 both give 500.
    const float distance = layerCullDistances[static_cast<std::size_t>(layer)];
    // Nothing is drawn past the far plane, whatever the layer asks for.
    return distance > 0.0f ? std::min(distance, farClip) : farClip;
}

float Camera::viewAspect() const {
    // A target's own shape wins over the aspect field: 512 by 256 pixels gives 2. The height test
    // keeps the division from dividing by zero.
    if (targetTexture && targetTexture->height() > 0)
        return static_cast<float>(targetTexture->width()) / static_cast<float>(targetTexture->height());
    return aspect;
}

void Camera::viewportPointToRay(Vec2 viewport, Vec3& origin, Vec3& direction) const {
    // Viewport coordinates run from 0 to 1 and become -1 to 1 about the centre, so 0.5 maps to 0
    // and 0.75 to 0.5.
    const float x = viewport.x * 2.0f - 1.0f, y = viewport.y * 2.0f - 1.0f;
    const Transform& t = transform();
    if (orthographic) {
        // Orthographic rays are parallel, so the viewport point shifts the origin across the
        // camera's plane and the direction stays the same.
        origin = t.position() + t.right() * (x * orthographicSize * viewAspect()) + t.up() * (y * orthographicSize);
        direction = t.forward();
        return;
    }
    // Half the view's height one unit ahead of the eye, matching the z of 1 below. At 90 degrees
    // it is 1, so the top edge looks 45 degrees up.
    const float halfHeight = std::tan(fieldOfView * 0.5f * kDeg2Rad);
    origin = t.position();
    direction = t.transformDirection(Vec3{x * halfHeight * viewAspect(), y * halfHeight, 1.0f}.normalized());
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
    const Vec3 local = transform().inverseTransformPoint(world);
    if (orthographic) {
        const float halfHeight = std::max(orthographicSize, 1e-6f);
        return {(local.x / (halfHeight * viewAspect()) + 1.0f) * 0.5f, (local.y / halfHeight + 1.0f) * 0.5f, local.z};
    }
    const float halfHeight = std::tan(fieldOfView * 0.5f * kDeg2Rad);
    // A point on the camera's own plane has no place in the view; keep it far off to the side.
    const float depth = std::fabs(local.z) > 1e-6f ? local.z : 1e-6f;
    // With a 90 degree view and an aspect of 1, local (1, 0, 2) lands at x = (1 / 2 + 1) / 2 =
    // 0.75. Behind the camera the negative depth mirrors x and y, so callers must check the sign
    // of the returned z.
    return {(local.x / (depth * halfHeight * viewAspect()) + 1.0f) * 0.5f, (local.y / (depth * halfHeight) + 1.0f) * 0.5f,
            local.z};
}

RenderSettings* RenderSettings::current() {
    const World* world = World::current();
    if (!world) return nullptr;
    // When several active objects carry settings, the first in the world's order wins.
    for (GameObject* go : world->objects())
        if (go->activeInHierarchy())
            if (auto* settings = go->getComponent<RenderSettings>()) return settings;
    return nullptr;
}

}  // namespace skid
