/*
 * Keeps the driver's target on the waypoint ahead. The route and start index must be set before
 * start runs, which takes that waypoint and at once steps one further, so the car has something to
 * head for. From then on update measures the distance and calls nextWaypoint, which moves along
 * the route or changes to another one and hands the new target to aiControl.
 */
#include "game/traffic/traffic_car.h"

#include "game/traffic/car_ai_control_zolto.h"
#include "game/traffic/car_controller_zolto.h"
#include "game/traffic/inst_destroy_traffic.h"
#include "platform/random.h"

namespace skid {

void TrafficCar::goBrake(bool CanDriving) {
    if (!aiControl) return;
    aiControl->m_Driving = CanDriving;
    aiControl->m_BrakeSensitivity = CanDriving ? kDrivingBrakeSensitivity : kStoppedBrakeSensitivity;
}

void TrafficCar::changeWay() {
    if (!wayPoint) return;
    Transform& t = transform();
    t.lookAt(wayPoint->transform().position());
    t.setRotation(Quat::euler(0.0f, t.eulerAngles().y, 0.0f));
}

void TrafficCar::start() {
    carZolto = getComponent<CarControllerZolto>();
    if (!aiControl) aiControl = getComponent<CarAIControlZolto>();
    if (!wayHolder) return;
    wayPoint = wayHolder->at(CurrentWayPoint);
    if (aiControl && wayPoint) aiControl->m_Target = &wayPoint->transform();
    firstLook();
}

void TrafficCar::firstLook() {
    // The car stands on its spawn waypoint, so the target moves on before the placing below uses
    // it to look at. Passing false keeps this step from using up an entry of the fixed list.
    nextWaypoint(false);
    if (SetFirstPoint || !wayPoint) return;
    if (auto* life = getComponent<InstDestroyTraffic>()) {
        life->SPLook = &wayPoint->transform();
        life->SpawnLocate();
        life->canSetPos = true;
        SetFirstPoint = true;
    }
}

void TrafficCar::update() {
    if (!wayPoint) return;
    nowDistance = Vec3::distance(transform().position(), wayPoint->transform().position());
    if (nowDistance < changeDistance) nextWaypoint(true);
}

int TrafficCar::branchIndex(int branchCount, bool mayFollowPath) {
    if (!(mayFollowPath && KnowPath)) return Random::range(0, branchCount);
    const int n = static_cast<int>(path.size());
    // With path {2, 0} the calls give 2, then 0; after that a looping list starts over and any
    // other clears KnowPath, making later choices random. An empty list gives 0.
    const int branch = pathNow < n ? path[static_cast<std::size_t>(pathNow)] : 0;
    if (pathNow < n) ++pathNow;
    if (pathNow >= n) {
        if (loopPath)
            pathNow = 0;
        else
            KnowPath = false;
    }
    return branch;
}

void TrafficCar::nextWaypoint(bool mayFollowPath) {
    if (!wayHolder || wayHolder->count() == 0) return;
    Waypoint* here = wayPoint.get();
    // After a branch the next step follows the route even if the waypoint has Turns of its own, so
    // two branches are never taken in a row.
    if (TurnPointNow || !here || here->Turns.empty()) {
        TurnPointNow = false;
        CurrentWayPoint = CurrentWayPoint + 1 < wayHolder->count() ? CurrentWayPoint + 1 : 0;
    } else {
        TurnPointNow = true;
        const int count = static_cast<int>(here->Turns.size());
        int chosen = branchIndex(count, mayFollowPath);
        // A fixed list naming a branch the junction lacks takes a random one instead.
        if (chosen < 0 || chosen >= count) chosen = Random::range(0, count);
        Waypoint* branch = here->Turns[static_cast<std::size_t>(chosen)].get();
        Transform* parent = branch ? branch->transform().parent() : nullptr;
        auto* route = parent ? parent->gameObject().getComponent<Waypoints_Holder>() : nullptr;
        if (route && route->count() > 0) {
            wayHolder = route;
            // Ids count from 1 and indices from 0, so the id used as an index names the waypoint
            // after the branch: the third one has id 3, which is index 3, the fourth. On the last
            // waypoint the id equals the count and the route starts again at 0.
            CurrentWayPoint = branch->id < route->count() ? branch->id : 0;
        } else {
            CurrentWayPoint = CurrentWayPoint + 1 < wayHolder->count() ? CurrentWayPoint + 1 : 0;
        }
    }
    wayPoint = wayHolder->at(CurrentWayPoint);
    if (aiControl && wayPoint) aiControl->m_Target = &wayPoint->transform();
}

}  // namespace skid
