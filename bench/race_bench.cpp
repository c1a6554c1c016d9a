// CPU per simulated second of a race on the circuit: six cars (the player on the autopilot and
// five rivals), headless, as the game itself runs it. Measured as the CPU of a 105 s autoplay
// less that of a 5 s one, over the 100 s between, so start-up and the scene build drop out.
// Budget: 3.5 ms of CPU per simulated second.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr const char* kCircuitScene = "3";
constexpr int kShortSeconds = 5, kLongSeconds = 105;
constexpr int kRunsEach = 3;

/// CPU seconds (user and system) of one headless autoplay run of the circuit; negative on failure.
double autoplayCpuSeconds(int seconds, const std::string& dataDir) {
    const std::string length = std::to_string(seconds);
    std::vector<std::string> args{SKIDORA_BIN, "--headless", "--autoplay", length, "--scene", kCircuitScene,
                                  "--data-dir", dataDir};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int failed = posix_spawn(&child, argv[0], &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (failed) return -1.0;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1.0;
    const auto seconds_of = [](timeval t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds_of(usage.ru_utime) + seconds_of(usage.ru_stime);
}

void BM_CircuitRaceCpu(benchmark::State& state) {
    char folder[] = "/tmp/skidora-race-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("no temporary data folder");
        return;
    }
    double perSimSecond = 0.0;
    for (auto _ : state) {
        // The least of a few runs of each: other work on the machine only ever adds CPU.
        double shortRun = 1e9, longRun = 1e9;
        for (int run = 0; run < kRunsEach; ++run) {
            const double s = autoplayCpuSeconds(kShortSeconds, folder), l = autoplayCpuSeconds(kLongSeconds, folder);
            if (s < 0.0 || l < 0.0) {
                state.SkipWithError("the autoplay run failed");
                std::filesystem::remove_all(folder);
                return;
            }
            shortRun = std::min(shortRun, s);
            longRun = std::min(longRun, l);
        }
        perSimSecond = (longRun - shortRun) / (kLongSeconds - kShortSeconds);
        state.SetIterationTime(perSimSecond);
    }
    state.counters["ms_cpu_per_sim_s"] = perSimSecond * 1000.0;
    state.counters["budget_ms"] = 3.5;
    state.SetLabel("circuit race, six cars, autoplay 105 s - 5 s");
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_CircuitRaceCpu)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
