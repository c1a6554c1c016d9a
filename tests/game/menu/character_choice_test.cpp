// The walking character: the choice panel of the garage and the figure that takes the reach
// trigger and the camera.
#include "game/garage/hall_camera.h"
#include "game/menu/select_character.h"
#include "game/menu/third_select.h"
#include "game/state/config.h"
#include "support/world_fixture.h"

namespace skid {
namespace {

// Checks the two halves of choosing the walking character. The first suite runs once for each
// value of Config::isMan and expects the matching figure to be shown, with the reach trigger and
// the camera attached to it. The second covers the panel that writes that flag and then shows the
// walk. Config has to be set before the world is built, because the components read it as they
// come up.
class CharacterChoiceTest : public testing::WorldTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CharacterChoiceTest, TheChosenFigureTakesTheReachTriggerAndTheCamera) {
    const bool isMan = GetParam();
    Config::isMan = isMan;
    Handle<GameObject> man, girl, camera;
    Handle<Transform> reach;
    Handle<SelectCharacter> choice;
    world().build([&] {
        GameObject* walker = GameObject::create("Player");
        walker->transform().setPosition({3.0f, 0.0f, 1.0f});
        man = GameObject::create("Man");
        girl = GameObject::create("Girl");
        for (GameObject* figure : {man.get(), girl.get()}) {
            figure->transform().setParent(&walker->transform(), false);
            // Both figures start hidden, so the one found active later was shown by the component
            // and not by the scene.
            figure->setActive(false);
        }
        GameObject* detector = GameObject::create("CarDetector");
        // Placed away from the walker so that the move to the figure can be seen.
        detector->transform().setPosition({9.0f, 0.0f, 9.0f});
        reach = &detector->transform();
        camera = GameObject::create("HallCamera");
        auto* follow = camera->addComponent<HallCamera>();
        camera->setActive(false);
        choice = GameObject::create("Driver")->addComponent<SelectCharacter>();
        choice->Man = man;
        choice->Girl = girl;
        choice->checkCar = reach;
        choice->cam = follow;
    });
    // No frame runs after the build, so the whole choice has to be finished by the time build()
    // returns.
    const Handle<GameObject>& chosen = isMan ? man : girl;
    const Handle<GameObject>& other = isMan ? girl : man;
    EXPECT_EQ(choice->selected, chosen);
    EXPECT_TRUE(chosen->activeSelf());
    EXPECT_FALSE(other->activeSelf());
    EXPECT_EQ(reach->parent(), &chosen->transform());
    // Parenting alone is not enough here: keeping the world position would leave the trigger at
    // (9, 0, 9), and keeping it as a local offset would give (12, 0, 10). It has to land on the
    // figure, which stands at its parent's position.
    EXPECT_EQ(reach->position(), Vec3(3.0f, 0.0f, 1.0f));
    EXPECT_TRUE(camera->activeSelf());
    EXPECT_EQ(camera->getComponent<HallCamera>()->target, &chosen->transform());
}

// Bool() supplies false and true; the lambda turns them into readable test name suffixes, which
// may contain only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Figures, CharacterChoiceTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Man" : "Woman"); });

// build() is called by each test rather than by a constructor, so that Config can be set first.
// Its closing frame lets the component decide whether the panel opens at once.
class ThirdSelectTest : public testing::WorldTest {
protected:
    void build() {
        world().build([&] {
            menuUI = GameObject::create("GaragePanel");
            selectUI = GameObject::create("DriverChoice");
            selectUI->setActive(false);
            third = GameObject::create("ThirdPerson");
            third->setActive(false);
            cam = GameObject::create("ChoiceCamera");
            select = GameObject::create("ThirdSelect")->addComponent<thirdSelect>();
            select->menuUI = menuUI;
            select->selectUI = selectUI;
            select->third = third;
            select->cam = cam;
        });
        frames(1);
    }
    Handle<GameObject> menuUI, selectUI, third, cam;
    Handle<thirdSelect> select;
};

TEST_F(ThirdSelectTest, ComingFromAMapOffersTheChoiceAndAChoiceShowsTheWalk) {
    // This flag alone opens the choice: go() is not called, yet the menu gives way to the panel.
    Config::isGarage = true;
    build();
    EXPECT_FALSE(menuUI->activeSelf());
    EXPECT_TRUE(selectUI->activeSelf());
    select->man();
    EXPECT_TRUE(Config::isMan);
    EXPECT_FALSE(cam->activeSelf());
    EXPECT_TRUE(third->activeSelf());
    EXPECT_FALSE(selectUI->activeSelf());
}

TEST_F(ThirdSelectTest, FromTheMenuTheChoiceWaitsForItsButton) {
    // Starts as true so that girl() has to change it; a false left over from the start would prove
    // nothing.
    Config::isMan = true;
    build();
    EXPECT_TRUE(menuUI->activeSelf());
    EXPECT_FALSE(selectUI->activeSelf());
    select->go();
    EXPECT_TRUE(selectUI->activeSelf());
    select->girl();
    EXPECT_FALSE(Config::isMan);
    EXPECT_TRUE(third->activeSelf());
}

}  // namespace
}  // namespace skid
