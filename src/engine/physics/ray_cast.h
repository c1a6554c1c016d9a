// Rays through the broadphase with exact box and sphere tests and a grid walk over static
// triangle meshes. Bullet sends every convex shape through its general convex cast, many times
// slower for the boxes that roads, barriers and car bodies are made of; other shapes still go
// to Bullet.
#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <span>
#include <vector>

#include "engine/physics/bullet_world.h"

namespace skid {

/// As btCollisionWorld::rayTest: every candidate the callback accepts is tested and hits are
/// reported to it, compound children by index (as the local shape info's triangle index).
/// A ray that starts inside a box or sphere does not hit it.
void castRay(const GameBroadphase& broadphase, const btVector3& from, const btVector3& to,
             btCollisionWorld::RayResultCallback& callback);

struct RaySegment {
    btVector3 from, to;
};

/// The resting proxies around where a body last cast its rays, kept while none of them changes.
struct RestingNear {
    std::uint64_t revision = 0;  // the broadphase's resting revision they were found at; 0 none
    btDbvtVolume bounds;         // they are all the resting leaves meeting these bounds
    std::vector<const btDbvtNode*> leaves;  // in the tree's walk order
};

/// castRay for each ray with its own callback, with one walk through the broadphase for all:
/// for a few rays close together, such as a car's wheels. With `near`, the resting proxies are
/// taken from it while the rays stay within its bounds, and it is refilled when they leave.
void castRays(const GameBroadphase& broadphase, std::span<const RaySegment> rays,
              std::span<btCollisionWorld::RayResultCallback* const> callbacks, RestingNear* near = nullptr);

}  // namespace skid
