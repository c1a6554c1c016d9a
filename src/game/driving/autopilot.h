// Drives the player's car on its own for demonstrations and smoke runs: laps of a jump with a
// flip swipe in the air, hand-brake drifts, and the way back to the jump; then reports what the
// run earned.
#pragma once

#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/object.h"

namespace skid {

class SelectCar;
class VehicleController;

/// Where the autopilot drives, in world coordinates (the map builder's layout).
struct AutopilotRoute {
    /// Points driven through, in order, to line up with the jump.
    std::vector<Vec3> runUp;
    /// The top edge of the jump, driven at flat out.
    Vec3 rampTop;
    /// Open ground the drifts circle about; each run-up heads for it.
    Vec3 driftArea;
    /// Hand-brake drifts after each landing before heading back.
    int driftsPerLap = 2;
};

class Autopilot : public Behaviour {
public:
    /// Seconds between progress lines in the log.
    float reportEverySeconds = 2.0f;
    AutopilotRoute route;

    /// Inputs are written after the frame's updates, over what the control panel mapped from
    /// the (idle) keyboard, so the next physics steps drive with them.
    void lateUpdate() override;

    float distanceMeters() const { return distance_; }
    float topSpeedKmh() const { return topSpeed_; }
    /// Seconds in which at least two wheels laid skid marks.
    float driftSeconds() const { return driftSeconds_; }
    int jumps() const { return jumps_; }
    /// Coins the run has added to the wallet so far.
    int coinsEarned() const;
    /// One line that sums the run up.
    std::string summary() const;

private:
    enum class Phase { Jump, Drift, Return };

    void drive(VehicleController& car, float dt);
    void jump(VehicleController& car);
    void driftCycle(VehicleController& car);
    void returnToJump(VehicleController& car);
    void steerToward(VehicleController& car, Vec3 target) const;
    void report(VehicleController& car, float dt);
    void enter(Phase phase);

    Handle<SelectCar> loader_;
    Phase phase_ = Phase::Jump;
    float phaseTime_ = 0.0f;
    float groundedFor_ = 0.0f;
    int swipes_ = 0;
    bool swipedLastFrame_ = false;
    int driftsThisLap_ = 0;
    std::size_t waypoint_ = 0;

    float elapsed_ = 0.0f;
    float sinceReport_ = 0.0f;
    float distance_ = 0.0f;
    float topSpeed_ = 0.0f;
    float driftSeconds_ = 0.0f;
    int jumps_ = 0;
    float stuckFor_ = 0.0f;
    float backUpFor_ = 0.0f;
    bool backedUp_ = false;
    int startCoins_ = -1;
    bool hasLast_ = false;
    Vec3 last_;
};

}  // namespace skid
