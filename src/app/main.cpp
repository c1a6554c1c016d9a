// The skidora executable: parses the command line, opens the saved progress and runs the game.
#include <cstdio>
#include <string>
#include <vector>

#include "app/data_dir.h"
#include "app/options.h"
#include "content/content.h"
#include "engine/core/world.h"
#include "engine/store/sqlite_store.h"
#include "game/driving/autopilot.h"
#include "game/state/config.h"
#include "platform/scene.h"

namespace {

constexpr const char* kVersion = "0.1.0";

int run(const skid::app::Options& options) {
    if (!options.headless)
        std::printf("skidora: this build has no window yet; running headless\n");

    std::string report;
    const std::string folder = skid::app::dataFolder(options.dataDir);
    auto store = skid::SqliteStore::open(folder, &report);
    skid::setPrefs(std::move(store));

    skid::World world({.seed = options.seed, .headless = true, .echoLog = stdout});
    if (!report.empty()) world.log().write(skid::LogLevel::Warning, "saved progress: " + report);
    skid::content::registerContent();
    world.loadSceneNow(options.scene);

    constexpr float kFrameSeconds = 1.0f / 60.0f;
    int frames = options.frames;
    skid::Autopilot* autopilot = nullptr;
    if (options.autoplaySeconds > 0) {
        // Straight into a free ride once the boot scene has set the game state up.
        skid::Config::freeRide = true;
        skid::SceneManager::loadScene(skid::content::kFreeRideScene);
        skid::GameObject* driver = skid::GameObject::create("Autopilot");
        driver->dontDestroyOnLoad();
        autopilot = driver->addComponent<skid::Autopilot>();
        frames = options.autoplaySeconds * 60;
    }
    for (int frame = 0; frame < frames && !world.app().quitRequested; ++frame) world.step(kFrameSeconds);
    if (autopilot) std::printf("%s\n", autopilot->summary().c_str());
    world.sendApplicationQuit();
    skid::prefs().flush();
    std::printf("skidora: ran %lld frames, ended in scene %d %s\n", static_cast<long long>(world.clock().frameCount),
                world.activeSceneIndex(), world.activeSceneName().c_str());
    return 0;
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
