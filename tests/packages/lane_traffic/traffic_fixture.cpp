/*
 * Builds the road maps and the world that the traffic tests run in. The constructor lays the
 * ground, start() then creates the manager and its map, and watched() needs that manager to
 * register with.
 */
#include "traffic_fixture.h"

#include "platform/physics.h"

namespace skid::testing {

TrafficMap straightRoad(float lengthM, int lanesPerDirection) {
    TrafficMap map;
    TrafficRoad road;
    road.points = {{0, 0, 0}, {0, 0, lengthM}};
    road.lanesPerDirection = lanesPerDirection;
    map.roads.push_back(road);
    return map;
}

TrafficMap tJunction(bool lights, float armM) {
    TrafficMap map;
    TrafficJunction j;
    j.lights = lights;
    map.junctions.push_back(j);
    const auto road = [&](Vec3 from, Vec3 to, int start, int end) {
        TrafficRoad r;
        r.points = {from, to};
        r.startJunction = start;
        r.endJunction = end;
        map.roads.push_back(r);
    };
    // Junction 0 is the end of roads 0 and 2 but the start of road 1; -1 marks a dead end.
    road({-armM, 0, 0}, {0, 0, 0}, -1, 0);
    road({0, 0, 0}, {armM, 0, 0}, 0, -1);
    road({0, 0, -armM}, {0, 0, 0}, -1, 0);
    return map;
}

TrafficTest::TrafficTest() {
    GameObject* ground = GameObject::create("Ground");
    // The box is 1 m high, so its top lies at y = 0, level with the road points.
    ground->transform().setPosition({0, -0.5f, 0});
    ground->addComponent<BoxCollider>()->setSize({4000, 1, 4000});
}

LaneTrafficManager& TrafficTest::start(TrafficMap map, LaneTrafficSettings settings) {
    manager = GameObject::create("Traffic")->addComponent<LaneTrafficManager>();
    manager->settings = settings;
    manager->addMap(std::move(map));
    manager->setActiveMap(0);
    return *manager;
}

GameObject* TrafficTest::watched(Vec3 position) {
    GameObject* go = GameObject::create("Player");
    go->transform().setPosition(position);
    manager->addMonitored(go->transform());
    return go;
}

std::vector<GameObject*> TrafficTest::cars() const {
    std::vector<GameObject*> out;
    // Searches the world instead of asking the manager, which gives the tests a count independent
    // of liveVehicles().
    for (GameObject* go : GameObject::findGameObjectsWithTag("Untagged"))
        if (go->getComponent<PlainTrafficCar>() && !go->destroyPending()) out.push_back(go);
    return out;
}

}  // namespace skid::testing
