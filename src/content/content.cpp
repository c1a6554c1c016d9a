/*
 * Calls the registration functions for sounds, scenes, cars, traffic and paint one after another
 * and installs the vehicle hooks last, so that a single call sets up the game's content.
 */
#include "content/content.h"

#include "content/audio/sounds.h"
#include "content/cars/cars.h"
#include "content/levels/levels.h"
#include "content/paint/paint_assets.h"
#include "content/traffic/traffic_cars.h"
#include "game/driving/vehicle_hooks.h"

namespace skid::content {

void registerContent() {
    registerMusic();
    registerSoundEffects();
    registerBootScene();
    registerLoadingScene();
    registerGaragesScene();
    registerFreeRideScene();
    registerLevelScenes();
    registerCars();
    registerTrafficCars();
    registerPaintAssets();
    installGameVehicleHooks();
}

}  // namespace skid::content
