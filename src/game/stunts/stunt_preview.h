// The scripted stunt of the first visit: the car drives itself over a ramp, hangs in the air with
// a swipe-down hint and a grey picture, flips and lands; an end trigger fades to black and hands
// over to the real game.
#pragma once

#include <memory>

#include "platform/audio.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/ui.h"
#include "platform/vehicle.h"

namespace skid {

class sfxPlay;
class stoptime;

class StuntPreview : public Behaviour {
public:
    /// The flip, N·m for one physics step about the camera's left (a back flip).
    static constexpr float kFlipTorque = 500000.0f;
    /// Saturation of the picture while the car hangs in the air.
    static constexpr float kFrozenSaturation = 0.4f;
    /// Alpha the fade gains per second; 0.8 s to black.
    static constexpr float kFadePerSecond = 1.25f;

    // --- the tutorial car and its camera ---
    Handle<VehicleCamera> cam;
    /// The flip torque is taken about its right axis.
    Handle<Transform> camTransform;
    Handle<VehicleController> car;
    Handle<Rigidbody> rigid;
    /// Only its colour effect is used.
    Handle<stoptime> stopTime;

    // --- scene values ---
    /// Seconds before the car starts driving.
    float FirstWait = 0.0f;
    /// Seconds the car hangs in the air.
    float waitSwipe = 0.0f;
    /// The real game and the tutorial set.
    Handle<GameObject> Game, preview;
    /// The flip sound.
    Handle<sfxPlay> sfx;
    std::shared_ptr<AudioClip> audi;
    /// The two hint overlays: swipe down (shown at the freeze) and the driving one (hidden then).
    Handle<GameObject> swipeDown, swipeGas;
    /// The fade image and its colour; the alpha is taken from `blackColor`.
    Handle<UiImage> black;
    Color col{0.0f, 0.0f, 0.0f, 0.0f};
    /// Stop the game clock when the tutorial ends.
    bool testCheck = false;

    // --- state ---
    /// The car is driven forward at full gas.
    bool firstMoving = false;
    /// The mid-air freeze has happened.
    bool inJump = false;
    /// The freeze is running.
    bool swipinng = false;
    /// The car's motion saved at the freeze.
    Vec3 velocity, angVelocity;
    /// The end trigger was reached: fading out.
    bool ends = false;
    /// Alpha of the fade, 0..1.
    float blackColor = 0.0f;

    /// The mid-air freeze; only the first call counts.
    void jumpStop();

    void update() override;

private:
    void freezeCountdown();
    void fadeOut();
    void finish();
};

/// A trigger of the tutorial set: the mid-air freeze, or the end of the tutorial.
class jumpchecker : public Behaviour {
public:
    Handle<StuntPreview> stunt;
    /// This is the end trigger.
    bool endJump = false;

    void onTriggerEnter(Collider& other) override;
};

}  // namespace skid
