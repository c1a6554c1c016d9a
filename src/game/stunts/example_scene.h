// Stunt controls and air gravity of a map: swipes or, in button mode, the pedals and steering
// turn the airborne car's body, and the world's gravity is stronger while the car flies.
#pragma once

#include <memory>

#include "game/driving/car_users.h"
#include "platform/audio.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/ui.h"
#include "platform/vehicle.h"

namespace skid {

class SelectCar;
class sfxPlay;

/// On the gameplay camera of a map, so swipes turn the car about the camera's own axes.
/// The car loader hands it the driven car.
class ExampleScene : public Behaviour, public DrivenCarUser, public SwipeControls {
public:
    static constexpr float kGroundGravity = -9.81f;
    /// Gravity in the air before the upgrade takes its share off, m/s².
    static constexpr float kAirGravity = -14.81f;
    /// Each upgrade level of this statistic takes a third of a m/s² off the air gravity.
    static constexpr int kAirStatistic = 3;
    static constexpr float kLevelsPerGravityUnit = 3.0f;
    /// Button-mode torques, N·m per physics step: steering rolls, the pedals pitch.
    static constexpr float kPedalRollTorque = 3500.0f;
    static constexpr float kPedalPitchTorque = 8000.0f;
    /// Pitch swipes push this many times harder than roll swipes.
    static constexpr float kPitchSwipeFactor = 5.0f;
    static constexpr int kWideViewMap = 4;
    static constexpr float kWideViewFarClip = 1500.0f;

    // --- the driven car ---
    Handle<Rigidbody> rigid;
    Handle<VehicleController> car;

    // --- scene values ---
    Handle<SelectCar> selectCar;
    /// Torque of a roll swipe, N·m for one physics step; pitch swipes take kPitchSwipeFactor times it.
    float forceRot = 0.0f;
    /// The two mode toggles of the settings screen.
    Handle<Toggle> swipe, buttons;
    /// The whoosh of every swipe.
    Handle<sfxPlay> sfx;
    std::shared_ptr<AudioClip> audi;
    /// The start step leaves the mode and the pedal torques as the scene set them.
    bool isTutorial = false;

    // --- state ---
    /// Button mode (true) or swipe mode.
    bool PedalStunt = false;
    /// Swipe mode and the car is airborne; the swipe recogniser reads it.
    bool inAir = false;
    /// Button mode and the car is airborne.
    bool inAirPedal = false;
    float pedalXForce = kPedalRollTorque;
    float pedalYForce = kPedalPitchTorque;
    /// The car's upgrade level of kAirStatistic, read every frame.
    float statAir = 1.0f;

    /// The swipe toggle: swipe mode, kept in Config::isSwipe.
    void swipeClick();
    /// The buttons toggle: button mode, kept in Config::isSwipe.
    void buttonsClick();
    /// The swipe recogniser's callback: directions 0-7 whoosh and turn the car, others do nothing.
    void MyCallbackMethod(int direction) override;
    void useCar(const Handle<Rigidbody>& body, const Handle<VehicleController>& controller) override {
        rigid = body;
        car = controller;
    }

    void start() override;
    void update() override;
    void fixedUpdate() override;
    /// Gives the world its ground gravity back, so the next scene does not inherit the air one.
    void onDisable() override;

private:
    void applyGravity();
    bool gravityChanged_ = false;
};

}  // namespace skid
