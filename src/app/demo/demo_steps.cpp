#include "app/demo/demo_steps.h"

#include <cstdio>

#include "app/demo/demo_hands.h"
#include "content/content.h"
#include "game/garage/check_car.h"
#include "game/state/keys.h"
#include "game/state/level_line.h"

namespace skid::app::demo {

namespace {
// A free ride's length for the first drive and for the painted car's turn.
constexpr float kFirstRideSeconds = 180.0f;
constexpr float kPaintedRideSeconds = 30.0f;
}  // namespace

Step bootStep() {
    // The boot scene has set the game up once it hands over to the loading screen.
    return {"boot", waitScene(content::kLoadingScene, "Loading")};
}

Step loadingStep() {
    return {"loading", sequence({waitScene(content::kGaragesScene, "Garages"), waitShown("GarageCanvas")})};
}

std::vector<Step> demoSteps(Notes& notes) {
    return {
        bootStep(),
        loadingStep(),
        freeRideStep("free ride", "GaragePanel/FreeRide", kFirstRideSeconds),
        garageReturnStep(),
        buyStep(notes),
        discStep(notes),
        paintStep(notes),
        freeRideStep("drive", "GaragePanel/FreeRide", kPaintedRideSeconds, &notes),
        menuReturnStep(),
    };
}

std::string summaryLine(const Notes& notes) {
    // Owned cars as the garage counts them: bought or opened by the level.
    int cars = 0;
    if (GameObject* detector = GameObject::find("CarDetector"))
        if (const auto* check = detector->getComponent<checkCar>())
            for (int car = 0; car < check->carCount(); ++car) cars += check->owned(car) ? 1 : 0;
    char line[160];
    std::snprintf(line, sizeof line, "coins=%d gems=%d level=%d cars=%d painted=%d", keys::coins().get(), keys::gems().get(),
                  static_cast<int>(LevelLine::levelN), cars, notes.paintedCar);
    return line;
}

}  // namespace skid::app::demo
