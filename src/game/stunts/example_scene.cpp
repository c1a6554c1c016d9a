/*
 * Turns swipes or pedal input into torque on the airborne car and switches the world's gravity
 * between ground and air. Each frame update() refreshes gravity and the air flags; fixedUpdate()
 * applies the pedal torque from those flags, while swipes arrive through a callback registered in
 * start(). The two mode methods keep the toggles, PedalStunt and Config::isSwipe in step.
 */
#include "game/stunts/example_scene.h"

#include "game/driving/select_car.h"
#include "game/state/config.h"
#include "game/state/sfx_play.h"
#include "platform/debug.h"
#include "platform/render.h"
#include "platform/swipe.h"

namespace skid {

// Without notifying: the toggles' own listeners are what call these two.
void ExampleScene::swipeClick() {
    if (swipe) swipe->setIsOnWithoutNotify(true);
    if (buttons) buttons->setIsOnWithoutNotify(false);
    PedalStunt = false;
    Config::isSwipe = true;
}

void ExampleScene::buttonsClick() {
    if (swipe) swipe->setIsOnWithoutNotify(false);
    if (buttons) buttons->setIsOnWithoutNotify(true);
    PedalStunt = true;
    Config::isSwipe = false;
}

void ExampleScene::start() {
    if (Config::mapNumber == kWideViewMap)
        if (auto* camera = getComponent<Camera>()) camera->farClip = kWideViewFarClip;
    if (!isTutorial) {
        if (Config::isSwipe)
            swipeClick();
        else
            buttonsClick();
        pedalXForce = kPedalRollTorque;
        pedalYForce = kPedalPitchTorque;
    }
    GameObject* recogniserObject = GameObject::find("SwipeController");
    auto* recogniser = recogniserObject ? recogniserObject->getComponent<SwipeController>() : nullptr;
    if (!recogniser) {
        Debug::logWarning("ExampleScene: no \"SwipeController\" in the scene; swipes do nothing");
        return;
    }
    // A handle, so a recogniser that outlives this component calls nothing dangling.
    recogniser->setSwipeCallback([self = Handle<ExampleScene>(this)](SwipeDirection d) {
        if (self) self->MyCallbackMethod(static_cast<int>(d));
    });
}

void ExampleScene::update() {
    if (car) applyGravity();
    if (!rigid) {
        // Fallback for a car not handed over through useCar(). The air flags are first set on the
        // frame after this one.
        if (selectCar && selectCar->car) {
            rigid = selectCar->car;
            car = rigid->getComponent<VehicleController>();
        }
        return;
    }
    // Here and in applyGravity() a true groundedAll is treated as the car being in the air.
    const bool airborne = car && car->groundedAll;
    if (PedalStunt) {
        // Cleared so that the swipe gate, which reads inAir, stays shut in button mode.
        inAir = false;
        inAirPedal = airborne;
    } else {
        inAir = airborne;
    }
}

void ExampleScene::applyGravity() {
    // With too short a list statAir keeps its last value, 1 at first.
    if (kAirStatistic < static_cast<int>(car->stats.size())) statAir = static_cast<float>(car->stats[kAirStatistic]);
    // At level 3 the air gravity is 3 / 3 - 14.81 = -13.81.
    const float g = car->groundedAll ? statAir / kLevelsPerGravityUnit + kAirGravity : kGroundGravity;
    Physics::setGravity({0.0f, g, 0.0f});
    gravityChanged_ = true;
}

void ExampleScene::fixedUpdate() {
    if (!PedalStunt || !inAirPedal || !rigid || !car) return;
    const Quat r = rigid->rotation();
    // Gas and brake cancel out when pressed equally. Both axes are the car's own, unlike those of
    // a swipe, which come from this object's transform.
    rigid->addTorque(r * Vec3::right() * ((car->gasInput - car->brakeInput) * pedalYForce) +
                     r * Vec3::forward() * (-car->steerInput * pedalXForce));
}

void ExampleScene::MyCallbackMethod(int direction) {
    // Signs of the pitch (camera right) and roll (camera forward) parts, by direction number.
    struct Signs {
        float pitch, roll;
    };
    static constexpr Signs kSwipeSigns[8] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, -1}, {-1, -1}, {-1, 1}, {1, 1}};
    // The range check must come before the table lookup, and without a body there is no sound
    // either.
    if (direction < 0 || direction > 7 || !rigid) return;
    if (sfx) sfx->play(audi);
    const Signs s = kSwipeSigns[direction];
    // With forceRot at 100, direction 4 gives 500 about right and -100 about forward.
    const Vec3 torque = transform().right() * (s.pitch * forceRot * kPitchSwipeFactor) +
                        transform().forward() * (s.roll * forceRot);
    rigid->addTorque(torque, ForceMode::Force);
}

void ExampleScene::onDisable() {
    // Gravity is shared by the whole world, so it is reset only if this component has changed it.
    if (!gravityChanged_) return;
    Physics::setGravity({0.0f, kGroundGravity, 0.0f});
    gravityChanged_ = false;
}

}  // namespace skid
