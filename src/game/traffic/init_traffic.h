// Map set-up switches for traffic: start the lane traffic around the player, or switch the
// spawner off for a mission.
#pragma once

#include "platform/lane_traffic.h"
#include "platform/object.h"

namespace skid {

/// At its first frame: the lane traffic follows `player` and `AiCount` vehicles are asked for.
class InitTraffic : public Behaviour {
public:
    Handle<LaneTrafficManager> traffic;
    Handle<Transform> player;
    int AiCount = 0;

    void start() override;
};

/// In a mission scene: switches the spawner off (or leaves it on) and marks the mission.
/// Created after the spawner, so that it overrides the spawner's reset.
class SetTrafic : public Behaviour {
public:
    bool disableTraffic = false;

    void awake() override;
};

}  // namespace skid
