#include "game/scoring/forward_spin_pos.h"

#include <cmath>

#include "game/driving/select_car.h"

namespace skid {

void ForwardSpinPos::update() {
    if (!select || !select->car) return;
    Transform& car = select->car->transform();
    if (!(copy == &car)) copy = &car;
    // Read from where the world's up points in the car's frame, so the heading stays out: the x
    // (or z) part of the car's quaternion alone also turned the roll rig on a flip at a heading
    // of 90° and left the pitch rig still at 180°. Nose up turns the rig about its left axis,
    // roof left about its forward axis, as they turn the car.
    const Vec3 up = copy->inverseTransformDirection(Vec3::up());
    if (forward)
        transform().setRotation(Quat::angleAxis(std::atan2(up.z, up.y) * kRad2Deg, Vec3::left()));
    else
        transform().setRotation(Quat::angleAxis(std::atan2(up.x, up.y) * kRad2Deg, Vec3::forward()));
}

}  // namespace skid
