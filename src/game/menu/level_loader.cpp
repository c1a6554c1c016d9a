/*
 * Passes the given name straight to the scene manager.
 */
#include "game/menu/level_loader.h"

#include "platform/scene.h"

namespace skid {

void LevelLoader::LoadLevel(const std::string& levelName) { SceneManager::loadScene(levelName); }

}  // namespace skid
