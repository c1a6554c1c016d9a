// Drives the player's car on its own for demonstrations and smoke runs: full gas, turns, a
// hand-brake turn and a reset, then reports how far the car went and how long it slid.
#pragma once

#include <string>

#include "platform/object.h"

namespace skid {

class SelectCar;

class Autopilot : public Behaviour {
public:
    /// Seconds between progress lines in the log.
    float reportEverySeconds = 2.0f;

    /// Inputs are written after the frame's updates, over what the control panel mapped from
    /// the (idle) keyboard, so the next physics steps drive with them.
    void lateUpdate() override;

    float distanceMeters() const { return distance_; }
    float topSpeedKmh() const { return topSpeed_; }
    /// Seconds in which at least two wheels laid skid marks.
    float driftSeconds() const { return driftSeconds_; }
    int resets() const { return resets_; }
    /// Coins the run has added to the wallet so far.
    int coinsEarned() const;
    /// One line that sums the run up.
    std::string summary() const;

private:
    void drive(float t);

    Handle<SelectCar> loader_;
    float elapsed_ = 0.0f;
    float sinceReport_ = 0.0f;
    float distance_ = 0.0f;
    float topSpeed_ = 0.0f;
    float driftSeconds_ = 0.0f;
    int resets_ = 0;
    bool resetDone_ = false;
    int startCoins_ = -1;
    bool hasLast_ = false;
    Vec3 last_;
};

}  // namespace skid
