/*
 * Clamps the object's world x and z to the rectangle after movement, leaving height alone.
 */
#include "game/garage/stay_in_hall.h"

#include <algorithm>

namespace skid {

void StayInHall::lateUpdate() {
    Vec3 p = transform().position();
    // minXZ and maxXZ are 2D, so their y member holds the world z bound.
    const Vec3 held{std::clamp(p.x, minXZ.x, maxXZ.x), p.y, std::clamp(p.z, minXZ.y, maxXZ.y)};
    if (held.x != p.x || held.z != p.z) transform().setPosition(held);
}

}  // namespace skid
