// Headless start of the game up to "scene loaded: 4 Garages": the world, the content, the boot
// and loading scenes and their frames, in a fresh process each time. Budget: 20 ms.
#include <benchmark/benchmark.h>

#include <chrono>

#include "child_run.h"
#include "content/content.h"
#include "engine/core/world.h"
#include "platform/store.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kFrameLimit = 600;

void BM_HeadlessBootToGarages(benchmark::State& state) {
    double frames = 0;
    for (auto _ : state) {
        const auto figures = skid::bench::runInChild<2>([] {
            const Clock::time_point start = Clock::now();
            skid::setPrefs(skid::makeMemoryStore());
            skid::World world;
            skid::content::registerContent();
            world.loadSceneNow(skid::content::kBootScene);
            int n = 0;
            while (world.activeSceneIndex() != skid::content::kGaragesScene && n < kFrameLimit) {
                world.step(kFrameSeconds);
                ++n;
            }
            const std::chrono::duration<double> spent = Clock::now() - start;
            return std::array<double, 2>{n < kFrameLimit ? spent.count() : -1.0, static_cast<double>(n)};
        });
        if (!figures || (*figures)[0] < 0) {
            state.SkipWithError("the boot did not reach the garages");
            break;
        }
        state.SetIterationTime((*figures)[0]);
        frames = (*figures)[1];
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_HeadlessBootToGarages)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
