// Frames of the free-ride world with 50 traffic cars in a 1280 x 720 window (run it under Xvfb),
// on the high and the low graphics profile: the frame time against its budget (high: median
// 16 ms and 99th percentile 25 ms; low: median 8 ms), the share of it spent in our own code (the
// world's update and recording the GL calls) before waiting on the driver to finish and swap,
// the draw calls a frame costs and how many meshes drew their cheaper far look-alike. Also how
// soon a fresh start shows its first frame once the GL context is up.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "child_run.h"
#include "content/content.h"
#include "engine/core/world.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/window/window.h"
#include "game/state/config.h"
#include "game/state/keys.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/store.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrameSeconds = 1.0f / 60.0f;
// Long enough for the scene to load and the car to settle on its wheels.
constexpr int kWarmUpFrames = 90;
constexpr int kWidth = 1280, kHeight = 720;
constexpr int kTrafficCars = 50;

struct Budget {
    const char* profile;
    bool low;
    double medianMs, p99Ms;  // 0: no budget
};
constexpr Budget kProfiles[] = {{"high", false, 16.0, 25.0}, {"low", true, 8.0, 0.0}};

double millis(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double cpuMillis(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double percentile(std::vector<double> samples, double share) {
    if (samples.empty()) return 0.0;
    std::sort(samples.begin(), samples.end());
    const auto at = static_cast<std::size_t>(share * static_cast<double>(samples.size() - 1) + 0.5);
    return samples[std::min(at, samples.size() - 1)];
}

std::string verdict(const char* what, double ms, double budget) {
    if (budget <= 0.0) return "";
    char text[64];
    std::snprintf(text, sizeof text, "; %s %.1f ms <= %.0f: %s", what, ms, budget, ms <= budget ? "met" : "OVER");
    return text;
}

void BM_FreeRideWindowFrame(benchmark::State& state) {
    const Budget& budget = kProfiles[state.range(0)];
    auto previousStore = skid::setPrefs(skid::makeMemoryStore());
    {
        skid::World world({.seed = 1, .headless = false});
        std::string error;
        auto window = skid::Window::open({.title = "Skidora frame bench", .width = kWidth, .height = kHeight}, error);
        auto renderer = window ? skid::GlRenderer::create(world, *window, error) : nullptr;
        using Finish = void (*)();
        const auto finish = window ? reinterpret_cast<Finish>(window->loader()("glFinish")) : nullptr;
        if (!renderer || !finish) {
            state.SkipWithError(("no GL window: " + error).c_str());
        } else {
            world.setRenderer(renderer.get());
            // A returning player's free ride: the whole map, not the first visit's tutorial.
            skid::keys::finishTutorial().set();
            skid::content::registerContent();
            world.loadSceneNow(skid::content::kBootScene);
            // The device's profile, as the boot scene would have chosen it.
            skid::Config::lowTier = budget.low;
            skid::QualitySettings::setShadows(budget.low ? skid::ShadowQuality::Blobs : skid::ShadowQuality::ShadowMap);
            skid::Config::trafficOverride = kTrafficCars;
            skid::Config::freeRide = true;
            skid::SceneManager::loadScene(skid::content::kFreeRideScene);
            for (int i = 0; i < kWarmUpFrames; ++i) {
                world.step(kFrameSeconds);
                window->swap();
            }
            std::vector<double> frame, ours, driver, swaps, mainCpu, allCpu, draws, meshes, farMeshes, triangles, casters, cameras;
            for (auto _ : state) {
                const Clock::time_point start = Clock::now();
                const double threadStart = cpuMillis(CLOCK_THREAD_CPUTIME_ID), processStart = cpuMillis(CLOCK_PROCESS_CPUTIME_ID);
                world.step(kFrameSeconds);
                const Clock::time_point recorded = Clock::now();
                finish();
                const Clock::time_point finished = Clock::now();
                window->swap();
                const Clock::time_point shown = Clock::now();
                swaps.push_back(millis(shown - finished));
                mainCpu.push_back(cpuMillis(CLOCK_THREAD_CPUTIME_ID) - threadStart);
                allCpu.push_back(cpuMillis(CLOCK_PROCESS_CPUTIME_ID) - processStart);
                frame.push_back(millis(shown - start));
                ours.push_back(millis(recorded - start));
                driver.push_back(millis(shown - recorded));
                const auto& drawn = renderer->lastFrameStats();
                draws.push_back(drawn.drawCalls);
                meshes.push_back(drawn.meshesDrawn);
                farMeshes.push_back(drawn.farMeshesDrawn);
                triangles.push_back(static_cast<double>(drawn.triangles));
                casters.push_back(drawn.shadowCasters);
                cameras.push_back(drawn.cameras);
            }
            const double median = percentile(frame, 0.5), p99 = percentile(frame, 0.99);
            state.counters["frame_median_ms"] = median;
            state.counters["frame_p99_ms"] = p99;
            state.counters["update_record_ms"] = percentile(ours, 0.5);
            state.counters["finish_swap_ms"] = percentile(driver, 0.5);
            state.counters["swap_ms"] = percentile(swaps, 0.5);
            state.counters["main_cpu_ms"] = percentile(mainCpu, 0.5);
            state.counters["all_cpu_ms"] = percentile(allCpu, 0.5);
            state.counters["draw_calls"] = percentile(draws, 0.5);
            state.counters["draw_calls_max"] = percentile(draws, 1.0);
            state.counters["meshes_drawn"] = percentile(meshes, 0.5);
            state.counters["far_meshes"] = percentile(farMeshes, 0.5);
            state.counters["triangles"] = percentile(triangles, 0.5);
            state.counters["shadow_casters"] = percentile(casters, 0.5);
            state.counters["cameras"] = percentile(cameras, 0.5);
            state.SetLabel(std::string(budget.profile) + " profile, " + window->contextName() + ", 1280x720, " +
                           std::to_string(kTrafficCars) + " traffic cars" + verdict("median", median, budget.medianMs) +
                           verdict("p99", p99, budget.p99Ms));
            world.setRenderer(nullptr);
            skid::Config::trafficOverride = -1;
            skid::Config::lowTier = false;
        }
    }
    skid::setPrefs(std::move(previousStore));
}
BENCHMARK(BM_FreeRideWindowFrame)->Arg(0)->Arg(1)->Iterations(600)->Unit(benchmark::kMillisecond)->UseRealTime();

// A fresh process as the game starts: window and context, then the content and the boot scene
// up to its first frame on screen. The iteration time is the whole start; the counters split it.
void BM_FirstWindowFrame(benchmark::State& state) {
    double context = 0, firstFrame = 0;
    for (auto _ : state) {
        const auto figures = skid::bench::runInChild<2>([] {
            const Clock::time_point start = Clock::now();
            skid::setPrefs(skid::makeMemoryStore());
            skid::World world({.seed = 1, .headless = false});
            std::string error;
            auto window = skid::Window::open({.title = "Skidora first frame", .width = 640, .height = 360}, error);
            auto renderer = window ? skid::GlRenderer::create(world, *window, error) : nullptr;
            using Finish = void (*)();
            const auto finish = window ? reinterpret_cast<Finish>(window->loader()("glFinish")) : nullptr;
            if (!renderer || !finish) return std::array<double, 2>{-1.0, -1.0};
            const Clock::time_point contextUp = Clock::now();
            world.setRenderer(renderer.get());
            skid::content::registerContent();
            world.loadSceneNow(skid::content::kBootScene);
            world.step(kFrameSeconds);
            finish();
            window->swap();
            const Clock::time_point shown = Clock::now();
            world.setRenderer(nullptr);
            return std::array<double, 2>{millis(contextUp - start), millis(shown - contextUp)};
        });
        if (!figures || (*figures)[0] < 0) {
            state.SkipWithError("no GL window");
            break;
        }
        context += (*figures)[0];
        firstFrame += (*figures)[1];
        state.SetIterationTime(((*figures)[0] + (*figures)[1]) / 1000.0);
    }
    const double runs = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["context_ms"] = context / runs;
    state.counters["first_frame_after_context_ms"] = firstFrame / runs;
}
BENCHMARK(BM_FirstWindowFrame)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
