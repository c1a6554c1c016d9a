// Ambient traffic on lanes around monitored transforms.
#pragma once

#include <vector>

#include "platform/object.h"

namespace skid {

/// The scene's traffic manager. Traffic appears around the monitored transforms (the player's car
/// or figure); disabling the component freezes it.
class LaneTrafficManager : public Behaviour {
public:
    void addMonitored(Transform& target);
    void clearMonitored();
    const std::vector<Handle<GameObject>>& monitored() const { return monitored_; }
    /// Which map's lane network is live.
    void setActiveMap(int map) { activeMap_ = map; }
    int activeMap() const { return activeMap_; }
    /// Asks for one random traffic vehicle on a lane and point the manager chooses.
    void spawnRandomVehicle();
    /// Vehicles asked for since the scene started.
    int spawnRequests() const { return spawnRequests_; }

private:
    std::vector<Handle<GameObject>> monitored_;
    int activeMap_ = 0;
    int spawnRequests_ = 0;
};

}  // namespace skid
