// The real free-ride map, headless, with the player's car at one of its spawn points and the
// first-visit tutorial already done, as the scenario tests play it.
#pragma once

#include "content/content.h"
#include "game/driving/select_car.h"
#include "game/state/config.h"
#include "game/state/keys.h"
#include "game/state/state_fixture.h"
#include "platform/object.h"
#include "platform/vehicle.h"

namespace skid::testing {

class FreeRideWorldTest : public StateTest {
protected:
    explicit FreeRideWorldTest(int spawnArea = 0) {
        content::registerContent();
        Config::freeRide = true;
        Config::mapNumber = spawnArea;
        keys::finishTutorial().set();
        world().loadSceneNow(content::kFreeRideScene);
        loader = GameObject::find("MoveOn")->getComponent<SelectCar>();
    }
    VehicleController& car() { return *loader->car->getComponent<VehicleController>(); }

    SelectCar* loader = nullptr;
};

}  // namespace skid::testing
