// The garage's choice of walking figure, in the real "Garages" scene.
#include "content/content.h"
#include "game/garage/hall_camera.h"
#include "game/menu/select_character.h"
#include "game/state/config.h"
#include "game/state/keys.h"
#include "platform/render.h"
#include "support/world_fixture.h"

namespace skid {
namespace {

// Loads the garage scene and checks which of the hall walker's two looks is active, once for each
// figure. Config has to be filled before loadMenu, because the scene picks its path while it
// starts. With isGarage set it opens DriverChoice, hides both looks and waits for an arrow key;
// otherwise the figure in Config::isMan walks at once.
class GarageSceneDriverTest : public testing::WorldTest {
protected:
    GarageSceneDriverTest() { content::registerContent(); }
    void loadMenu() {
        Config::rewardShow = true;  // past the first-visit windows
        Config::personSkip = true;
        world().loadSceneNow(content::kGaragesScene);
        frames(2);
    }
    /// The hall walker's look "Man" or "Woman".
    static GameObject& look(bool man) {
        // The path lookup from Player also finds a look that is switched off, which the checks on
        // the hidden figure depend on.
        return GameObject::find("Player")->transform().find(man ? "Figure/Man" : "Figure/Woman")->gameObject();
    }
};

class GarageDriverTest : public GarageSceneDriverTest, public ::testing::WithParamInterface<bool> {};

TEST_P(GarageDriverTest, BackFromAMapTheGarageAsksWhoWalksAndShowsThatFigure) {
    const bool man = GetParam();
    Config::isGarage = true;
    loadMenu();
    GameObject* choice = GameObject::find("DriverChoice");
    ASSERT_NE(choice, nullptr) << "the choice comes first";
    EXPECT_FALSE(look(true).activeSelf());
    EXPECT_FALSE(look(false).activeSelf());
    // Left answers Man and Right answers Woman; the answer is stored in Config::isMan.
    world().input().tapKey(man ? Key::Left : Key::Right);
    frames(2);
    EXPECT_EQ(Config::isMan, man);
    EXPECT_EQ(GameObject::find("DriverChoice"), nullptr);
    GameObject* shown = &look(man);
    EXPECT_TRUE(shown->activeInHierarchy());
    EXPECT_FALSE(look(!man).activeSelf());
    // The camera must follow the chosen look's own transform, not that of the Player above it.
    EXPECT_EQ(GameObject::find("HallCamera")->getComponent<HallCamera>()->target, &shown->transform());
    ASSERT_NE(shown->transform().find("CarDetector"), nullptr) << "the detector walks with the figure";
}

// Bool() runs each test with false and true, and the suffix turns those into Woman and Man in the
// test names.
INSTANTIATE_TEST_SUITE_P(Figures, GarageDriverTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Man" : "Woman"); });

TEST_P(GarageDriverTest, FromTheMenuTheChosenFigureWalksAtOnce) {
    const bool man = GetParam();
    Config::isMan = man;
    loadMenu();
    EXPECT_EQ(GameObject::find("DriverChoice"), nullptr);
    GameObject* shown = &look(man);
    EXPECT_TRUE(shown->activeInHierarchy());
    EXPECT_FALSE(look(!man).activeSelf());
    // An active object alone would not prove that there is a figure to see, so the mesh is checked
    // as well.
    const auto* body = shown->getComponentInChildren<MeshRenderer>();
    ASSERT_NE(body, nullptr) << "drawn";
    EXPECT_TRUE(body->isActiveAndEnabled());
}

}  // namespace
}  // namespace skid
