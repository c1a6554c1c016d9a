// The free ride's traffic: the road network's lanes both ways, parked cars at the roadside,
// the spawner, and the walker's reach for getting into cars.
#include <array>
#include <cmath>
#include <vector>

#include "content/scene_parts.h"
#include "content/traffic/traffic_cars.h"
#include "content/traffic/traffic_spawner.h"
#include "content/world/free_ride_world.h"
#include "content/world/road_network.h"
#include "game/driving/select_car.h"
#include "game/race/waypoints.h"
#include "game/traffic/check_car_drive.h"
#include "game/traffic/near_physics.h"
#include "game/traffic/traffic_layers.h"
#include "game/traffic/zolto_fast_traffic.h"

namespace skid::content {

namespace {

struct RingLaneValues {
    float parkedOffsetM = 9.5f;  ///< parked cars from the centre line, outwards, m
    float reachRadiusM = 3.2f;   ///< the walker gets into cars this close, m
    Vec2 cameraPlace{2.0f, 5.5f};  ///< follow camera height and distance in a taken car, m
};

/// The ring road's corners, clockwise seen from above, pushed out (or in) by `offset`.
std::array<Vec3, 4> ringCorners(const FreeRideLayout& l, float offset) {
    const float hx = l.loopHalfXM + offset, hz = l.loopHalfZM + offset;
    return {{{-hx, 0, -hz}, {-hx, 0, hz}, {hx, 0, hz}, {hx, 0, -hz}}};
}

void buildParkedCars(const FreeRideLayout& l, const RingLaneValues& v) {
    const std::array<Vec3, 4> edge = ringCorners(l, v.parkedOffsetM);
    // Along the long sides, a little way in from the corners, facing along the road.
    const struct { int side; float share; int model; } spots[] = {
        {0, 0.3f, 1}, {0, 0.62f, 4}, {1, 0.25f, 3}, {1, 0.7f, 0}, {2, 0.4f, 5}, {3, 0.55f, 2},
    };
    for (const auto& s : spots) {
        const Vec3 from = edge[s.side], to = edge[(s.side + 1) % 4];
        const Vec3 at = Vec3::lerp(from, to, s.share);
        const Vec3 along = to - from;
        buildParkedCar(s.model, at, std::atan2(along.x, along.z) * 57.29578f);
    }
}

}  // namespace

void buildFreeRideTraffic(const FreeRideLayout& layout, SelectCar& loader, GameObject& mainCamera,
                          GameObject& walkCamera, GameObject& walker, GameObject& walkScreen) {
    const RingLaneValues lanes;
    auto* viewpoint = GameObject::create("TrafficViewpoint")->addComponent<TrafficViewpoint>();
    viewpoint->sources = {&mainCamera, &walkCamera};
    ZoltoFastTraffic* spawner = buildTrafficSpawner(TrafficSpawnValues{}, viewpoint->transform());
    Transform* ways = spawner->transform().find("Ways");
    const RoadNetworkValues roads;
    layTrafficRoutes(freeRideTrafficMap(layout, roads), roads, *ways);
    buildParkedCars(layout, lanes);

    GameObject* prompt = child("GetInPrompt", walkScreen.transform());
    label(*prompt, 28)->text = "E: GET IN";
    prompt->setActive(false);
    GameObject* reach = child("Reach", walker.transform());
    reach->setLayer(trafficLayers::kReach);
    auto* sphere = reach->addComponent<SphereCollider>();
    sphere->setRadius(lanes.reachRadiusM);
    sphere->setIsTrigger(true);
    auto* taker = reach->addComponent<CheckCarDrive>();
    taker->moveon = &loader;
    taker->DoorBtn = prompt;
    loader.checkCarDrive = taker;
    loader.doorPlayer = prompt;
    loader.camPos.assign(kTrafficModelCount, lanes.cameraPlace);
    loader.camPosParked.assign(kTrafficModelCount, lanes.cameraPlace);
}

}  // namespace skid::content
