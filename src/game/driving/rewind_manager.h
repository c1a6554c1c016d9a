// Time rewind of the player's car: while the button is held the car's recent motion plays
// backwards at half speed in black and white, with traffic frozen and the controls blocked.
#pragma once

#include "game/race/rewind_events.h"
#include "platform/lane_traffic.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/rewind.h"
#include "platform/vehicle.h"

namespace skid {

class SelectCar;
class stoptime;

class RewindManager : public Behaviour, public RewindEvents {
public:
    static constexpr float kRewindTimeScale = -0.5f;
    /// Camera height follow rate while rewinding, and back to normal.
    static constexpr float kRewindHeightDamping = 0.5f;
    static constexpr float kDrivingHeightDamping = 8.0f;
    static constexpr const char* kChassisJointName = "ChassisJoint(Clone)";

    /// Ends a rewind and starts a fresh recording on the next frame.
    static inline bool rewindReturn = false;

    // --- scene references ---
    /// Slow motion, whose colour effect greys the rewind.
    Handle<stoptime> stopTime;
    Handle<SelectCar> moveon;
    Handle<VehicleCamera> cam;
    Handle<LaneTrafficManager> traffic;
    /// Input-blocking overlays shown while rewinding.
    Handle<GameObject> block1, block2;
    /// The rewind package's clock; the scene's current one when unset.
    Handle<TimeRewindManager> timeRewind;

    // --- bound from `moveon`'s car on first use ---
    Handle<Rigidbody> car, chassisJoint;
    Handle<VehicleController> carControl;

    /// The rewind button's press and release.
    void rewindOn();
    void rewindOff();

    void dropHistory() override { rewindReturn = true; }
    void update() override;

private:
    void bind();
    TimeRewindManager* clock() const;
};

}  // namespace skid
