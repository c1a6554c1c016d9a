// Engine curve, automatic gearbox with reverse, rev limiter and top-speed governor.
#pragma once

#include <array>

#include "platform/vehicle.h"

namespace skid {

inline constexpr int kMaxGears = 8;

/// The car a gearing is made for.
struct GearingInput {
    float maxspeedKmh = 200.0f;
    float engineTorqueNm = 300.0f;
    float wheelRadiusM = 0.34f;
    float massKg = 1200.0f;
    bool operator==(const GearingInput&) const = default;
};

/// Overall gear ratios (gearbox and final drive) and air drag that follow from a car's top speed
/// and engine torque.
struct Gearing {
    std::array<float, kMaxGears> ratios{};  // engine rad/s per wheel rad/s, first gear at [0]
    int gears = 0;
    float dragCoefficient = 0.0f;  // N per (m/s)²
    // What it was made from, so an upgrade can be noticed.
    GearingInput car;
    PowertrainTuning tuning;
};

Gearing makeGearing(const PowertrainTuning& tuning, const GearingInput& car);
/// Whether `g` was made from these numbers (else the car was upgraded or retuned).
bool gearingMatches(const Gearing& g, const PowertrainTuning& tuning, const GearingInput& car);

/// Share of the peak torque at `rpm`, 0..1.
float torqueCurve(const PowertrainTuning& tuning, float rpm);

struct GearboxState {
    int gear = 1;               // -1 reverse, 1..gears
    float shiftSeconds = 0.0f;  // left of the current shift
};

struct PowertrainInput {
    float gas = 0.0f, brake = 0.0f;  // driver's pedals, 0..1
    float forwardSpeed = 0.0f;       // car speed along its heading, m/s (negative backing up)
    float wheelAngularVelocity = 0.0f;  // mean of the driven wheels, rad/s
    float speedLimit = 0.0f;         // governor, m/s
    float torqueFactor = 1.0f;       // damage and extra torque, on the wheel torque
    float extraTorque = 0.0f;        // boost, engine N·m: no gas pedal needed, not cut by shifts or the limiter
    float dt = 0.02f;
};

struct PowertrainOutput {
    float wheelTorque = 0.0f;  // total over the driven wheels, N·m, negative in reverse
    float brake = 0.0f;        // pedal that brakes, 0..1 (gas brakes while reversing)
    float rpm = 0.0f;
    float load = 0.0f;         // share of what the engine and boost could give that they give, 0..1
};

PowertrainOutput stepPowertrain(const PowertrainTuning& tuning, const Gearing& gearing,
                                GearboxState& box, float engineTorqueNm, const PowertrainInput& in);

}  // namespace skid
