// The demo's steps, in the order a new player takes them, and its last line.
#pragma once

#include <string>
#include <vector>

#include "app/demo/demo_script.h"

namespace skid::app::demo {

/// What the steps learn on the way and later steps use.
struct Notes {
    int boughtCar = -1;   // the car the buy step bought
    int paintedCar = -1;  // the car painted in the painter
};

/// Every step of the demo, sharing `notes` (which must outlive them).
std::vector<Step> demoSteps(Notes& notes);
/// "coins=C gems=G level=L cars=K painted=ID" from the saved progress.
std::string summaryLine(const Notes& notes);

// The steps by part of the game.
Step bootStep();
Step loadingStep();
/// A free ride from the FREE RIDE button at `button`, driven by the autopilot for `seconds`;
/// with `expectCar`, in the car painted.
Step freeRideStep(const std::string& name, const std::string& button, float seconds, const Notes* expectCar = nullptr);
Step garageReturnStep();
/// Back from a map to the menu with the pause screen's MENU button.
Step menuReturnStep();
Step buyStep(Notes& notes);
Step discStep(const Notes& notes);
Step paintStep(Notes& notes);
/// Past the first-start screen, today's reward claimed and its window closed.
Step rewardStep();
Step levelListStep();
/// The first card's level started from the list.
Step levelStartStep();
/// The level driven to its finish by the route driver.
Step levelFinishStep();
/// Back to the menu from the finish, and the second card found open in the list.
Step nextLevelOpenStep();

/// The autopilot drives the car of the map for `seconds`; garage pop-ups are waved off.
std::vector<Beat> drive(float seconds);
/// The pause screen brought up with its button, or the back key where it is not shown.
std::vector<Beat> openPause();

}  // namespace skid::app::demo
