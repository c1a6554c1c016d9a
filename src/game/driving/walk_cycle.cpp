/*
 * Turns the ground covered between frames into limb rotations. Each late update measures
 * horizontal speed, eases a share of full swing towards it, advances the stride phase by distance
 * and poses legs, arms and body from the two; start has to record the position and the body's rest
 * height first.
 */
#include "game/driving/walk_cycle.h"

#include <algorithm>
#include <cmath>

#include "platform/time.h"

namespace skid {

namespace {
void swingAbout(Handle<Transform>& limb, float degrees) {
    if (limb) limb->setLocalRotation(Quat::euler(degrees, 0.0f, 0.0f));
}
}  // namespace

void WalkCycle::start() {
    lastPosition_ = transform().position();
    if (body) bodyRest_ = body->localPosition();
}

void WalkCycle::lateUpdate() {
    const float dt = Time::deltaTime();
    const Vec3 now = transform().position();
    const Vec3 moved{now.x - lastPosition_.x, 0.0f, now.z - lastPosition_.z};
    // Stored before the early return, so ground covered while time stands still is not counted as
    // a step later.
    lastPosition_ = now;
    // Paused or rewinding: the figure holds its pose.
    if (!(dt > 0.0f)) return;
    const float distance = moved.magnitude();
    // A jump of metres in one frame is being placed (out of the car, ashore), not a step.
    const float speed = distance < fullSwingSpeed * 4.0f * dt + 0.05f ? distance / dt : 0.0f;
    const float target = std::clamp(speed / fullSwingSpeed, 0.0f, 1.0f);
    // The cap keeps a long frame from overshooting: at 8 per second, a frame of 0.125 s or longer
    // lands exactly on the target.
    swing_ += (target - swing_) * std::min(1.0f, easePerSecond * dt);
    // Speed times dt is the distance, so with a 1.5 m stride 0.75 m turns the phase by half a
    // cycle, one step, at any frame rate.
    if (speed > 0.0f) phase_ = std::fmod(phase_ + 2.0f * kPi * speed * dt / strideM, 2.0f * kPi);
    breath_ = std::fmod(breath_ + breathPerSecond * dt, 2.0f * kPi);

    const float s = std::sin(phase_);
    const float idle = (1.0f - swing_) * breathDegrees * std::sin(breath_);
    swingAbout(leftLeg, s * legSwingDegrees * swing_);
    swingAbout(rightLeg, -s * legSwingDegrees * swing_);
    swingAbout(leftArm, -s * armSwingDegrees * swing_ + idle);
    swingAbout(rightArm, s * armSwingDegrees * swing_ + idle);
    // The cosine's absolute value peaks twice per cycle, when the sine is zero and the legs pass
    // each other.
    if (body) body->setLocalPosition(bodyRest_ + Vec3(0.0f, bobM * swing_ * std::fabs(std::cos(phase_)), 0.0f));
}

}  // namespace skid
