// The player car's nitro charge: refills on the ground, is topped up by drifts and knocks,
// drains while firing, and drives its gauges, button, flames and sound.
#pragma once

#include <algorithm>

#include "platform/audio.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "platform/vehicle.h"

namespace skid {

class SelectCar;

class nitro : public Behaviour {
public:
    /// Seconds of a full passive refill from empty.
    static constexpr float kRefillSeconds = 20.0f;
    /// Flame colour fade rate, alpha per second.
    static constexpr float kFadeRate = 2.5f;

    // --- scene values ---
    Handle<SelectCar> moveOn;
    /// Thrust while firing: applied along the car's forward axis every physics step, N, on top
    /// of the engine's boost, which runs exactly while the nitro fires.
    float force = 6000.0f;
    Color NitroColor{0.3f, 0.6f, 1.0f, 0.0f};
    Handle<AudioSource> NitroSound;
    Handle<UiImage> fillNitro, fillNitroAdd, NITROBUTTON;
    float minusSpeed = 0.25f;  // charge drained per second while firing
    float AddAmount = 0.0f;    // shown by the second gauge
    float addSpeed = 0.5f;     // pending top-up moved into the charge per second

    // --- state ---
    bool GO = false;
    Handle<Rigidbody> rigid;
    Handle<ParticleEmitter> nitro1, nitro2;
    float nitroAmount = 1.0f;  // 0..1
    float addingNitro = 0.0f;  // pending top-up
    float firstWait = 0.3f;    // seconds before passive refill starts
    Handle<VehicleController> carControl;
    bool cantReset = false;    // suspends passive refill

    /// Adds to the pending top-up, so one source never wipes another's (a pickup's refill
    /// survives a drift banked at 0 points); nothing below 0 is taken.
    void AddNitroValue(float value) { addingNitro += std::max(value, 0.0f); }
    void FindNitro();
    void ClickNitro();
    void ExitNitro();
    /// The refill step, once per frame.
    void AddNitro();
    /// The drain and display step, once per frame.
    void GONITRO();

    void awake() override;
    void update() override;
    void fixedUpdate() override;

private:
    bool allWheelsGrounded() const;
};

}  // namespace skid
