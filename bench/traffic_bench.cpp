// The free ride's lane traffic, headless, with the autopilot driving the player's car.
// BM_TrafficFrame: one 60 Hz frame (50 Hz physics) with the argument's number of traffic cars
// asked for, once they have spread over the roads around the player. BM_TrafficAutoplay: CPU
// per simulated second of a 30 s autoplay with the argument's traffic, in a fresh process.
// Budget on one core: the traffic's share of a frame within 0.3 ms with 50 cars and 0.6 ms with
// 200, the same per car whatever the number; 200 cars within 14 ms of CPU per simulated second.
#include <benchmark/benchmark.h>
#include <time.h>

#include <array>
#include <chrono>

#include "child_run.h"
#include "content/content.h"
#include "content/world/autopilot_route.h"
#include "engine/core/world.h"
#include "game/driving/autopilot.h"
#include "game/state/config.h"
#include "game/state/keys.h"
#include "platform/lane_traffic.h"
#include "platform/scene.h"
#include "platform/store.h"

namespace {

using namespace skid;

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr float kSpreadSeconds = 8.0f;      // the cars asked for are out on the roads
constexpr int kAutoplaySeconds = 30;

/// A returning player's free ride with `traffic` cars asked for and the autopilot at the wheel.
void startFreeRide(World& world, int traffic) {
    keys::finishTutorial().set();
    content::registerContent();
    Config::trafficOverride = traffic;
    world.loadSceneNow(content::kBootScene);
    Config::freeRide = true;
    SceneManager::loadScene(content::kFreeRideScene);
    world.step(kFrameSeconds);
    GameObject* driver = GameObject::create("Autopilot");
    driver->dontDestroyOnLoad();
    driver->addComponent<Autopilot>()->route = content::autopilotRoute();
}

LaneTrafficManager* laneTraffic() {
    GameObject* go = GameObject::find("Traffic");
    return go ? go->getComponent<LaneTrafficManager>() : nullptr;
}

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_TrafficFrame(benchmark::State& state) {
    const int traffic = static_cast<int>(state.range(0));
    auto previousStore = setPrefs(makeMemoryStore());
    {
        World world;
        startFreeRide(world, traffic);
        world.stepSeconds(kSpreadSeconds, kFrameSeconds);
        double physical = 0.0;
        const auto start = std::chrono::steady_clock::now();
        for (auto _ : state) {
            world.step(kFrameSeconds);
            if (LaneTrafficManager* lanes = laneTraffic()) physical += lanes->physicalVehicles();
        }
        const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
        const double frames = static_cast<double>(state.iterations());
        LaneTrafficManager* lanes = laneTraffic();
        state.counters["lane_cars"] = lanes ? lanes->liveVehicles() : 0;
        state.counters["physical"] = physical / frames;
        state.counters["us_per_frame"] = spent.count() / frames;
        state.SetLabel("free ride, autopilot, 60 Hz frames");
        Config::freeRide = false;
        Config::trafficOverride = -1;
    }
    setPrefs(std::move(previousStore));
}
BENCHMARK(BM_TrafficFrame)->Arg(0)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_TrafficAutoplay(benchmark::State& state) {
    const int traffic = static_cast<int>(state.range(0));
    std::array<double, 2> last{};
    for (auto _ : state) {
        const auto figures = bench::runInChild<2>([traffic] {
            setPrefs(makeMemoryStore());
            World world;
            startFreeRide(world, traffic);
            const double start = cpuSeconds();
            world.stepSeconds(static_cast<float>(kAutoplaySeconds), kFrameSeconds);
            const double spent = cpuSeconds() - start;
            LaneTrafficManager* lanes = laneTraffic();
            return std::array<double, 2>{spent, lanes ? static_cast<double>(lanes->liveVehicles()) : 0.0};
        });
        if (!figures) {
            state.SkipWithError("the autoplay run failed");
            break;
        }
        state.SetIterationTime((*figures)[0]);
        last = *figures;
    }
    state.counters["cpu_ms_per_sim_s"] = last[0] * 1000.0 / kAutoplaySeconds;
    state.counters["lane_cars"] = last[1];
    state.SetLabel("30 s of --autoplay headless");
}
BENCHMARK(BM_TrafficAutoplay)->Arg(0)->Arg(200)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
