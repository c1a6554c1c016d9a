/*
 * Loads the active scene again by its index.
 */
#include "game/driving/restart.h"

#include "platform/scene.h"

namespace skid {

void restart::RestartLevel() { SceneManager::loadScene(SceneManager::activeSceneIndex()); }

}  // namespace skid
