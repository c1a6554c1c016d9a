// Goal points of a waypoint for the road traffic.
#pragma once

#include <vector>

#include "platform/math.h"
#include "platform/object.h"

namespace skid {

/// On a waypoint: its object and the goal points below it.
class AIChecks : public Behaviour {
public:
    /// The next waypoint's checks, linked by the route's setChecks.
    Handle<AIChecks> nextId;
    /// Scene value kept for the traffic, m.
    float minDistanceOK = 20.0f;
    /// Entry 0 is the object itself, the rest its goal points (descendants, depth first).
    std::vector<Handle<Transform>> allPos;

    /// A goal: mode 0 a random goal point, 1 the one nearest `lastGoal` across the ground
    /// (random without a next waypoint), 2 either at random.
    Vec3 getGoal(int mode, Vec3 lastGoal) const;

    void awake() override;
};

}  // namespace skid
