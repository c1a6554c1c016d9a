/*
 * Runs a repeating cycle: moveCheckers brings the checkers to the camera and lets them collect
 * waypoints, then after a delay spawnPass creates cars at their picks. Before that, awake lists
 * and numbers the routes and files their waypoints in the grid the checkers search.
 * InstantiateAiCar turns a pick into a car and gives its components the route, the start index and
 * this spawner.
 */
#include "game/traffic/zolto_fast_traffic.h"


#include "game/traffic/checker_box.h"
#include "game/traffic/inst_destroy_traffic.h"
#include "game/traffic/traffic_car.h"
#include "game/traffic/way_diabler.h"
#include "platform/debug.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/time.h"

namespace skid {

bool ZoltoFastTraffic::desibleSpawn = false;
bool ZoltoFastTraffic::inMission = false;

void ZoltoFastTraffic::awake() {
    // Static flags outlive a scene, so each new spawner starts them afresh.
    desibleSpawn = false;
    inMission = false;
    wayholders.clear();
    Transform* ways = transform().find("Ways");
    if (!ways) {
        Debug::logWarning("traffic spawner " + gameObject().name() + " has no \"Ways\": no traffic");
        return;
    }
    for (Transform* child : ways->children()) {
        auto* route = child->gameObject().getComponent<Waypoints_Holder>();
        if (!route) continue;
        wayholders.emplace_back(route);
        // Waypoints of a road are numbered from 1 in their route, and routes from 1 under
        // "Ways": the spawn checkers and the cars' junction rule rely on it.
        const int holderNumber = static_cast<int>(wayholders.size());
        // The number is the place in wayholders plus one, so children without a route leave no
        // gaps and spawnPass can subtract 1 to get the index back.
        for (int i = 0; i < route->count(); ++i)
            if (Waypoint* w = route->at(i)) {
                w->id = i + 1;
                w->holderId = holderNumber;
            }
    }
    roads_.build(wayholders);
}

void ZoltoFastTraffic::update() {
    const float dt = Time::deltaTime();
    spawnPass(dt);
    moveCheckers(dt);
}

void ZoltoFastTraffic::moveCheckers(float dt) {
    if (desibleSpawn) {
        // Checkers in use stand at height 0, so y alone tells whether they are parked.
        if (posChecker && posChecker->position().y != kParkedCoordinate)
            posChecker->setPosition({kParkedCoordinate, kParkedCoordinate, kParkedCoordinate});
        return;
    }
    if (repiatNow > 0.0f) {
        repiatNow -= dt;
        return;
    }
    repiatNow = RepiatTime;
    for (const Handle<checkerBox>& c : posCheckers)
        if (c) c->clear();
    if (posChecker && PlayerCamera) {
        const Vec3 camera = PlayerCamera->position();
        // Height and tilt of the camera are left out to keep the checkers level on the ground
        // plane.
        posChecker->setPositionAndRotation({camera.x, 0.0f, camera.z},
                                           Quat::euler(0.0f, PlayerCamera->eulerAngles().y, 0.0f));
        // Each checker takes in the waypoints it now stands over.
        for (const Handle<checkerBox>& c : posCheckers)
            if (c && c->isActiveAndEnabled()) c->collect(roads_);
    }
    canSpawn = true;
    // This delay must stay shorter than RepiatTime; otherwise the next move sets it anew before it
    // runs out and no spawn pass happens. With 0.5 s and 3 s, cars come about half a second after
    // each move.
    waitAfterMoveNow = waitAfterMove;
}

void ZoltoFastTraffic::spawnPass(float dt) {
    if (desibleSpawn || !canSpawn) return;
    if (waitAfterMoveNow > 0.0f) {
        waitAfterMoveNow -= dt;
        return;
    }
    for (const Handle<checkerBox>& c : posCheckers) {
        // With no templates the index fails the range check in InstantiateAiCar, so nothing is
        // created.
        const int idCar = Random::range(0, static_cast<int>(aiCarInst.size()));
        if (c && c->SpawnPoint) InstantiateAiCar(idCar, c->nholder - 1, c->nWay - 1);
    }
    canSpawn = false;
}

void ZoltoFastTraffic::InstantiateAiCar(int idCar, int wayHoldID, int IDWay) {
    // Tested for each car, so a pass can stop partway: with 18 alive and a cap of 20, five picks
    // give two cars.
    if (countCars >= maxCount) return;
    if (idCar < 0 || idCar >= static_cast<int>(aiCarInst.size()) || wayHoldID < 0 ||
        wayHoldID >= static_cast<int>(wayholders.size()) || !wayholders[static_cast<std::size_t>(wayHoldID)])
        return;
    Waypoints_Holder& route = *wayholders[static_cast<std::size_t>(wayHoldID)];
    Waypoint* point = route.at(IDWay);
    if (!point) return;
    const std::string& name = aiCarInst[static_cast<std::size_t>(idCar)];
    GameObject* car = SimpleSpawnMode
                          ? Resources::instantiate(name, point->transform().position() + addY, point->transform().rotation())
                          : Resources::instantiate(name);
    if (!car) return;
    // TrafficCar::start reads both values, and without a route it returns before choosing a
    // target.
    if (auto* follower = car->getComponent<TrafficCar>()) {
        follower->wayHolder = &route;
        follower->CurrentWayPoint = IDWay;
    }
    if (auto* sphere = car->getComponentInChildren<wayDiabler>()) sphere->trafficManager = this;
    if (auto* life = car->getComponent<InstDestroyTraffic>()) {
        life->trafficManager = this;
        life->playerCamera = PlayerCamera;
        life->setByTrafficManager = true;
        life->hideDistance = hideDistance;
        life->SP = &point->transform();
    }
    ++countCars;
}

}  // namespace skid
