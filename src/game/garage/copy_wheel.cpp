/*
 * Looks up a wheel object at start, waits out a delay, hangs the wheel on its own transform and
 * from then on switches it with the camera mode.
 */
#include "game/garage/copy_wheel.h"

#include "platform/time.h"
#include "platform/vehicle.h"

namespace skid {

void CopyWheel::start() {
    wheel_ = GameObject::find("SteerPrefab");
    if (cam) return;
    if (GameObject* camera = GameObject::findWithTag("MainCamera")) cam = camera->getComponent<VehicleCamera>();
}

void CopyWheel::update() {
    if (!set) {
        if (wait > 0.0f) {
            wait -= Time::deltaTime();
            return;
        }
        if (wheel_) {
            wheel_->transform().setParent(&transform(), false);
            wheel_->transform().setLocalPosition({});
            wheel_->transform().setLocalRotation(Quat::identity());
        }
        // Set even when no wheel was found, so attaching is tried once.
        set = true;
    }
    if (wheel_) wheel_->setActive(cam && cam->mode == VehicleCamera::Mode::Hood);
}

}  // namespace skid
