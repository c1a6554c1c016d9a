// Which renderers a camera sees: the layer mask, the layer's cull distance and the view
// volume, tested on bounding spheres. Engine code, so headless runs and the window agree.
#pragma once

#include <vector>

#include "platform/math.h"
#include "platform/mesh.h"

namespace skid {

class Camera;
class MeshRenderer;
class Transform;
class World;

namespace render {

struct Sphere {
    Vec3 centre;
    float radius = 0.0f;
};

/// The sphere around `localBounds` once placed by `transform`, grown by its largest scale.
Sphere worldSphere(const Transform& transform, const Bounds& localBounds);
/// Whether some of `sphere` lies inside the view volume of `camera` (its pose, field of view or
/// orthographic size, near and far planes) for a view of `aspect`.
bool insideViewVolume(const Camera& camera, float aspect, const Sphere& sphere);
/// Whether `camera` draws something on `layer` with bounds `sphere`: the mask takes the layer,
/// the sphere comes within the layer's cull distance of the eye and meets the view volume.
bool cameraSees(const Camera& camera, int layer, const Sphere& sphere);
/// Cameras that draw this frame: enabled, on active objects, in the order they were added.
/// Good until the world's components change.
const std::vector<Camera*>& activeCameras(const World& world);
/// Whether `renderer` has something to draw: enabled, on an active object, with a mesh that
/// has triangles. Its bounding sphere goes to `sphere`.
bool drawableSphere(const MeshRenderer& renderer, Sphere& sphere);

}  // namespace render
}  // namespace skid
