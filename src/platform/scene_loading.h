// Loading a scene by name behind a loading screen with a progress bar.
#pragma once

#include <memory>
#include <string>

#include "platform/object.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace skid {

/// Sits on the loading screen's root object. loadLevel keeps the screen up across the load,
/// fills the bar, activates the scene once the bar is full and then removes the screen.
class SceneLoader : public Behaviour {
public:
    Handle<UiImage> progressBar;   // filled 0..1
    Handle<Text> progressLabel;    // "Loading 40%"
    /// The screen stays at least this long, in real seconds, so it never just flickers.
    float minimumShowSeconds = 1.0f;

    /// Starts loading `sceneName`; ignored (and logged) while a load is running.
    void loadLevel(const std::string& sceneName);
    bool loading() const { return operation_ != nullptr; }
    /// What the bar shows, 0..1.
    float displayedProgress() const { return shown_; }

    void update() override;

private:
    std::shared_ptr<AsyncOperation> operation_;
    float elapsed_ = 0.0f;
    float shown_ = 0.0f;
};

}  // namespace skid
