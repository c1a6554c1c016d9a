#include "powertrain.h"

#include <algorithm>
#include <cmath>

namespace skid {

namespace {
constexpr float kRadPerSecToRpm = 60.0f / (2.0f * kPi);
// Top gear reaches the rev limiter well enough above top speed that a driven wheel slipping a
// few percent still lets the governor, not the limiter, hold the car at maxspeed.
constexpr float kLimiterOverTopSpeed = 1.08f;
// The governor fades the torque over this last share of the speed limit.
constexpr float kGovernorBand = 0.01f;
constexpr float kGravity = 9.81f;

int clampedGears(const PowertrainTuning& t) { return std::clamp(t.gearCount, 1, kMaxGears); }
}  // namespace

float torqueCurve(const PowertrainTuning& t, float rpm) {
    const float peak = std::clamp(t.peakTorqueRPM, t.idleRPM + 1.0f, t.maxRPM - 1.0f);
    if (rpm <= peak) {
        const float x = std::clamp((peak - rpm) / (peak - t.idleRPM), 0.0f, 1.0f);
        return 1.0f - 0.4f * x * x;
    }
    const float x = std::clamp((rpm - peak) / (t.maxRPM - peak), 0.0f, 1.0f);
    return 1.0f - 0.3f * x * x;
}

Gearing makeGearing(const PowertrainTuning& t, const GearingInput& car) {
    Gearing g;
    g.tuning = t;
    g.car = car;
    g.gears = clampedGears(t);
    const float topSpeed = std::max(car.maxspeedKmh, 1.0f) / 3.6f;
    const float radius = std::max(car.wheelRadiusM, 0.05f);
    const float torque = std::max(car.engineTorqueNm, 1.0f);
    const float top = t.maxRPM / kRadPerSecToRpm / (topSpeed * kLimiterOverTopSpeed / radius);
    const float launchForce = t.launchAccelerationG * kGravity * std::max(car.massKg, 1.0f);
    const float first = std::max(top, std::min(top * std::max(t.gearSpread, 1.0f), launchForce * radius / torque));
    const float spread = first / top;
    // So strong that even top gear reaches the launch limit: one gear, nothing to shift.
    if (spread < 1.05f) g.gears = 1;
    for (int i = 0; i < g.gears; ++i) {
        const float step = g.gears > 1 ? static_cast<float>(g.gears - 1 - i) / (g.gears - 1) : 0.0f;
        g.ratios[i] = top * std::pow(spread, step);
    }
    // Drag is set against what the tyres can put down at top speed, not just what the engine
    // could give, so short-geared light cars still reach their top speed.
    const float rpmAtTop = t.maxRPM / kLimiterOverTopSpeed;
    const float topForce = std::min(torque * top * torqueCurve(t, rpmAtTop) / radius, launchForce);
    g.dragCoefficient = std::max(t.dragShareAtTopSpeed, 0.0f) * topForce / (topSpeed * topSpeed);
    return g;
}

bool gearingMatches(const Gearing& g, const PowertrainTuning& t, const GearingInput& car) {
    return g.gears > 0 && g.car == car && g.tuning == t;
}

PowertrainOutput stepPowertrain(const PowertrainTuning& t, const Gearing& g, GearboxState& box,
                                float engineTorqueNm, const PowertrainInput& in) {
    PowertrainOutput out;
    // Brake held on a standing car means "back up"; gas leaves reverse again.
    if (box.gear > 0 && in.brake > 0.1f && in.gas < 0.05f && in.forwardSpeed < 0.5f) {
        box.gear = -1;
    } else if (box.gear < 0 && in.gas > 0.05f && in.forwardSpeed > -0.5f) {
        box.gear = 1;
    }
    box.gear = std::min(box.gear, g.gears);
    box.shiftSeconds = std::max(0.0f, box.shiftSeconds - in.dt);

    const bool reverse = box.gear < 0;
    const float throttle = mathf::clamp01(reverse ? in.brake : in.gas);
    out.brake = mathf::clamp01(reverse ? in.gas : in.brake);
    const int index = reverse ? 0 : box.gear - 1;
    const float ratio = g.ratios[index];
    const float wheelRpm = std::fabs(in.wheelAngularVelocity) * ratio * kRadPerSecToRpm;

    if (!reverse && box.shiftSeconds <= 0.0f) {
        if (wheelRpm > t.shiftUpShare * t.maxRPM && box.gear < g.gears) {
            ++box.gear;
            box.shiftSeconds = t.shiftSeconds;
        } else if (wheelRpm < t.shiftDownShare * t.maxRPM && box.gear > 1) {
            --box.gear;
            box.shiftSeconds = t.shiftSeconds;
        }
    }

    // The clutch slips in first and reverse, so a launch runs near the torque peak.
    float rpm = wheelRpm;
    if (reverse || box.gear == 1) rpm = std::max(rpm, mathf::lerp(t.idleRPM, t.peakTorqueRPM, throttle));
    out.rpm = std::clamp(rpm, t.idleRPM, t.maxRPM);

    const float limit = reverse ? t.reverseSpeedKmh / 3.6f : in.speedLimit;
    const float speed = std::fabs(in.forwardSpeed);
    const float governor = mathf::clamp01((limit - speed) / std::max(kGovernorBand * limit, 0.01f));
    // Shifts and the rev limiter cut the engine, not the boost: nitro pushes through both.
    const bool engineCut = box.shiftSeconds > 0.0f || wheelRpm >= t.maxRPM;
    const float engine = engineCut ? 0.0f : engineTorqueNm * torqueCurve(t, out.rpm) * ratio * in.torqueFactor * throttle;
    const float boost = !reverse && in.extraTorque > 0.0f ? 1.0f : 0.0f;
    out.load = mathf::clamp01((engineCut ? 0.0f : throttle) + boost) * governor;
    if (reverse) {
        out.wheelTorque = -engine * governor;
    } else {
        out.wheelTorque = (engine + in.extraTorque * ratio) * governor;
    }
    return out;
}

}  // namespace skid
