// What the mission controller of a map and the parts above it (the drift scorer, the pause
// menu) know of each other. Plain interfaces where the race layer calls up, cross-cast from the
// components found by name, so race never includes scoring or driving.
#pragma once

#include <array>

#include "platform/object.h"
#include "platform/vehicle.h"

namespace skid {

/// Base of the race and mission controller: the drift total it judges the map by.
class DriftScoreHolder : public Behaviour {
public:
    /// Sum of the banked drift points of this map (the coin total in free ride).
    int driftScore = 0;
};

/// The drift scorer on "Drifting", as the mission controller drives it.
class MissionDriftScorer {
public:
    virtual ~MissionDriftScorer() = default;
    /// Watches these wheels: front left, front right, rear left, rear right.
    virtual void useWheels(const std::array<Handle<VehicleWheel>, 4>& wheels) = 0;
    /// Map end: the pending drift goes straight into the total.
    virtual void FinishingRace() = 0;
    /// A drift challenge: count this map's drift points, not the wallet's coins, whatever the
    /// run was started as.
    virtual void scoreForMission() = 0;
};

/// The screen keeper on "PauseMenu", as the mission's finish uses it.
class MissionScreens {
public:
    virtual ~MissionScreens() = default;
    /// The race-complete screen follows after a short delay.
    virtual void PlayerFinishedRace() = 0;
    /// The race-complete screen, whose buttons a failed outcome rearranges; null when none.
    virtual GameObject* raceCompleteScreen() const = 0;
};

}  // namespace skid
