// A headless map with the player's car as a floating box body, its loader, the follow camera
// and a HUD: enough for pickups to react through real triggers.
#pragma once

#include <string>

#include "game/driving/driving_fixture.h"
#include "game/driving/nitro.h"
#include "game/driving/select_car.h"
#include "platform/render.h"
#include "platform/vehicle.h"

namespace skid::testing {

class PickupTest : public DrivingTest {
protected:
    PickupTest() {
        world().build([&] {
            GameObject* view = GameObject::create("Main Camera");
            playerCamera = view->addComponent<Camera>();
            follow = view->addComponent<VehicleCamera>();
            hud = GameObject::create("HUD");
            car = floatingCar("car0", {0, 1, -30});
            GameObject* moveOn = GameObject::create("MoveOn");
            tank = moveOn->addComponent<nitro>();
            loader = moveOn->addComponent<SelectCar>();
            loader->cam = follow;
        });
        // What the loader holds once it has placed the car.
        loader->car = car;
        loader->nitrous = tank;
    }

    /// A car-sized body tagged "Player" that stays where it is put.
    static Rigidbody* floatingCar(const std::string& name, Vec3 position, const std::string& tag = "Player") {
        Rigidbody* body = carBody(name, position, Quat::identity(), tag);
        body->setUseGravity(false);
        return body;
    }
    /// Puts the car at `position` (turned by `yawDegrees`) and runs the physics step that sees it.
    void placeCar(Rigidbody& body, Vec3 position, float yawDegrees = 0.0f) {
        body.transform().setPositionAndRotation(position, Quat::euler(0.0f, yawDegrees, 0.0f));
        frames(1);
    }

    Camera* playerCamera = nullptr;
    VehicleCamera* follow = nullptr;
    GameObject* hud = nullptr;
    Rigidbody* car = nullptr;
    nitro* tank = nullptr;
    SelectCar* loader = nullptr;
};

}  // namespace skid::testing
