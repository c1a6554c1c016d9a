// Map scenes 2-8 and the menu scene 4 in the scene registry; every map holds a pause menu with
// all its screens, so the tests can walk from map to map the way the player does.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "driving_fixture.h"
#include "game/state/sfx_play.h"
#include "platform/audio.h"
#include "platform/scene.h"
#include "platform/vehicle.h"

namespace skid::testing {

class MapFlowTest : public DrivingTest {
protected:
    MapFlowTest() {
        for (int index = pauseMenu::kFirstMapScene; index <= pauseMenu::kLastMapScene; ++index) {
            world().registerScene(index, "scene" + std::to_string(index), [this, index] {
                ++loads[static_cast<std::size_t>(index)];
                if (index != pauseMenu::kMenuScene) buildMap();
            });
        }
    }

    /// Loads map `index` at once and runs its first frame.
    void enterMap(int index) {
        world().loadSceneNow(index);
        frames(1);
    }
    int scene() const { return SceneManager::activeSceneIndex(); }

    /// What a map puts in its scene; tests may add to it before entering a map.
    std::function<void()> extraBuild;

    void buildMap() {
        auto screen = [](const char* name, bool shown) {
            GameObject* go = GameObject::create(name);
            go->setActive(shown);
            return go;
        };
        controls = screen("Controls", true);
        pauseScreen = screen("PauseUI", false);
        water = screen("UnWater", false);
        loading = screen("LoadingUI", false);
        complete = screen("CompleteRaceUI", false);
        failed = screen("FailedUI", true);
        GameObject* sfxObject = GameObject::create("sfx");
        clickSource = sfxObject->addComponent<AudioSource>();

        menu = GameObject::create("PauseMenu")->addComponent<pauseMenu>();
        menu->controlsUI = controls;
        menu->pauseUI = pauseScreen;
        menu->UnWater = water;
        menu->loadingScreen = loading;
        menu->completeRaceUI = complete;
        menu->sfx = sfxObject->addComponent<sfxPlay>();
        menu->click = std::make_shared<AudioClip>();
        menu->click->lengthSeconds = 0.5f;
        if (extraBuild) extraBuild();
    }

    /// Every screen that is up, by name.
    std::string screensUp() const {
        std::string up;
        for (GameObject* s : {controls, pauseScreen, water, loading, complete, failed})
            if (s->activeSelf()) up += (up.empty() ? "" : " ") + s->name();
        return up;
    }

    std::array<int, pauseMenu::kLastMapScene + 1> loads{};
    GameObject *controls = nullptr, *pauseScreen = nullptr, *water = nullptr, *loading = nullptr,
               *complete = nullptr, *failed = nullptr;
    AudioSource* clickSource = nullptr;
    pauseMenu* menu = nullptr;
};

}  // namespace skid::testing
