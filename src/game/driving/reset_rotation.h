// Puts a car lying on its roof back on its wheels once it has stayed there for a while.
#pragma once

#include "platform/object.h"

namespace skid {

/// On cars in the scene. Reads the speed from the Rigidbody on its object (none counts as resting).
class ResetRotation : public Behaviour {
public:
    static constexpr float kLiftMeters = 1.0f;

    /// Seconds the car may lie over, at rest, before it is righted.
    float waitTime = 3.0f;
    /// Faster than this (m/s) the car counts as moving, however it lies.
    float velocityThreshold = 1.0f;
    /// Engine time when the car was last upright or moving.
    float lastOkTime = 0.0f;

    void start() override;
    void update() override;
};

}  // namespace skid
