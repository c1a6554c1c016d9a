/*
 * Each recorder stores one pose per physics step at normal time scale and walks back through those
 * poses while the scale is negative. The scale comes from a single current manager, or counts as 1
 * without one. Once it is no longer negative, the recorder hands the body back to the simulation
 * and drops the undone poses.
 */
#include <cmath>

#include "platform/physics.h"
#include "platform/rewind.h"
#include "platform/time.h"

namespace skid {

namespace {
Handle<TimeRewindManager> gCurrent;
}

TimeRewindManager* TimeRewindManager::current() { return gCurrent.get(); }

float TimeRewindManager::currentTimeScale() { return gCurrent ? gCurrent->timeScale() : 1.0f; }

void TimeRewindManager::awake() { gCurrent = this; }

void TimeRewindManager::onDestroy() {
    // A manager that has already been replaced must not clear its successor.
    if (gCurrent.get() == this) gCurrent.reset();
}

void RewindRecorder::awake() {
    const float step = Time::fixedDeltaTime();
    // With a 0.02 s step this is 50 snapshots for each second of history.
    capacity_ = static_cast<std::size_t>(std::ceil(TimeRewindManager::kHistorySeconds / step));
}

void RewindRecorder::fixedUpdate() {
    const float scale = TimeRewindManager::currentTimeScale();
    if (scale < 0.0f)
        playBack(-scale);
    else if (rewinding_)
        finishPlayBack();
    else if (scale == 1.0f)
        record();
}

void RewindRecorder::onDisable() {
    // Without this, a recorder disabled in mid-rewind would leave its body kinematic.
    if (rewinding_) finishPlayBack();
}

void RewindRecorder::record() {
    history_.push_back({transform().position(), transform().rotation()});
    if (history_.size() > capacity_) history_.pop_front();
}

void RewindRecorder::playBack(float rate) {
    if (history_.empty()) return;
    Rigidbody* body = getComponent<Rigidbody>();
    if (!rewinding_) {
        rewinding_ = true;
        cursor_ = static_cast<float>(history_.size() - 1);
        // Kinematic while the recording drives the pose, so the simulation does not fight it.
        if (body) {
            wasKinematic_ = body->isKinematic();
            body->setIsKinematic(true);
        }
    }
    // A rate of 0.5 walks back one recorded step every two physics steps.
    cursor_ = std::max(0.0f, cursor_ - rate);
    // The cursor falls between snapshots at fractional rates: 8.5 blends snapshots 8 and 9 half
    // and half.
    const std::size_t index = static_cast<std::size_t>(cursor_);
    const std::size_t next = std::min(index + 1, history_.size() - 1);
    const float t = cursor_ - static_cast<float>(index);
    const Snapshot& a = history_[index];
    const Snapshot& b = history_[next];
    transform().setPositionAndRotation(Vec3::lerp(a.position, b.position, t), Quat::slerp(a.rotation, b.rotation, t));
}

void RewindRecorder::finishPlayBack() {
    rewinding_ = false;
    // What lay ahead of the point we went back to is no longer the past.
    const std::size_t keep = static_cast<std::size_t>(cursor_) + 1;
    // A cursor of 8.5 keeps snapshots 0 to 8, and recording goes on from there.
    if (keep < history_.size()) history_.resize(keep);
    if (Rigidbody* body = getComponent<Rigidbody>()) {
        body->setIsKinematic(wasKinematic_);
        body->setVelocity(Vec3::zero());
        body->setAngularVelocity(Vec3::zero());
    }
}

}  // namespace skid
