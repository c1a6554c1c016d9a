// One 60 Hz headless frame (50 Hz physics) of the real free ride: the scene as its builder makes
// it (scoring, pickups, lane traffic, cameras, HUD), the autopilot driving the player's car, and
// the argument's number of extra catalogue cars circling in the open ground around the ring road.
// Budget on one core: 50 extra cars within 300 µs a frame, 200 within 1.2 ms, and the cost of a
// car the same whatever the number.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "content/cars/car_profile.h"
#include "content/cars/cars.h"
#include "content/content.h"
#include "content/world/autopilot_route.h"
#include "content/world/free_ride_world.h"
#include "engine/core/world.h"
#include "game/driving/autopilot.h"
#include "game/state/config.h"
#include "game/state/keys.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "platform/vehicle.h"

namespace {

using namespace skid;

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr float kSpacingM = 40.0f;      // circles never meet
constexpr float kGridHalfM = 360.0f;    // circles stay on the ground
constexpr float kClearOfRoadM = 240.0f; // outside the ring road, its buildings and the lake
constexpr float kSettleSeconds = 1.5f;  // the scene loaded, cars up to speed

// The frame budget at a number of extra cars, µs; none at the counts in between.
double budgetMicros(int extraCars) {
    switch (extraCars) {
        case 50: return 300.0;
        case 200: return 1200.0;
        default: return 0.0;
    }
}

// Frame time without extra cars, from the first run, to price each added car.
double gEmptyFrameMicros = 0.0;

// Spots on a grid over the open band between the ring road's surroundings and the map's edge.
std::vector<Vec3> openSpots() {
    std::vector<Vec3> spots;
    for (float z = -kGridHalfM; z <= kGridHalfM; z += kSpacingM)
        for (float x = -kGridHalfM; x <= kGridHalfM; x += kSpacingM)
            if (std::fabs(x) >= kClearOfRoadM || std::fabs(z) >= kClearOfRoadM) spots.push_back({x, 0.6f, z});
    return spots;
}

void addCirclingCars(World& world, int count) {
    const std::vector<Vec3> spots = openSpots();
    std::vector<VehicleController*> cars;
    world.build([&] {
        for (int i = 0; i < count && i < static_cast<int>(spots.size()); ++i) {
            const int id = i % content::kRegularCarCount;
            GameObject* car = content::buildCar(id);
            content::equipCarPhysics(*car, content::carProfile(id));
            car->transform().setPosition(spots[static_cast<std::size_t>(i)]);
            cars.push_back(car->getComponent<VehicleController>());
        }
    });
    for (std::size_t i = 0; i < cars.size(); ++i) {
        cars[i]->gasInput = 0.5f;
        cars[i]->steerInput = i % 2 ? 0.6f : -0.6f;
        cars[i]->handbrakeInput = i % 5 == 0 ? 1.0f : 0.0f;  // some slide and lay marks
    }
}

// The timed frame on its own, so a profiler can collect just it
// (valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*freeRideFrame*').
[[gnu::noinline]] void freeRideFrame(World& world) { world.step(kFrameSeconds); }

void BM_FreeRideFrame(benchmark::State& state) {
    const int extraCars = static_cast<int>(state.range(0));
    auto previousStore = setPrefs(makeMemoryStore());
    {
        World world;
        // A returning player's free ride: the whole map, not the first visit's tutorial.
        keys::finishTutorial().set();
        content::registerContent();
        world.loadSceneNow(content::kBootScene);
        Config::freeRide = true;
        SceneManager::loadScene(content::kFreeRideScene);
        world.step(kFrameSeconds);
        GameObject* driver = GameObject::create("Autopilot");
        driver->addComponent<Autopilot>()->route = content::autopilotRoute();
        addCirclingCars(world, extraCars);
        world.stepSeconds(kSettleSeconds, kFrameSeconds);
        const auto start = std::chrono::steady_clock::now();
        for (auto _ : state) freeRideFrame(world);
        const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
        const double frame = spent.count() / static_cast<double>(state.iterations());
        if (extraCars == 0) gEmptyFrameMicros = frame;
        state.counters["cars"] = 1 + extraCars;
        state.counters["us_per_frame"] = frame;
        if (extraCars > 0 && gEmptyFrameMicros > 0.0)
            state.counters["us_per_added_car"] = (frame - gEmptyFrameMicros) / extraCars;
        std::string label = world.activeSceneName() + ", 60 Hz frames, 50 Hz physics";
        if (const double budget = budgetMicros(extraCars); budget > 0.0) {
            char verdict[64];
            std::snprintf(verdict, sizeof verdict, "; budget %.0f us: %s", budget, frame <= budget ? "met" : "OVER");
            label += verdict;
        }
        state.SetLabel(label);
        Config::freeRide = false;
    }
    setPrefs(std::move(previousStore));
}
BENCHMARK(BM_FreeRideFrame)->Arg(0)->Arg(1)->Arg(10)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
