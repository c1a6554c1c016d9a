// Rays through the broadphase with exact box and sphere tests and a grid walk over static
// triangle meshes. Bullet sends every convex shape through its general convex cast, many times
// slower for the boxes that roads, barriers and car bodies are made of; other shapes still go
// to Bullet.
#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletDynamicsCommon.h>

#include <span>

namespace skid {

/// As btCollisionWorld::rayTest: every candidate the callback accepts is tested and hits are
/// reported to it, compound children by index (as the local shape info's triangle index).
/// A ray that starts inside a box or sphere does not hit it.
void castRay(btDbvtBroadphase& broadphase, const btVector3& from, const btVector3& to,
             btCollisionWorld::RayResultCallback& callback);

struct RaySegment {
    btVector3 from, to;
};

/// castRay for each ray with its own callback, with one walk through the broadphase for all:
/// for a few rays close together, such as a car's wheels.
void castRays(btDbvtBroadphase& broadphase, std::span<const RaySegment> rays,
              std::span<btCollisionWorld::RayResultCallback* const> callbacks);

}  // namespace skid
