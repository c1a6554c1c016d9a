// Display cars with four discs and a wing, for the wheel, spoiler, upgrade and item screens.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/state/state_fixture.h"
#include "platform/mesh.h"
#include "platform/render.h"

namespace skid::testing {

class CustomiseTest : public StateTest {
protected:
    /// A new garage visit: the old scene goes and `build` makes the new one, which then starts.
    void visitScene(const std::function<void()>& build) {
        for (GameObject* go : world().objects()) GameObject::destroy(go);
        frames(1);
        world().build(build);
        frames(1);
    }

    /// Meshes named "d0".. standing for designs.
    static std::vector<std::shared_ptr<Mesh>> designs(int count, const std::string& prefix = "d") {
        std::vector<std::shared_ptr<Mesh>> out;
        for (int i = 0; i < count; ++i) {
            auto m = std::make_shared<Mesh>();
            m->name = prefix + std::to_string(i);
            out.push_back(m);
        }
        return out;
    }

    static GameObject* meshChild(const std::string& name, Transform& parent) {
        GameObject* go = GameObject::create(name);
        go->transform().setParent(&parent, false);
        go->addComponent<MeshFilter>()->mesh = std::make_shared<Mesh>();
        go->addComponent<MeshRenderer>()->materials.push_back(std::make_shared<Material>());
        return go;
    }

    /// A display car as the hall builds them: "CAR_WHEELS" with four wheels, each with its disc
    /// at child 0, and a "SPOILER".
    static Transform* displayCar(int id) {
        GameObject* car = GameObject::create("Car" + std::to_string(id + 1));
        GameObject* wheels = GameObject::create("CAR_WHEELS");
        wheels->transform().setParent(&car->transform(), false);
        for (int k = 0; k < 4; ++k) meshChild("Disc", meshChild("Wheel" + std::to_string(k), wheels->transform())->transform());
        meshChild("SPOILER", car->transform());
        return &car->transform();
    }

    static Transform* disc(Transform* car, int k) { return car->find("CAR_WHEELS")->child(k)->child(0); }
    static const Mesh* meshOf(Transform* t) { return t->gameObject().getComponent<MeshFilter>()->mesh.get(); }
    static Color colorOf(Transform* t) { return t->gameObject().getComponent<MeshRenderer>()->material()->color(); }
    static GameObject* panel(const std::string& name) { return GameObject::create(name); }
};

}  // namespace skid::testing
