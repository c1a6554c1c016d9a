#include <algorithm>

#include "platform/physics.h"
#include "platform/render.h"
#include "platform/time.h"
#include "platform/vehicle.h"

namespace skid {

namespace {
// The ground probe starts this little above the camera's wanted height, so a bridge or roof
// over the road is not taken for the ground; it looks this far down, m.
constexpr float kProbeAboveMeters = 0.5f;
constexpr float kProbeLengthMeters = 50.0f;

/// Height of the first thing below `from` that is not part of `car`, or -inf.
float groundBelow(Vec3 from, const GameObject& car) {
    for (const RaycastHit& hit : Physics::raycastAll(from, Vec3::down(), kProbeLengthMeters)) {
        const Transform* hitT = hit.transform;
        if (hitT && (hitT == &car.transform() || hitT->isChildOf(car.transform()))) continue;
        return hit.point.y;
    }
    return -kInfinity;
}
}  // namespace

void VehicleCamera::awake() { vehicleHooks().onCameraCreated(*this); }

void VehicleCamera::setTarget(GameObject* car) {
    target = car;
    snap_ = true;
}

void VehicleCamera::nextMode() {
    mode = mode == Mode::ThirdPerson ? Mode::TopDown : mode == Mode::TopDown ? Mode::Hood : Mode::ThirdPerson;
    snap_ = true;
}

float VehicleCamera::activeNearClip() const { return mode == Mode::Hood ? hoodNearClip : nearClip; }

void VehicleCamera::lateUpdate() {
    auto* camera = getComponent<Camera>();
    if (camera) camera->nearClip = activeNearClip();
    GameObject* car = target.get();
    if (!car) return;
    const Transform& t = car->transform();
    Transform& self = transform();
    const float dt = Time::deltaTime();
    easeFeel(*car, dt);
    if (camera) camera->fieldOfView = currentFieldOfView();
    const Vec3 carPosition = t.position();
    const float carYaw = t.eulerAngles().y;

    switch (mode) {
        case Mode::ThirdPerson: {
            // Yaw and height lag behind the car; distance does not, so the car never runs away.
            const float wantHeight = carPosition.y + height;
            float y = wantHeight;
            if (snap_) {
                yawDegrees_ = carYaw;
            } else {
                yawDegrees_ = mathf::lerpAngle(yawDegrees_, carYaw, rotationDamping * dt);
                y = mathf::lerp(self.position().y, wantHeight, heightDamping * dt);
            }
            const float back = distance + feel.speedDistance * speedShare_;
            Vec3 position = carPosition - Quat::euler(0.0f, yawDegrees_, 0.0f) * Vec3::forward() * back;
            // A slow height follow (a rewind's) must not let the camera sink into a ramp.
            const Vec3 probe{position.x, std::max(y, wantHeight) + kProbeAboveMeters, position.z};
            position.y = std::max(y, groundBelow(probe, *car) + groundClearance);
            self.setPosition(position);
            self.lookAt(carPosition);
            self.setPosition(position + shakeOffset());
            break;
        }
        case Mode::TopDown:
            yawDegrees_ = carYaw;
            self.setPositionAndRotation(carPosition + Vec3::up() * topDownHeight, Quat::euler(90.0f, carYaw, 0.0f));
            break;
        case Mode::Hood:
            yawDegrees_ = carYaw;
            self.setPositionAndRotation(t.transformPoint(hoodOffset), t.rotation());
            self.setPosition(self.position() + shakeOffset());
            break;
    }
    snap_ = false;
}

}  // namespace skid
