#include "content/content.h"

#include "content/audio/sounds.h"
#include "content/cars/cars.h"
#include "game/driving/vehicle_hooks.h"

namespace skid::content {

void registerContent() {
    registerMusic();
    registerSoundEffects();
    registerBootScene();
    registerLoadingScene();
    registerGaragesScene();
    registerFreeRideScene();
    registerCars();
    installGameVehicleHooks();
}

}  // namespace skid::content
