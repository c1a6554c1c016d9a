/*
 * Carries start-up onward: one component keeps its object alive and requests the loading scene,
 * the other hands its level name to the loader.
 */
#include "game/state/scene_chain.h"

#include "platform/debug.h"
#include "platform/scene.h"

namespace skid {

void dontDestroy::awake() {
    gameObject().dontDestroyOnLoad();
    if (load) return;
    SceneManager::loadScene(kLoadingScene);
    load = true;
}

void loadinInit::start() {
    if (!loader) {
        Debug::logError("loadinInit on " + gameObject().name() + " has no loading screen");
        return;
    }
    loader->loadLevel(LevelName);
}

}  // namespace skid
