// Conversions between the engine's math types and Bullet's. Both use the same component
// layout and rotation convention, so values copy across unchanged.
#pragma once

#include <btBulletDynamicsCommon.h>

#include "platform/math.h"

namespace skid {

inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform toBt(Vec3 position, Quat rotation) { return btTransform(toBt(rotation), toBt(position)); }
inline Vec3 toVec3(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat toQuat(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline Quat rotationOf(const btTransform& t) { return toQuat(t.getRotation()).normalized(); }

}  // namespace skid
