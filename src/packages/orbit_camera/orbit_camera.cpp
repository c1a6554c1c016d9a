/*
 * Pointer drags add to a yaw and pitch, from which the camera is placed at a set distance from a
 * point above the target and turned to face it.
 */
#include "platform/orbit_camera.h"

#include <algorithm>

#include "platform/input.h"

namespace skid {

void OrbitCamera::lateUpdate() {
    if (controlPaused()) {
        dragging_ = false;
    } else if (Input::pointerHeld()) {
        const Vec2 p = Input::pointerPosition();
        // The first held frame only stores the pointer; otherwise a new drag would jump by the gap
        // since the last one.
        if (dragging_) {
            yawDegrees += (p.x - lastPointer_.x) * dragDegreesPerPixel;
            pitchDegrees = std::clamp(pitchDegrees - (p.y - lastPointer_.y) * dragDegreesPerPixel, minPitch, maxPitch);
        }
        lastPointer_ = p;
        dragging_ = true;
    } else {
        dragging_ = false;
    }
    if (!target) return;
    const Vec3 look = target->transform().position() + Vec3::up() * lookHeight;
    const Quat orbit = Quat::euler(pitchDegrees, yawDegrees, 0.0f);
    transform().setPosition(look - orbit * Vec3::forward() * distance);
    transform().lookAt(look);
}

}  // namespace skid
