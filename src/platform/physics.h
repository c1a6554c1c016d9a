// Colliders and contacts as the game sees them.
#pragma once

#include <vector>

#include "platform/math.h"
#include "platform/object.h"

namespace skid {

/// A shape attached to an object; a trigger reports overlaps instead of colliding.
class Collider : public Component {
public:
    bool isTrigger = false;
    bool enabled = true;
};

struct ContactPoint {
    Vec3 point;
    Vec3 normal;
};

/// A contact reported to both bodies after the physics step.
struct Collision {
    Collider* collider = nullptr;  // the other collider
    GameObject* gameObject = nullptr;  // the other object
    Vec3 relativeVelocity;
    std::vector<ContactPoint> contacts;
};

}  // namespace skid
