// Bullet shapes built from collider settings and the object's scale.
#pragma once

#include "engine/physics/physics_records.h"

namespace skid {

/// Centre of the shape in its object's local space (zero for meshes).
Vec3 colliderCenter(const Collider& collider);
/// World pose of the shape: the object's rotation, at the scaled centre.
btTransform colliderPose(const Collider& collider);
/// Builds the shape at the object's current scale. A non-convex mesh becomes its hull unless
/// `allowConcave`. Leaves no shape, with a log line, when the settings give nothing to collide.
void buildShape(ColliderRecord& record, bool allowConcave);

}  // namespace skid
