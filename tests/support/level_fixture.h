// A level map, headless, with the player's car on its grid, as the scenario tests race it.
#pragma once

#include "content/content.h"
#include "game/driving/select_car.h"
#include "game/race/waypoints.h"
#include "game/state/config.h"
#include "game/state/state_fixture.h"
#include "platform/object.h"
#include "platform/vehicle.h"

namespace skid::testing {

class LevelWorldTest : public StateTest {
protected:
    /// Loads the level at `buildIndex`, which is also its map number.
    void loadLevel(int buildIndex) {
        content::registerContent();
        Config::freeRide = false;
        Config::mapNumber = buildIndex;
        world().loadSceneNow(buildIndex);
        loader = GameObject::find("MoveOn")->getComponent<SelectCar>();
        route = GameObject::find("RaceRoute")->getComponent<Waypoints_Holder>();
    }
    VehicleController& car() { return *loader->car->getComponent<VehicleController>(); }

    SelectCar* loader = nullptr;
    Waypoints_Holder* route = nullptr;
};

}  // namespace skid::testing
