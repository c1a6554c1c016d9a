// Scenes by build index and name, loaded at the end of the frame.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace skid {

class World;

/// Progress of a scene load requested with loadSceneAsync.
class AsyncOperation {
public:
    /// 0..1; holds at 0.9 while the scene is ready but not allowed to activate.
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;

private:
    friend class World;
    float progress_ = 0.0f;
    bool done_ = false;
};

class SceneManager {
public:
    /// Registers the builder of a scene; it creates the scene's objects when the scene loads.
    static void registerScene(int buildIndex, const std::string& name, std::function<void()> builder);
    /// Replaces the current scene at the end of this frame; objects marked to survive stay.
    /// Unknown indices and names are logged and ignored.
    static void loadScene(int buildIndex);
    static void loadScene(const std::string& name);
    static std::shared_ptr<AsyncOperation> loadSceneAsync(const std::string& name);
    static std::shared_ptr<AsyncOperation> loadSceneAsync(int buildIndex);
    static int activeSceneIndex();
    static std::string activeSceneName();
    /// -1 when no scene has that name.
    static int buildIndexOf(const std::string& name);
};

}  // namespace skid
