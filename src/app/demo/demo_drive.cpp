// The demo's driving: free rides started from the garage, the autopilot at the wheel, and the
// way back through the pause screen.
#include <memory>

#include "app/demo/demo_hands.h"
#include "app/demo/demo_steps.h"
#include "content/content.h"
#include "content/world/autopilot_route.h"
#include "game/driving/autopilot.h"
#include "game/driving/select_car.h"
#include "game/race/car_id.h"
#include "platform/time.h"

namespace skid::app::demo {

namespace {

constexpr const char* kDriverName = "DemoAutopilot";
constexpr float kWatchPreviewSeconds = 4.0f;
// Pop-ups that offer a trip to the garage while driving; the demo drives on.
constexpr const char* kGaragePopups[] = {"UnlockCarPopup", "CreditsPopup"};

SelectCar* carLoader() {
    GameObject* moveOn = GameObject::find("MoveOn");
    return moveOn ? moveOn->getComponent<SelectCar>() : nullptr;
}

/// The id of the car the player sits in, or -1 while there is none.
int drivenCar() {
    SelectCar* loader = carLoader();
    if (!loader || !loader->car || !loader->inCar) return -1;
    const auto* id = loader->car->gameObject().getComponent<carID>();
    return id ? id->id : -1;
}

Button* popupLater() {
    for (const char* popup : kGaragePopups)
        if (Button* later = buttonCaptioned(popup, "LATER")) return later;
    return nullptr;
}

/// Drives until `driven` reaches `seconds`, breaking off to wave off a garage pop-up.
Beat driveOn(std::shared_ptr<float> driven, float seconds) {
    return Beat{"the autopilot to drive", [driven, seconds](Cue& cue) {
                    if (drivenCar() < 0) {
                        cue.why = "the car was lost while driving";
                        return Progress::Failed;
                    }
                    *driven += Time::unscaledDeltaTime();
                    if (*driven >= seconds) return Progress::Done;
                    if (popupLater()) {
                        cue.next = sequence({click("pop-up's LATER", popupLater), {driveOn(driven, seconds)}});
                        return Progress::Done;
                    }
                    return Progress::Waiting;
                },
                seconds + 60.0f};
}

/// A new player's first free ride opens on the intro preview: the player watches a while and
/// picks a driver, which leads on through the tutorial. Later rides go straight to the car.
std::vector<Beat> passIntroPreview() {
    return {Beat{"the intro preview, if it is up", [](Cue& cue) {
                     if (clickableButton("IntroPreviewUI/ChoiceBar/Man"))
                         cue.next = sequence({dwell(kWatchPreviewSeconds), click("IntroPreviewUI/ChoiceBar/Man")});
                     return Progress::Done;
                 }}};
}

/// Back from a map, the garage asks who walks it; the player picks the man.
std::vector<Beat> chooseGarageDriver() {
    return {Beat{"the garage's choice of driver", [](Cue& cue) {
                     if (clickableButton("DriverChoice/Man")) cue.next = click("DriverChoice/Man");
                     return Progress::Done;
                 }}};
}

}  // namespace

std::vector<Beat> drive(float seconds) {
    auto driven = std::make_shared<float>(0.0f);
    return sequence({
        waitFor("the player's car to be placed on the map", [] { return drivenCar() >= 0; }),
        act("the autopilot takes the wheel", [] {
            GameObject* holder = GameObject::create(kDriverName);
            holder->dontDestroyOnLoad();
            holder->addComponent<Autopilot>()->route = content::autopilotRoute();
        }),
        {driveOn(driven, seconds)},
        act("the autopilot lets go", [] {
            if (GameObject* holder = GameObject::find(kDriverName)) GameObject::destroy(holder);
        }),
    });
}

std::vector<Beat> openPause() {
    return {Beat{"a way to pause", [](Cue& cue) {
                     if (clickableButton("PauseButton"))
                         cue.next = click("PauseButton");
                     else
                         cue.next = press(Key::Escape);
                     return Progress::Done;
                 }}};
}

Step freeRideStep(const std::string& name, const std::string& button, float seconds, const Notes* expectCar) {
    std::vector<Beat> checkCar;
    if (expectCar)
        checkCar = {Beat{"the car driven off to be the painted one", [expectCar](Cue& cue) {
                         if (drivenCar() < 0) return Progress::Waiting;
                         if (drivenCar() == expectCar->paintedCar) return Progress::Done;
                         cue.why = "the free ride gave car " + std::to_string(drivenCar()) + ", not the painted car " +
                                   std::to_string(expectCar->paintedCar);
                         return Progress::Failed;
                     }}};
    return {name, sequence({
                      click(button),
                      waitScene(content::kFreeRideScene, "FreeRide"),
                      passIntroPreview(),
                      checkCar,
                      drive(seconds),
                  })};
}

Step garageReturnStep() {
    return {"garage", sequence({
                          openPause(),
                          waitShown("PauseUI"),
                          click("PauseUI/Garage"),
                          waitScene(content::kGaragesScene, "Garages"),
                          // Back through the pause screen, the garage asks who walks, over the car window.
                          chooseGarageDriver(),
                          waitShown("SelectCarUI"),
                      })};
}

Step menuReturnStep() {
    return {"menu", sequence({
                        openPause(),
                        waitShown("PauseUI"),
                        click("PauseUI/Menu"),
                        waitScene(content::kGaragesScene, "Garages"),
                        waitShown("MainButtons"),
                    })};
}

}  // namespace skid::app::demo
