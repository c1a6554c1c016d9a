/*
 * Builds the object tree a map's traffic runs on: a root carrying the spawner component, an empty
 * holder for routes, and checker boxes under a ring object of their own. The traffic layers are
 * set up before any object exists; then the spawner takes the scene values, the template names and
 * references to the viewpoint and the ring.
 */
#include "content/traffic/traffic_spawner.h"

#include <cmath>
#include <string>

#include "content/traffic/traffic_cars.h"
#include "game/traffic/checker_box.h"
#include "game/traffic/traffic_layers.h"
#include "game/traffic/zolto_fast_traffic.h"
#include "platform/physics.h"

namespace skid::content {

ZoltoFastTraffic* buildTrafficSpawner(const TrafficSpawnValues& values, Transform& viewpoint) {
    trafficLayers::setUp();
    GameObject* root = GameObject::create("TrafficSpawner");
    GameObject* ways = GameObject::create("Ways");
    ways->transform().setParent(&root->transform(), false);
    GameObject* ring = GameObject::create("Checkers");
    ring->transform().setParent(&root->transform(), false);

    auto* spawner = root->addComponent<ZoltoFastTraffic>();
    spawner->PlayerCamera = &viewpoint;
    spawner->hideDistance = values.hideDistanceM;
    spawner->maxCount = values.maxCount;
    spawner->RepiatTime = values.repeatSeconds;
    spawner->waitAfterMove = values.waitAfterMoveSeconds;
    spawner->posChecker = &ring->transform();
    for (int n = 0; n < kTrafficModelCount; ++n) spawner->aiCarInst.push_back(trafficTemplateName(n));
    for (int i = 0; i < values.checkers; ++i) {
        // The ring starts at +Z and turns towards +X: with 8 checkers at 95 m, i = 0 gives (0, 0,
        // 95) and i = 2 gives (95, 0, 0). With no checkers the loop is skipped, so the division
        // never meets a zero count.
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(values.checkers);
        GameObject* box = GameObject::create("Checker" + std::to_string(i + 1));
        box->transform().setParent(&ring->transform(), false);
        box->transform().setLocalPosition({std::sin(a) * values.ringRadiusM, 0.0f, std::cos(a) * values.ringRadiusM});
        auto* checker = box->addComponent<checkerBox>();
        checker->size = values.checkerSize;
        checker->Center = &ring->transform();
        spawner->posCheckers.emplace_back(checker);
    }
    return spawner;
}

}  // namespace skid::content
