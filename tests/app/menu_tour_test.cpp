// A returning player's tour: from the boot scene through the menu's screens to every map it
// offers, and from each map back to the main menu with the pause screen's MENU, all through the
// buttons on screen (the demo's hands), headless.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/demo/demo_hands.h"
#include "app/demo/demo_script.h"
#include "app/demo/demo_steps.h"
#include "content/content.h"
#include "game/state/keys.h"
#include "platform/scene.h"
#include "support/world_fixture.h"

namespace skid::app::demo {
namespace {

struct Route {
    const char* name;
    std::vector<std::string> buttons;  // clicked in turn, each once it is shown
    int scene;
};

// Every map behind the menu, and the way a player reaches it.
const Route kRoutes[] = {
    {"free ride", {"MainButtons/FreeRide"}, content::kFreeRideScene},
    {"map area", {"MainButtons/Maps", "SelectMap0/PlayButton"}, content::kFreeRideScene},
    {"how to play", {"MainButtons/HowToPlay", "PreGameUI/Continue", "GaragePanel/FreeRide"}, content::kFreeRideScene},
    {"old map", {"MainButtons/Play", "TypeMap/Single", "TypeSingle/OldMap"}, 5},
    {"story circuit", {"MainButtons/Story", "StoryPages/StoryMaps", "SelectPersUi/Man", "Story/Play1"}, 3},
    {"story old town", {"MainButtons/Story", "StoryPages/StoryMaps", "SelectPersUi/Woman", "Story/Play2"}, 5},
    {"story harbour", {"MainButtons/Story", "StoryPages/StoryMaps", "SelectPersUi/Man", "Story/Play3"}, 6},
    {"airfield", {"MainButtons/Play", "TypeMap/Single", "TypeSingle/StuntDrive", "Airfield"}, 7},
    {"mountain pass", {"MainButtons/Play", "TypeMap/Single", "TypeSingle/StuntDrive", "MountainPass"}, 8},
    {"level 0", {"MainButtons/Play", "TypeMap/Single", "TypeSingle/ChooseMenu/Levels", "LevelList/Play"}, -1},
};

class MenuTourTest : public testing::WorldTest {
protected:
    MenuTourTest() {
        content::registerContent();
        // A returning player: the intro and the free ride's tutorial were seen on an earlier day.
        keys::finishTutorial().set();
        keys::skip().set();
    }

    /// The route's buttons, the map it loads, a moment in it, then MENU on its pause screen.
    static Step tour(const Route& route) {
        std::vector<Beat> beats;
        for (const std::string& path : route.buttons) {
            const auto more = click(path);
            beats.insert(beats.end(), more.begin(), more.end());
        }
        const int scene = route.scene;
        return {route.name, sequence({
                                beats,
                                waitFor("a map to load", [scene] {
                                    const int now = SceneManager::activeSceneIndex();
                                    return scene < 0 ? now != content::kGaragesScene && now != content::kLoadingScene
                                                     : now == scene;
                                }, 30.0f),
                                dwell(2.0f),
                                openPause(),
                                waitShown("PauseUI"),
                                click("PauseUI/Menu"),
                                waitScene(content::kGaragesScene, "Garages"),
                                waitShown("MainButtons"),
                            })};
    }
};

TEST_F(MenuTourTest, EveryMapIsReachedFromTheMenuAndLeftBackToIt) {
    std::FILE* out = std::tmpfile();
    auto* script = GameObject::create("TourPlayer")->addComponent<DemoScript>();
    script->gameObject().dontDestroyOnLoad();
    script->out = out;
    script->steps = {bootStep(), loadingStep(), rewardStep()};
    for (const Route& route : kRoutes) script->steps.push_back(tour(route));
    script->summary = [] { return std::string("toured"); };

    world().loadSceneNow(content::kBootScene);
    framesUntil([&] { return script->finished(); }, 60 * 60 * 10);

    std::fflush(out);
    std::rewind(out);
    std::string printed;
    for (int c; (c = std::fgetc(out)) != EOF;) printed += static_cast<char>(c);
    std::fclose(out);
    EXPECT_TRUE(script->finished());
    EXPECT_FALSE(script->failed()) << printed;
    for (const Route& route : kRoutes)
        EXPECT_NE(printed.find(std::string("demo: ") + route.name + " ok"), std::string::npos) << printed;
}

}  // namespace
}  // namespace skid::app::demo
