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

Step rewardStep() {
    // A first start asks about adverts once; a player who answered it goes straight on.
    Beat firstStart{"the first-start screen answered", [](Cue& cue) {
                        if (clickableButton("Personalisation/ContinueOn")) cue.next = click("Personalisation/ContinueOn");
                        return Progress::Done;
                    }};
    Beat claim{"today's reward claimed", [](Cue& cue) {
                   if (clickableButton("RewardWindow/Claim")) cue.next = click("RewardWindow/Claim");
                   return Progress::Done;
               }};
    return {"reward", sequence({{firstStart},
                                waitShown("RewardWindow"),
                                {claim},
                                click("RewardWindow/Close"),
                                waitShown("MainButtons"),
                                click("MainButtons/Garage")})};
}

std::vector<Step> demoSteps(Notes& notes) {
    return {
        bootStep(),
        loadingStep(),
        rewardStep(),
        freeRideStep("free ride", kFirstRideSeconds),
        garageReturnStep(),
        buyStep(notes),
        discStep(notes),
        paintStep(notes),
        freeRideStep("drive", kPaintedRideSeconds, &notes),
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
