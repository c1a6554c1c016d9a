#include "content/world/ring_route.h"

#include <cmath>
#include <string>

#include "content/cars/car_profile.h"
#include "content/cars/cars.h"
#include "content/world/free_ride_world.h"
#include "game/race/car_id.h"
#include "game/race/waypoints.h"
#include "game/race/zolto_ai.h"

namespace skid::content {

namespace {
// Laid this high and grounded, so the route follows the road wherever it lies.
constexpr float kLayHeightM = 5.0f;
constexpr float kGridLiftM = 0.6f;
}  // namespace

Waypoints_Holder* buildRingRoute(const FreeRideLayout& l, const RingRivalValues& values) {
    auto* route = GameObject::create("RingRoute")->addComponent<Waypoints_Holder>();
    const float hx = l.loopHalfXM, hz = l.loopHalfZM;
    const Vec3 corners[4] = {{-hx, 0, -hz}, {-hx, 0, hz}, {hx, 0, hz}, {hx, 0, -hz}};
    // From the middle of the west side, so the grid stands on a straight.
    const Vec3 start{-hx, 0, 0};
    std::vector<Vec3> points;
    for (int side = 0; side < 4; ++side) {
        const Vec3 from = side == 0 ? start : corners[side];
        const Vec3 to = corners[(side + 1) % 4];
        const float length = Vec3::distance(from, to);
        const int steps = std::max(1, static_cast<int>(std::round(length / values.spacingM)));
        for (int i = 0; i < steps; ++i) points.push_back(Vec3::lerp(from, to, static_cast<float>(i) / steps));
    }
    // Back up the west side to the start.
    const int steps = std::max(1, static_cast<int>(std::round(hz / values.spacingM)));
    for (int i = 0; i < steps; ++i) points.push_back(Vec3::lerp(corners[0], start, static_cast<float>(i) / steps));
    for (Vec3 p : points) route->checkRay(p + Vec3(0, kLayHeightM, 0));
    route->lookStart();
    route->nextAngleCalculate();
    route->groundAtStart = true;
    return route;
}

ZoltoAI* buildRingRival(Waypoints_Holder& route, int index, int carId, const RingRivalValues& values) {
    const Transform& first = route.at(0)->transform();
    GameObject* car = buildCar(carId);
    car->setName("Rival" + std::to_string(index + 1));
    car->addComponent<carID>()->id = carId;
    equipCarPhysics(*car, carProfile(carId));
    const Vec3 grid = first.position() - first.forward() * (values.startGapM * static_cast<float>(index + 1));
    // The ring road lies at ground level; the route itself reaches the ground only at start.
    car->transform().setPositionAndRotation(Vec3(grid.x, kGridLiftM, grid.z), first.rotation());
    auto* ai = car->addComponent<ZoltoAI>();
    ai->wayHolder = &route;
    ai->loopMove = true;
    ai->maxSpeed = values.limitKmh;
    ai->changeSpeedByPos = true;
    ai->liderMinRandLimitSpeed = ai->minRandLimitSpeed = values.limitKmh * 0.9f;
    ai->liderMaxRandLimitSpeed = ai->maxRandLimitSpeed = values.limitKmh;
    ai->minSpeedAtTurn = values.bendLimitKmh * 0.9f;
    ai->maxSpeedAtTurn = values.bendLimitKmh;
    ai->changeDist = ai->distWayPos = values.reachedM;
    return ai;
}

}  // namespace skid::content
