// Everything the player sees and hears, made by code: scenes by build index and named resources.
#pragma once

namespace skid::content {

/// Build indices of the scenes.
enum SceneIndex : int {
    kBootScene = 0,
    kLoadingScene = 1,
    kFreeRideScene = 2,
    kGaragesScene = 4,
};

/// Registers every scene and resource with the running world.
void registerContent();

void registerBootScene();
void registerLoadingScene();
void registerGaragesScene();
void registerFreeRideScene();
void registerMusic();

}  // namespace skid::content
