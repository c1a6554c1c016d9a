#include "content/content.h"

#include "content/cars/cars.h"

namespace skid::content {

void registerContent() {
    registerMusic();
    registerBootScene();
    registerLoadingScene();
    registerGaragesScene();
    registerCars();
}

}  // namespace skid::content
