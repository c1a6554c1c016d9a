// One physics step of 51 boxes resting on a ground slab, each casting four rays down from its
// corners as a raycast car does (204 raycasts per step) and kept awake as a driven car is.
// The argument adds static props elsewhere on the map, which every query checks for moves.
// Reported per step, in µs.
#include <benchmark/benchmark.h>

#include "engine/core/world.h"
#include "platform/physics.h"

namespace {

constexpr int kCarLayer = 8;
long long gHits = 0;  // shows the rays really reach the ground

class CornerRays : public skid::Behaviour {
public:
    void fixedUpdate() override {
        static const skid::Vec3 kCorners[] = {
            {-0.4f, -0.4f, -0.4f}, {0.4f, -0.4f, -0.4f}, {-0.4f, -0.4f, 0.4f}, {0.4f, -0.4f, 0.4f}};
        const skid::Transform& t = transform();
        for (const skid::Vec3& corner : kCorners) {
            skid::RaycastHit hit;
            if (skid::Physics::raycast(t.transformPoint(corner), -t.up(), hit, 1.0f, ~(1 << kCarLayer))) ++gHits;
        }
        getComponent<skid::Rigidbody>()->wakeUp();
    }
};

void BM_StepWith51CarsCasting4Rays(benchmark::State& state) {
    skid::World world;
    world.build([&] {
        auto* ground = skid::GameObject::create("ground");
        ground->transform().setPosition({0, -0.5f, 0});
        ground->addComponent<skid::BoxCollider>()->setSize({400, 1, 400});
        for (int i = 0; i < 51; ++i) {
            auto* car = skid::GameObject::create("car");
            car->setLayer(kCarLayer);
            car->transform().setPosition({float(i % 8) * 4.0f - 14.0f, 0.5f, float(i / 8) * 4.0f - 12.0f});
            car->addComponent<skid::BoxCollider>();
            car->addComponent<skid::Rigidbody>()->setMass(1200.0f);
            car->addComponent<CornerRays>();
        }
        for (int i = 0; i < state.range(0); ++i) {
            auto* prop = skid::GameObject::create("prop");
            prop->transform().setPosition({float(i % 25) * 6.0f - 75.0f, 0.5f, 60.0f + float(i / 25) * 6.0f});
            prop->addComponent<skid::BoxCollider>();
        }
    });
    world.stepFrames(50, 0.02f);  // settle
    gHits = 0;
    for (auto _ : state) world.step(0.02f);  // one fixed step per frame
    state.counters["hits/step"] = double(gHits) / double(state.iterations());
    state.SetLabel("51 bodies, 204 raycasts per step, " + std::to_string(state.range(0)) + " static props");
}
BENCHMARK(BM_StepWith51CarsCasting4Rays)->Arg(0)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
