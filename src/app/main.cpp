// The skidora executable: parses the command line, opens the saved progress and runs the game.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/data_dir.h"
#include "app/demo/demo_run.h"
#include "app/demo/demo_script.h"
#include "app/key_script.h"
#include "app/options.h"
#include "app/output_file.h"
#include "app/startup_warning.h"
#ifdef SKIDORA_HAS_WINDOW
#include "app/windowed_loop.h"
#endif
#include "content/content.h"
#include "content/levels/levels.h"
#include "content/world/autopilot_route.h"
#include "engine/core/world.h"
#include "engine/store/sqlite_store.h"
#include "game/driving/autopilot.h"
#include "game/race/cars_positions.h"
#include "game/race/route_autopilot.h"
#include "game/scoring/drift_amount.h"
#include "game/scoring/tricks.h"
#include "game/state/config.h"
#include "game/state/level_line.h"
#include "game/state/wallet.h"
#include "game/traffic/zolto_fast_traffic.h"
#include "platform/lane_traffic.h"
#include "platform/scene.h"

namespace {

constexpr const char* kVersion = "0.1.0";
// Thirty minutes of frames at 60 per second.
constexpr int kDemoFrameLimit = 30 * 60 * 60;

#ifdef SKIDORA_HAS_WINDOW
constexpr bool kHasWindow = true;
#else
constexpr bool kHasWindow = false;
#endif

// The run's one-line result, for scripts: what the run paid out.
std::string autoplayLine(int seconds, int coins) {
    int drifts = 0, stunts = 0;
    if (skid::GameObject* scorer = skid::GameObject::find("Drifting"))
        if (auto* drift = scorer->getComponent<skid::DriftAmount>()) drifts = drift->driftsBanked;
    if (skid::GameObject* scorer = skid::GameObject::find("Tricks"))
        if (auto* stunt = scorer->getComponent<skid::tricks>()) stunts = stunt->stuntsAwarded;
    // Live traffic cars: the lane traffic's and the spawner's.
    int traffic = 0;
    if (skid::GameObject* lanes = skid::GameObject::find("Traffic"))
        if (auto* manager = lanes->getComponent<skid::LaneTrafficManager>()) traffic += manager->liveVehicles();
    if (skid::GameObject* spawner = skid::GameObject::find("TrafficSpawner"))
        if (auto* spawned = spawner->getComponent<skid::ZoltoFastTraffic>()) traffic += spawned->countCars;
    char line[240];
    std::snprintf(line, sizeof line, "autoplay: seconds=%d coins=%d exp=%lld drifts=%d stunts=%d traffic=%d", seconds,
                  coins, static_cast<long long>(skid::LevelLine::gainedExp), drifts, stunts, traffic);
    return line;
}

int run(const skid::app::Options& options) {
    const bool windowed = kHasWindow && !options.headless;
    if (!windowed && !options.headless) std::printf("skidora: this build has no window; running headless\n");
    if (!windowed && !options.screenshot.empty()) {
        std::fprintf(stderr, "skidora: --screenshot needs a window, and this build has none\n");
        return 1;
    }

    if (!options.screenshot.empty()) {
        if (const std::string reason = skid::app::unwritableReason(options.screenshot); !reason.empty()) {
            std::fprintf(stderr, "skidora: cannot write the screenshot to %s: %s\n", options.screenshot.c_str(),
                         reason.c_str());
            return 1;
        }
    }

    // Problems with the saved progress reach stderr as they are found: a wait for a locked
    // database says why start-up pauses.
    std::string notSaved;
    const std::optional<std::string> folder = skid::app::dataFolder(options.dataDir);
    if (folder) {
        skid::setPrefs(skid::SqliteStore::open(*folder));
        if (!skid::SqliteStore::isOnDisk(skid::prefs())) notSaved = "cannot use " + *folder;
    } else {
        std::fprintf(stderr, "skidora: %s; progress is kept in memory only\n", skid::app::noDataFolderMessage().c_str());
        skid::setPrefs(skid::makeMemoryStore());
        notSaved = "no folder to save in (set HOME or pass --data-dir)";
    }

    skid::World world({.seed = options.seed, .headless = !windowed, .echoLog = stdout});
    // Files the game writes (painted texture exports) go beside the saved progress.
    if (folder && skid::SqliteStore::isOnDisk(skid::prefs())) world.app().persistentDataPath = *folder;
#ifdef SKIDORA_HAS_WINDOW
    std::unique_ptr<skid::app::WindowedLoop> loop;
    if (windowed) {
        std::string error;
        loop = skid::app::WindowedLoop::open(
            world, {.width = options.width, .height = options.height, .fullscreen = options.fullscreen, .screenshot = options.screenshot},
            error);
        if (!loop) {
            std::fprintf(stderr, "skidora: cannot open a window: %s\n(run with --headless to play without one)\n",
                         error.c_str());
            return 1;
        }
        world.log().write(skid::LogLevel::Info, "window: " + loop->contextName());
    }
#endif
    if (!notSaved.empty()) skid::app::showStartupWarning("Progress is NOT being saved this session: " + notSaved);
    skid::content::registerContent();
    skid::Config::trafficOverride = options.traffic;
    // The boot scene always runs first, so the game state is set up; a requested scene then
    // replaces the boot chain's next step. The car loader only spawns a car on a free ride.
    world.loadSceneNow(skid::content::kBootScene);
    const bool level = skid::content::isLevelScene(options.scene);
    if (options.scene != skid::content::kBootScene) {
        if (options.scene == skid::content::kFreeRideScene) skid::Config::freeRide = true;
        // A level is its own map number, as the next-level chain brings it.
        if (level) skid::Config::mapNumber = options.scene;
        skid::SceneManager::loadScene(options.scene);
    }

    if (!options.presses.empty()) {
        skid::GameObject* keys = skid::GameObject::create("KeyScript");
        keys->dontDestroyOnLoad();
        keys->addComponent<skid::app::KeyScript>()->presses = options.presses;
    }

    constexpr float kFrameSeconds = 1.0f / 60.0f;
    int frames = options.frames;
    skid::app::demo::DemoScript* demo = nullptr;
    if (options.demo) {
        demo = &skid::app::demo::startDemo();
        // The demo ends the run itself; this bounds a demo that hangs.
        if (!options.framesGiven) frames = kDemoFrameLimit;
    }
    skid::Autopilot* autopilot = nullptr;
    skid::RouteAutopilot* routeDriver = nullptr;
    if (options.autoplaySeconds > 0 && level) {
        // On a level the autopilot drives the player's car along the level's route.
        skid::GameObject* driver = skid::GameObject::create("Autopilot");
        driver->dontDestroyOnLoad();
        routeDriver = driver->addComponent<skid::RouteAutopilot>();
        const skid::content::LevelDriving driving = skid::content::levelDriving(options.scene);
        routeDriver->loop = driving.loop;
        routeDriver->driftBends = driving.driftBends;
        routeDriver->topSpeedKmh = driving.topSpeedKmh;
        frames = options.autoplaySeconds * 60;
    } else if (options.autoplaySeconds > 0) {
        // Straight into a free ride once the boot scene has set the game state up; the first
        // start's intro preview waits for a player, so the autopilot starts past it.
        skid::Config::freeRide = true;
        skid::Config::wasPreview = true;
        skid::SceneManager::loadScene(skid::content::kFreeRideScene);
        skid::GameObject* driver = skid::GameObject::create("Autopilot");
        driver->dontDestroyOnLoad();
        autopilot = driver->addComponent<skid::Autopilot>();
        autopilot->route = skid::content::autopilotRoute();
        frames = options.autoplaySeconds * 60;
    }
    const int startCoins = skid::wallet::coins();
#ifdef SKIDORA_HAS_WINDOW
    if (loop) {
        // A window stays open until closed unless a frame count was asked for.
        const bool counted =
            autopilot || routeDriver || options.framesGiven || (!options.screenshot.empty() && !demo);
        std::string error;
        if (!loop->run(counted ? frames : 0, error)) {
            std::fprintf(stderr, "skidora: %s\n", error.c_str());
            return 1;
        }
    }
#endif
    for (int frame = 0; !windowed && frame < frames && !world.app().quitRequested; ++frame) world.step(kFrameSeconds);
    if (demo && !demo->finished())
        demo->abandon(windowed && !options.framesGiven ? "the window was closed" : "the run's frames ran out");
    if (autopilot) {
        std::printf("%s\n", autopilot->summary().c_str());
        std::printf("%s\n", autoplayLine(options.autoplaySeconds, autopilot->coinsEarned()).c_str());
    }
    if (routeDriver) {
        // A level's line ends with its mission's mode and outcome.
        std::string line = autoplayLine(options.autoplaySeconds, skid::wallet::coins() - startCoins);
        if (skid::GameObject* level = skid::GameObject::find("AILevel"))
            if (auto* mission = level->getComponent<skid::CarsPositions>()) line += " " + mission->summary();
        std::printf("%s\n", line.c_str());
    }
    world.sendApplicationQuit();
    const bool saved = skid::prefs().flush();
    std::printf("skidora: ran %lld frames, ended in scene %d %s\n", static_cast<long long>(world.clock().frameCount),
                world.activeSceneIndex(), world.activeSceneName().c_str());
    if (!saved) {
        skid::setPrefs(nullptr);  // its last retry and word come before the run's last line
        std::fprintf(stderr, "skidora: the progress of this run was not saved%s\n",
                     notSaved.empty() ? " (see the errors above)" : (": " + notSaved).c_str());
        return 1;
    }
    return demo && demo->failed() ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const auto parsed = skid::app::parseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "skidora: %s\n%s", parsed.error.c_str(), skid::app::usage().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::printf("%s", skid::app::usage().c_str());
        return 0;
    }
    if (parsed.options.version) {
        std::printf("skidora %s\n", kVersion);
        return 0;
    }
    return run(parsed.options);
}
