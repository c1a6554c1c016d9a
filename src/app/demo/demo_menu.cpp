// The demo in the menu: the first-start and reward windows, the way from the main menu to the
// level list, a level played to its finish, and the next level's card found open.
#include "app/demo/demo_hands.h"
#include "app/demo/demo_steps.h"
#include "content/content.h"
#include "engine/core/world.h"
#include "game/race/route_autopilot.h"
#include "game/state/keys.h"

namespace skid::app::demo {

namespace {

constexpr const char* kMainButtons = "MainButtons";
constexpr const char* kRaceDriver = "DemoRouteDriver";
// Routes a level's course may lie on: a level map's, or the free ride's ring road.
constexpr const char* kRoutes[] = {"RaceRoute", "RingRoute"};
constexpr float kLevelSeconds = 300.0f;
// The level list's window, under the name the level list gives it or the menu's own.
constexpr const char* kLevelWindows[] = {"LevelList", "RaceWindow0"};

GameObject* levelWindow() {
    for (const char* name : kLevelWindows)
        if (GameObject* window = shownObject(name)) return window;
    return nullptr;
}

/// A button of the level list's window.
std::vector<Beat> clickInList(const std::string& name) {
    return click("level list's " + name, [name] {
        GameObject* window = levelWindow();
        return window ? clickableButton(window->name() + "/" + name) : nullptr;
    });
}

/// The first start asks about adverts once; the player goes on with the choice as it stands.
Beat passFirstStart() {
    return {"the first screen of the menu", [](Cue& cue) {
                if (shownObject("Personalisation")) {
                    cue.next = sequence({clickCaption("Personalisation", "CONTINUE"), {passFirstStart()}});
                    return Progress::Done;
                }
                return shownObject("RewardWindow") || shownObject(kMainButtons) ? Progress::Done : Progress::Waiting;
            }};
}

std::vector<Beat> levelList() {
    return sequence({
        waitShown(kMainButtons),
        click("MainButtons/Play"),
        waitShown("TypeMap"),
        click("TypeMap/Single"),
        waitShown("TypeSingle/ChooseMenu"),
        click("TypeSingle/ChooseMenu/Levels"),
        waitFor("the level list to show", [] { return levelWindow() != nullptr; }),
    });
}

/// The route the level's course lies on, once the map is up.
const char* levelRoute() {
    for (const char* route : kRoutes)
        if (GameObject::find(route)) return route;
    return nullptr;
}

}  // namespace

Step rewardStep() {
    auto wallet = std::make_shared<std::pair<int, int>>();
    return {"reward", sequence({
                          {passFirstStart()},
                          waitShown("RewardWindow"),
                          act("the wallet noted", [wallet] { *wallet = {keys::coins().get(), keys::gems().get()}; }),
                          click("RewardWindow/Claim"),
                          waitFor("the reward to reach the wallet", [wallet] {
                              return keys::coins().get() > wallet->first || keys::gems().get() > wallet->second;
                          }, 5.0f),
                          dwell(1.0f),
                          click("RewardWindow/Close"),
                          waitShown(kMainButtons),
                      })};
}

Step levelListStep() { return {"level list", sequence({levelList(), waitShown("LevelCarousel/Level1")})}; }

Step levelStartStep() {
    return {"level 0", sequence({
                           // The list opens on the first card, the level numbered 0.
                           clickInList("Play"),
                           waitFor("a level's map to load", [] {
                               const World* world = World::current();
                               return world && world->activeSceneIndex() != content::kGaragesScene && levelRoute();
                           }, 30.0f),
                       })};
}

Step levelFinishStep() {
    return {"level 0 finish", sequence({
                                  act("the route driver takes the wheel", [] {
                                      GameObject* holder = GameObject::create(kRaceDriver);
                                      holder->dontDestroyOnLoad();
                                      holder->addComponent<RouteAutopilot>()->routeName = levelRoute();
                                  }),
                                  {Beat{"the level's finish", [](Cue& cue) {
                                            if (shownObject("FailedUI")) {
                                                cue.why = "the level was lost";
                                                return Progress::Failed;
                                            }
                                            return shownObject("CompleteRaceUI") ? Progress::Done : Progress::Waiting;
                                        },
                                        kLevelSeconds}},
                                  act("the route driver lets go", [] {
                                      if (GameObject* holder = GameObject::find(kRaceDriver)) GameObject::destroy(holder);
                                  }),
                                  dwell(1.5f),
                              })};
}

Step nextLevelOpenStep() {
    return {"level 1 open", sequence({
                                click("CompleteRaceUI/Menu"),
                                waitScene(content::kGaragesScene, "Garages"),
                                levelList(),
                                clickInList("Next"),
                                waitFor("the second card to be open", [] {
                                    return shownObject("LevelCarousel/Level2") &&
                                           !shownObject("LevelCarousel/Level2/LOCKLEVEL");
                                }, 5.0f),
                                dwell(1.0f),
                            })};
}

}  // namespace skid::app::demo
