#include "game/scoring/forward_spin_pos.h"

#include <cmath>

#include "game/driving/select_car.h"
#include "platform/vehicle.h"

namespace skid {

namespace {
// No car turns this far in one frame in the air: it was placed (reset, rewound), so it is read
// afresh.
constexpr float kPlacedDegrees = 45.0f;

float wrap(float degrees) { return mathf::deltaAngle(0.0f, degrees); }

/// The turn from `from` to `to` in `from`'s own frame, as a rotation vector in degrees.
Vec3 turnInOwnFrame(Quat from, Quat to) {
    Quat d = from.inverse() * to;
    if (d.w < 0.0f) d = {-d.x, -d.y, -d.z, -d.w};  // the shorter way round
    const Vec3 axis{d.x, d.y, d.z};
    const float sinHalf = axis.magnitude();
    if (sinHalf <= 1e-7f) return Vec3::zero();
    return axis * (2.0f * std::atan2(sinHalf, d.w) * kRad2Deg / sinHalf);
}
}  // namespace

void ForwardSpinPos::update() {
    if (!select || !select->car) return;
    Transform& car = select->car->transform();
    if (!(copy == &car)) {
        copy = &car;
        reading_ = false;
    }
    read(*copy);
    // Nose up turns the rig about its left axis, roof left about its forward axis, as they turn
    // the car.
    if (forward)
        transform().setRotation(Quat::angleAxis(pitch_, Vec3::left()));
    else
        transform().setRotation(Quat::angleAxis(roll_, Vec3::forward()));
}

void ForwardSpinPos::read(const Transform& car) {
    const Quat now = car.rotation();
    const auto* controller = car.gameObject().getComponent<VehicleController>();
    const bool airborne = controller && controller->groundedAll;
    const Vec3 turn = reading_ ? turnInOwnFrame(last_, now) : Vec3::zero();
    if (reading_ && airborne && turn.magnitude() < kPlacedDegrees) {
        // Nose up is a turn about the car's left (minus right) axis, roof left one about its
        // forward axis.
        pitch_ = wrap(pitch_ - turn.x);
        roll_ = wrap(roll_ + turn.z);
    } else {
        const Vec3 up = car.inverseTransformDirection(Vec3::up());
        pitch_ = std::atan2(up.z, up.y) * kRad2Deg;
        roll_ = std::atan2(up.x, up.y) * kRad2Deg;
    }
    last_ = now;
    reading_ = true;
}

}  // namespace skid
