/*
 * Loads a scene in the background while its own object, kept alive across the change, shows the
 * progress. Activation is held back until the bar is full, which takes both the load and a minimum
 * display time. The object destroys itself once the load is done.
 */
#include <algorithm>
#include <string>

#include "platform/debug.h"
#include "platform/scene_loading.h"
#include "platform/time.h"

namespace skid {

void SceneLoader::loadLevel(const std::string& sceneName) {
    if (operation_) {
        Debug::logWarning("already loading a scene; ignored a request for \"" + sceneName + "\"");
        return;
    }
    if (SceneManager::buildIndexOf(sceneName) < 0) {
        Debug::logError("loading screen: no scene named \"" + sceneName + "\"");
        return;
    }
    gameObject().dontDestroyOnLoad();
    operation_ = SceneManager::loadSceneAsync(sceneName);
    operation_->allowSceneActivation = false;
    elapsed_ = 0.0f;
    shown_ = 0.0f;
    Debug::log("loading " + sceneName);
}

void SceneLoader::update() {
    if (!operation_) return;
    if (operation_->isDone()) {
        // The new scene is up: the screen has done its job.
        operation_.reset();
        GameObject::destroy(&gameObject());
        return;
    }
    // Real time, since a load may start from a paused game (time scale 0).
    elapsed_ += Time::unscaledDeltaTime();
    // Progress is rescaled so that 0.9 already counts as full; 0.45 shows as half.
    const float ready = std::min(1.0f, operation_->progress() / 0.9f);
    const float minimum = minimumShowSeconds > 0.0f ? elapsed_ / minimumShowSeconds : 1.0f;
    // The slower of the two sets the bar, and the previous value as lower bound keeps it from
    // running backwards.
    shown_ = std::clamp(std::min(ready, minimum), shown_, 1.0f);
    if (progressBar) progressBar->setFillAmount(shown_);
    if (progressLabel) progressLabel->text = "Loading " + std::to_string(static_cast<int>(shown_ * 100.0f)) + "%";
    if (shown_ >= 1.0f) operation_->allowSceneActivation = true;
}

}  // namespace skid
