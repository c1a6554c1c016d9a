// One 60 Hz headless frame (0.02 s physics step) of the player's car and 50 other catalogue cars
// circling on a flat test ground. Budget: under 1.5 ms per frame on one core.
#include <benchmark/benchmark.h>

#include <vector>

#include "content/cars/car_profile.h"
#include "content/cars/cars.h"
#include "engine/core/world.h"
#include "platform/physics.h"
#include "platform/vehicle.h"

namespace {

using namespace skid;

constexpr int kCars = 51;
constexpr float kSpacing = 45.0f;  // far enough apart that the circles never meet

void BM_FrameWith51Cars(benchmark::State& state) {
    World world;
    world.clock().fixedDeltaTime = 0.02f;
    std::vector<VehicleController*> cars;
    world.build([&] {
        GameObject* ground = GameObject::create("Test Ground");
        ground->transform().setPosition({0.0f, -1.0f, 0.0f});
        ground->addComponent<BoxCollider>()->setSize({500.0f, 2.0f, 500.0f});
        GameObject::create("Skid Marks")->addComponent<SkidMarkManager>();
        for (int i = 0; i < kCars; ++i) {
            const int id = i % content::kCarCount;
            GameObject* car = content::buildCar(id);
            content::equipCarPhysics(*car, content::carProfile(id));
            car->transform().setPosition({(i % 8 - 3.5f) * kSpacing, 0.0f, (i / 8 - 3.0f) * kSpacing});
            cars.push_back(car->getComponent<VehicleController>());
        }
    });
    for (std::size_t i = 0; i < cars.size(); ++i) {
        cars[i]->gasInput = 0.5f;
        cars[i]->steerInput = i % 2 ? 0.6f : -0.6f;
        cars[i]->handbrakeInput = i % 5 == 0 ? 1.0f : 0.0f;  // some slide and lay marks
    }
    world.stepSeconds(3.0f);  // up to speed, suspension settled
    for (auto _ : state) world.step(1.0f / 60.0f);
    state.SetLabel("51 cars, 60 Hz frames, 50 Hz physics");
}
BENCHMARK(BM_FrameWith51Cars)->Unit(benchmark::kMicrosecond);

}  // namespace
