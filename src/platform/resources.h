// Resources loaded by name: object templates (factories that build a fresh tree) and assets.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>

#include "platform/math.h"

namespace skid {

class GameObject;

class Resources {
public:
    using Factory = std::function<GameObject*()>;

    /// Registers (or replaces) the template `name` in the running world.
    static void registerTemplate(const std::string& name, Factory factory);
    static bool hasTemplate(const std::string& name);
    /// Builds a fresh copy of template `name`; awake and onEnable of its components run after
    /// the whole tree is built. Null (and a log line) for an unknown name.
    static GameObject* instantiate(const std::string& name);
    static GameObject* instantiate(const std::string& name, Vec3 position, Quat rotation);

    template <class T> static void registerAsset(const std::string& name, std::shared_ptr<T> asset) {
        registerAssetErased(std::type_index(typeid(T)), name, std::move(asset));
    }
    /// The asset `name` of type T, or null (and a log line) when there is none.
    template <class T> static std::shared_ptr<T> load(const std::string& name) {
        return std::static_pointer_cast<T>(loadErased(std::type_index(typeid(T)), name));
    }

private:
    static void registerAssetErased(std::type_index type, const std::string& name, std::shared_ptr<void> asset);
    static std::shared_ptr<void> loadErased(std::type_index type, const std::string& name);
};

}  // namespace skid
