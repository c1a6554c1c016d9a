// Build index 0: the persistent game-state object that starts the chain of scenes.
#include "content/content.h"
#include "game/state/config.h"
#include "game/state/game_manager.h"
#include "game/state/scene_chain.h"
#include "platform/scene.h"

namespace skid::content {

namespace {
struct BootValues {
    bool lowQuality = false;   // force the low graphics profile on every device
    bool deletePrefs = false;  // wipe saved progress at every start (development only)
};

void buildBoot() {
    const BootValues values;
    GameObject* root = GameObject::create("GameState");
    auto* config = root->addComponent<Config>();
    config->lowQuality = values.lowQuality;
    config->deletePrefs = values.deletePrefs;
    root->addComponent<GameManager>();
    root->addComponent<dontDestroy>();
}
}  // namespace

void registerBootScene() { SceneManager::registerScene(kBootScene, "Boot", buildBoot); }

}  // namespace skid::content
