/*
 * Keeps a charge of roughly 0 to 1 that each frame is first refilled, then drained and displayed,
 * while the physics step turns the firing flag GO into engine boost and a forward push. FindNitro
 * has to bind a car first: until then the flames, the boost and the grounded refill have nothing
 * to act on and are skipped. ClickNitro and ExitNitro change just GO and the sound, and the next
 * steps do the rest.
 */
#include "game/driving/nitro.h"

#include "game/driving/select_car.h"
#include "game/driving/car_users.h"
#include "platform/time.h"

namespace skid {

namespace {
void show(const Handle<UiImage>& image, bool shown) {
    if (image) image->gameObject().setActive(shown);
}

// Tries the second root name only when the first is absent. A missing link in the path gives null,
// so callers test the result.
ParticleEmitter* flame(Transform& car, const char* name) {
    Transform* root = car.find("Chassis");
    if (!root) root = car.find("ChassisJoint(Clone)");
    Transform* t = root ? root->find(std::string("Nitro/") + name) : nullptr;
    return t ? t->gameObject().getComponent<ParticleEmitter>() : nullptr;
}
}  // namespace

void nitro::awake() {
    firstWait = 0.3f;
    nitroAmount = 1.0f;
    show(NITROBUTTON, false);
    show(fillNitro, false);
    show(fillNitroAdd, false);
}

void nitro::FindNitro() {
    if (!moveOn || !moveOn->car) return;
    rigid = moveOn->car;
    if (GameObject* drifting = GameObject::find("Drifting"))
        if (auto* scorer = drifting->getComponent<NitroUser>()) scorer->useNitro(*this);
    Transform& car = rigid->transform();
    nitro1 = flame(car, "nitro1");
    nitro2 = flame(car, "nitro2");
    if (auto* controller = rigid->getComponent<VehicleController>()) {
        controller->nitrous = this;
        carControl = controller;
    }
    for (auto* f : {nitro1.get(), nitro2.get()})
        if (f) f->emitting = false;
    // The button and gauges belong to a bound tank: shown from here on, or nobody ever sees them.
    show(NITROBUTTON, true);
    show(fillNitro, true);
    show(fillNitroAdd, true);
}

void nitro::ClickNitro() {
    if (GO || nitroAmount <= 0.0f) return;
    GO = true;
    if (NitroSound) NitroSound->play();
}

void nitro::ExitNitro() {
    GO = false;
    if (NitroSound) NitroSound->stop();
}

// An unbound controller or a null wheel answers false, which holds back the passive refill in
// AddNitro.
bool nitro::allWheelsGrounded() const {
    if (!carControl) return false;
    for (auto& wheel : carControl->wheels())
        if (!wheel || !wheel->isGrounded()) return false;
    return true;
}

void nitro::AddNitro() {
    const float dt = Time::deltaTime();
    // Pending top-up moves over gradually: at addSpeed 0.5 and a 0.02 s frame, 0.01 per frame.
    // Once the charge is full the rest of the pending amount is dropped. This runs ahead of the
    // firstWait check, so a top-up is not delayed by it.
    if (addingNitro > 0.0f) {
        if (nitroAmount < 1.0f) {
            const float moved = addSpeed * dt;
            nitroAmount += moved;
            addingNitro -= moved;
        } else {
            nitroAmount = 1.0f;
            addingNitro = 0.0f;
        }
    }
    if (firstWait > 0.0f) {
        firstWait -= dt;
        return;
    }
    // Runs while firing too. With the defaults a grounded car gains 1/20 = 0.05 per second against
    // a drain of 0.25, so a full charge lasts about 5 seconds rather than 4.
    if (!cantReset && allWheelsGrounded()) {
        if (nitroAmount < 1.0f)
            nitroAmount += dt / kRefillSeconds;
        else
            nitroAmount = 1.0f;
    }
}

void nitro::GONITRO() {
    const float dt = Time::deltaTime();
    if (NITROBUTTON) NITROBUTTON->setEnabled(nitroAmount > 0.0f);
    if (GO) {
        if (NitroColor.a < 1.0f) NitroColor.a += kFadeRate * dt;
        // The last drain can leave the charge slightly below 0. Firing ends on a later frame that
        // still finds it at or below 0 after AddNitro has run.
        if (nitroAmount > 0.0f) {
            nitroAmount -= minusSpeed * dt;
        } else {
            GO = false;
            if (NitroSound) NitroSound->stop();
        }
    } else if (NitroColor.a > 0.0f) {
        NitroColor.a -= kFadeRate * dt;
    }
    if (fillNitro) fillNitro->setFillAmount(nitroAmount);
    if (fillNitroAdd) fillNitroAdd->setFillAmount(AddAmount);
    for (auto* f : {nitro1.get(), nitro2.get()}) {
        if (!f) continue;
        f->startColor = NitroColor;
        // The flames burn while their colour is visible, so they fade out rather than cut off.
        f->emitting = NitroColor.a > 0.0f;
    }
}

void nitro::update() {
    AddNitro();
    GONITRO();
}

void nitro::fixedUpdate() {
    // The engine's boost follows the charge, whatever the controls asked for: no charge, no boost.
    if (carControl) carControl->boostInput = GO;
    if (GO && rigid) rigid->addForce(rigid->transform().forward() * force, ForceMode::Force);
}

}  // namespace skid
