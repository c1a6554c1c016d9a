// The real free-ride map, headless, with the player's car at one of its spawn points and the
// first-visit tutorial already done, as the scenario tests play it.
#pragma once

#include <memory>

#include "content/content.h"
#include "content/process_state.h"
#include "game/driving/select_car.h"
#include "game/state/config.h"
#include "game/state/keys.h"
#include "game/state/state_fixture.h"
#include "platform/object.h"
#include "platform/store.h"
#include "platform/vehicle.h"

namespace skid::testing {

class FreeRideWorldTest : public StateTest {
protected:
    explicit FreeRideWorldTest(int spawnArea = 0) : spawnArea_(spawnArea) { enter(); }

    /// Loads the map again in the same world and store, as the player's next visit does.
    void loadFreeRide() {
        keys::finishTutorial().set();
        world().loadSceneNow(content::kFreeRideScene);
        loader = GameObject::find("MoveOn")->getComponent<SelectCar>();
    }

    /// A fresh process state, store and world with the map loaded again, as a new run of the
    /// game would start.
    void startOver() {
        world_.reset();
        resetProcessState();
        setPrefs(makeMemoryStore());
        world_ = std::make_unique<World>();
        useFixedDevice();
        enter();
    }
    VehicleController& car() { return *loader->car->getComponent<VehicleController>(); }

    SelectCar* loader = nullptr;

private:
    void enter() {
        content::registerContent();
        Config::freeRide = true;
        Config::mapNumber = spawnArea_;
        loadFreeRide();
    }

    int spawnArea_;
};

}  // namespace skid::testing
