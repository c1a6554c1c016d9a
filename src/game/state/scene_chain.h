// The boot chain: the boot scene hands over to the loading scene, which loads the menu.
#pragma once

#include <string>

#include "platform/object.h"
#include "platform/scene_loading.h"

namespace skid {

/// Keeps its object for the whole process and, once, starts the loading scene.
class dontDestroy : public Behaviour {
public:
    static constexpr int kLoadingScene = 1;
    bool load = false;  // the loading scene was already requested

    void awake() override;
};

/// Loads `LevelName` behind the loading screen when its scene starts.
class loadinInit : public Behaviour {
public:
    std::string LevelName = "Garages";
    Handle<SceneLoader> loader;

    void start() override;
};

}  // namespace skid
