// A headless map-run world and the physics props the recovery tests drop into it.
#pragma once

#include <string>

#include "game/driving/pause_menu.h"
#include "game/driving/rewind_manager.h"
#include "game/race/stoptime.h"
#include "game/state/state_fixture.h"
#include "platform/physics.h"

namespace skid::testing {

class DrivingTest : public StateTest {
protected:
    /// A static box; a trigger when asked.
    static GameObject* slab(const std::string& name, Vec3 position, Vec3 size, bool trigger = false) {
        GameObject* go = GameObject::create(name);
        go->transform().setPosition(position);
        auto* box = go->addComponent<BoxCollider>();
        box->setSize(size);
        box->setIsTrigger(trigger);
        return go;
    }
    /// A 1200 kg car-sized box body, tagged as the game tags the player's car.
    static Rigidbody* carBody(const std::string& name, Vec3 position, Quat rotation = Quat::identity(),
                              const std::string& tag = "Player") {
        GameObject* go = GameObject::create(name);
        go->setTag(tag);
        go->transform().setPositionAndRotation(position, rotation);
        go->addComponent<BoxCollider>()->setSize({1.8f, 1.2f, 4.0f});
        auto* body = go->addComponent<Rigidbody>();
        body->setMass(1200.0f);
        return body;
    }
};

}  // namespace skid::testing
