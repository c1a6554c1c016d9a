#include "app/demo/demo_steps.h"

#include <cstdio>

#include "app/demo/demo_hands.h"
#include "content/content.h"
#include "content/garage/catalogue.h"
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
        rewardStep(),
        freeRideStep("free ride", "MainButtons/FreeRide", kFirstRideSeconds),
        garageReturnStep(),
        buyStep(notes),
        discStep(notes),
        paintStep(notes),
        freeRideStep("drive", "GaragePanel/FreeRide", kPaintedRideSeconds, &notes),
        menuReturnStep(),
        levelListStep(),
        levelStartStep(),
        levelFinishStep(),
        nextLevelOpenStep(),
    };
}

std::string summaryLine(const Notes& notes) {
    // Owned cars as the garage counts them: bought, or opened by the player's level.
    int cars = 0;
    const std::vector<content::CarOffer>& offers = content::carOffers();
    for (int car = 0; car < static_cast<int>(offers.size()); ++car) {
        const float level = offers[static_cast<std::size_t>(car)].level;
        if (keys::unlockCar(car).isSet() || (level > 0.0f && LevelLine::levelN >= level)) ++cars;
    }
    char line[160];
    std::snprintf(line, sizeof line, "coins=%d gems=%d level=%d cars=%d painted=%d", keys::coins().get(), keys::gems().get(),
                  static_cast<int>(LevelLine::levelN), cars, notes.paintedCar);
    return line;
}

}  // namespace skid::app::demo
