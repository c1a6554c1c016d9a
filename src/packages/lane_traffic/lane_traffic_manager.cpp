// Until the lanes and traffic cars exist, the manager keeps what it was asked for, so the car
// loading and the on-foot switch can be wired and checked against it.
#include "platform/lane_traffic.h"

#include <algorithm>

#include "platform/debug.h"

namespace skid {

void LaneTrafficManager::addMonitored(Transform& target) {
    std::erase_if(monitored_, [](const Handle<GameObject>& h) { return !h; });
    for (auto& h : monitored_)
        if (h.get() == &target.gameObject()) return;
    monitored_.emplace_back(&target.gameObject());
}

void LaneTrafficManager::clearMonitored() { monitored_.clear(); }

void LaneTrafficManager::spawnRandomVehicle() {
    ++spawnRequests_;
    if (spawnRequests_ == 1) Debug::log("traffic requested on map " + std::to_string(activeMap_));
}

}  // namespace skid
