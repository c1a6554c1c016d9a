// Scene registry and loading, resources by name.
#include <string>

#include "engine/core/world.h"

namespace skid {

// Registering a build index again replaces its earlier name and builder.
void World::registerScene(int buildIndex, std::string name, SceneBuilder builder) {
    scenes_[buildIndex] = {std::move(name), std::move(builder)};
}

int World::buildIndexOf(const std::string& name) const {
    for (auto& [index, scene] : scenes_)
        if (scene.name == name) return index;
    return -1;
}

std::string World::activeSceneName() const {
    auto it = scenes_.find(activeScene_);
    return it == scenes_.end() ? std::string() : it->second.name;
}

// The persistent flag counts on roots only: a persistent object under an ordinary root is
// destroyed along with it.
void World::destroyRoots(bool includePersistent) {
    // Handles, because destroying a root frees its children that come later in the list.
    std::vector<Handle<GameObject>> roots;
    for (auto& e : objects_)
        if (e.object && !e.object->transform().parent() && (includePersistent || !e.object->persistent_))
            roots.emplace_back(e.object.get());
    for (auto& root : roots)
        if (root) destroyNow(*root);
}

// Only records the request. The current scene is untouched on return, so a callback of that scene
// can go on using its objects.
void World::loadScene(int buildIndex) {
    if (!scenes_.count(buildIndex)) {
        log_.write(LogLevel::Error, "cannot load scene " + std::to_string(buildIndex) + ": no such build index");
        return;
    }
    // The latest request of a frame wins, as when a button and a timer both fire.
    pendingLoad_ = {buildIndex, nullptr};
}

std::shared_ptr<AsyncOperation> World::loadSceneAsync(int buildIndex) {
    auto operation = std::make_shared<AsyncOperation>();
    if (!scenes_.count(buildIndex)) {
        log_.write(LogLevel::Error, "cannot load scene " + std::to_string(buildIndex) + ": no such build index");
        // Completed at once, so a caller waiting for the operation does not wait for a load that
        // will never come.
        operation->done_ = true;
        return operation;
    }
    pendingLoad_ = {buildIndex, operation};
    return operation;
}

void World::loadSceneNow(int buildIndex) {
    if (!scenes_.count(buildIndex)) {
        log_.write(LogLevel::Error, "cannot load scene " + std::to_string(buildIndex) + ": no such build index");
        return;
    }
    performLoad(buildIndex);
    // performLoad compacts before building, so this second pass is for whatever was destroyed
    // during the build itself.
    if (goneObjects_ || goneBehaviours_) compact();
}

void World::performLoad(int buildIndex) {
    // The old scene goes while activeScene_ still names it, so its onDestroy callbacks see the old
    // name. The index changes before the build, so the new scene's awakes see the new one.
    destroyRoots(false);
    if (goneObjects_ || goneBehaviours_) compact();
    activeScene_ = buildIndex;
    // at throws for an unregistered index, which is why loadSceneNow checks before calling.
    const SceneEntry& scene = scenes_.at(buildIndex);
    log_.write(LogLevel::Info, "scene loaded: " + std::to_string(buildIndex) + " " + scene.name);
    build(scene.builder);
}

void World::registerTemplate(const std::string& name, Resources::Factory factory) {
    templates_[name] = std::move(factory);
}

GameObject* World::instantiate(const std::string& name, const Vec3* position, const Quat* rotation) {
    auto it = templates_.find(name);
    if (it == templates_.end()) {
        log_.write(LogLevel::Error, "no resource named \"" + name + "\"");
        return nullptr;
    }
    GameObject* root = nullptr;
    // The factory runs inside build so that position and rotation are applied before any awake.
    // Within an outer build the awakes wait for that one to end, and the returned object has not
    // awoken yet.
    build([&] {
        root = it->second();
        if (!root) return;
        if (position) root->transform().setPosition(*position);
        if (rotation) root->transform().setRotation(*rotation);
    });
    return root;
}

void World::registerAsset(std::type_index type, const std::string& name, std::shared_ptr<void> asset) {
    // The type is part of the key, so one name can hold an asset of each type. The stored pointer
    // is untyped, and loadAsset finds it only under the same type it was registered with.
    assets_[{type, name}] = std::move(asset);
}

std::shared_ptr<void> World::loadAsset(std::type_index type, const std::string& name) {
    auto it = assets_.find({type, name});
    if (it == assets_.end()) {
        log_.write(LogLevel::Warning, "no asset named \"" + name + "\"");
        return nullptr;
    }
    return it->second;
}

}  // namespace skid
