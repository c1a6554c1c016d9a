// The free ride's lane traffic: the manager on the road network and the cars it drives.
#include "content/cars/cars.h"
#include "content/world/road_network.h"
#include "platform/physics.h"

namespace skid::content {

namespace {
constexpr int kTrafficModels = 16;  // the regular catalogue cars
constexpr float kMassKg = 1200.0f;

/// A catalogue car's body on the package's plain traffic car.
GameObject* plainTrafficCar(int model) {
    GameObject* car = buildCar(model);
    car->setName("TrafficCar");
    auto* body = car->addComponent<Rigidbody>();
    body->setMass(kMassKg);
    auto* box = car->addComponent<BoxCollider>();
    box->setSize({1.8f, 1.1f, 4.2f});
    box->setCenter({0.0f, 0.75f, 0.0f});
    box->setMaterial({.friction = 0.0f, .bounciness = 0.0f});
    car->addComponent<PlainTrafficCar>();
    return car;
}
}  // namespace

LaneTrafficManager* buildLaneTraffic(const FreeRideLayout& layout, const RoadNetworkValues& values,
                                     const std::vector<Transform*>& cameras) {
    auto* traffic = GameObject::create("Traffic")->addComponent<LaneTrafficManager>();
    const TrafficMap map = freeRideTrafficMap(layout, values);
    traffic->addMap(map);
    traffic->makeVehicle = plainTrafficCar;
    traffic->variants = kTrafficModels;
    for (Transform* camera : cameras) traffic->cameras.emplace_back(camera);
    buildRoadFurniture(map, values, traffic);
    return traffic;
}

}  // namespace skid::content
