/*
 * Switches the scene between playing back a recording and normal driving. rewindOn and rewindOff
 * change the same overlays, colour effect, traffic, camera and clock in opposite directions, so an
 * effect added to one needs its undoing in the other. Both call bind first, since the car may not
 * be there when the scene begins.
 */
#include "game/driving/rewind_manager.h"

#include "game/driving/select_car.h"
#include "game/race/stoptime.h"

namespace skid {

namespace {
void show(const Handle<GameObject>& object, bool visible) {
    if (object) object->setActive(visible);
}
}  // namespace

// Does nothing while a car is held, so repeated calls are cheap and a different car in moveon is
// not picked up.
void RewindManager::bind() {
    if (car || !moveon || !moveon->car) return;
    car = moveon->car;
    carControl = car->getComponent<VehicleController>();
    if (Transform* joint = car->transform().find(kChassisJointName))
        chassisJoint = joint->gameObject().getComponent<Rigidbody>();
}

TimeRewindManager* RewindManager::clock() const {
    return timeRewind ? timeRewind.get() : TimeRewindManager::current();
}

void RewindManager::rewindOn() {
    bind();
    // Drops whatever steering and braking was held as the rewind began, so it does not stay on the
    // controller.
    if (carControl) {
        carControl->steerInput = 0.0f;
        carControl->brakeInput = 0.0f;
        carControl->handbrakeInput = 0.0f;
    }
    show(block1, true);
    show(block2, true);
    if (stopTime && stopTime->color) {
        stopTime->color->setEnabled(true);
        stopTime->color->saturation = 0.0f;
    }
    if (TimeRewindManager* c = clock()) c->setTimeScale(kRewindTimeScale);
    // Slow motion would otherwise restore the colour and the time scale every frame.
    stoptime::globalWork = false;
    // The recording drives the pose now; blending towards physics poses would smear it.
    if (chassisJoint) chassisJoint->setInterpolation(RigidbodyInterpolation::None);
    if (car) car->setInterpolation(RigidbodyInterpolation::None);
    if (traffic) traffic->setEnabled(false);
    if (cam) {
        cam->heightDamping = kRewindHeightDamping;
        cam->holdFeel = true;
    }
}

void RewindManager::rewindOff() {
    bind();
    show(block1, false);
    show(block2, false);
    if (traffic) traffic->setEnabled(true);
    if (car) car->setInterpolation(RigidbodyInterpolation::Interpolate);
    if (stopTime && stopTime->color) {
        stopTime->color->saturation = 1.0f;
        stopTime->color->setEnabled(false);
    }
    if (TimeRewindManager* c = clock()) c->setTimeScale(1.0f);
    stoptime::globalWork = true;
    if (cam) {
        cam->heightDamping = kDrivingHeightDamping;
        cam->holdFeel = false;
    }
}

// Treats rewindReturn as a one-time request, cleared at the end even when no car is bound.
void RewindManager::update() {
    if (!rewindReturn) return;
    bind();
    if (car) {
        GameObject& carObject = car->gameObject();
        // The old recorder is looked up before the new one is added, so the lookup cannot find the
        // new one. Recording then starts afresh.
        if (auto* old = carObject.getComponent<RewindRecorder>()) GameObject::destroy(old);
        carObject.addComponent<RewindRecorder>();
    }
    rewindOff();
    rewindReturn = false;
}

}  // namespace skid
