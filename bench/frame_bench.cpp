// One headless frame of a scene with 1000 behaviours. Budget: under 50 µs per frame on one core.
#include <benchmark/benchmark.h>

#include "engine/core/world.h"
#include "platform/time.h"

namespace {

// A typical per-frame component: reads the clock and moves its object a little.
class Spinner : public skid::Behaviour {
public:
    float angle = 0;
    void update() override {
        angle += 90.0f * skid::Time::deltaTime();
        if (angle > 360.0f) angle -= 360.0f;
    }
    void fixedUpdate() override { ticks++; }
    int ticks = 0;
};

void BM_FrameWith1000Behaviours(benchmark::State& state) {
    skid::World world;
    world.build([] {
        for (int i = 0; i < 1000; ++i) skid::GameObject::create("spinner")->addComponent<Spinner>();
    });
    world.stepFrames(2);
    for (auto _ : state) world.step(1.0f / 60.0f);
    state.SetLabel("1000 behaviours, 60 Hz frames");
}
BENCHMARK(BM_FrameWith1000Behaviours)->Unit(benchmark::kMicrosecond);

}  // namespace
