// The real garage scene, headless: the hall's cars and figure, walking up to a car, the window
// from the keyboard, and driving off.
#include "content/content.h"
#include "game/garage/check_car.h"
#include "game/garage/color_animations.h"
#include "game/garage/main_menu.h"
#include "game/garage/walk_to_click.h"
#include "game/menu/ui_effects.h"
#include "game/state/config.h"
#include "game/state/keys.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/scene_loading.h"
#include "platform/ui.h"
#include "support/world_fixture.h"
#include "support/menu_steps.h"

namespace skid {
namespace {

// Loads the real garage hall and checks its contents, then plays it as a player would: walking up
// to a car, browsing the window, driving off and clicking on the floor. enterGarage loads the hall
// and looks up the detector and the menu, so keys that must count from the start are stored before
// it. Walking reaches the detector through the figure's position, and the detector's choice shows
// up in Config::car and in the offer parts. The last test loads the loading screen by itself.
class GaragesSceneTest : public testing::WorldTest {
protected:
    GaragesSceneTest() { content::registerContent(); }
    void enterGarage() {
        testing::loadGarageHall(world());
        check = GameObject::find("CarDetector")->getComponent<checkCar>();
        menu = GameObject::find("MainMenu")->getComponent<MainMenu>();
    }
    void tap(Key key) {
        world().input().tapKey(key);
        frames(2);
    }
    /// Puts the figure just in front of display car `number`, facing it.
    void walkUpTo(int number) {
        Transform& car = GameObject::find("Car" + std::to_string(number))->transform();
        Transform& walker = GameObject::find("Player")->transform();
        // For a car at z 4 facing along +z, the figure ends at z 7.2. The car's height is dropped
        // below so the figure stands on the floor.
        const Vec3 front = car.position() + car.forward() * 3.2f;
        walker.setPosition({front.x, 0.0f, front.z});
        frames(3);
    }
    // A null handle counts as hidden, and so does an active part under an inactive parent.
    static bool shown(const Handle<GameObject>& part) { return part && part->activeInHierarchy(); }

    checkCar* check = nullptr;
    MainMenu* menu = nullptr;
};

TEST_F(GaragesSceneTest, TheHallHoldsSixteenDisplayCarsAVisibleFigureAndAStripForEveryCar) {
    enterGarage();
    for (int n = 1; n <= 16; ++n) {
        GameObject* car = GameObject::find("Car" + std::to_string(n));
        ASSERT_NE(car, nullptr) << n;
        EXPECT_TRUE(car->compareTag("Car"));
        // The trigger may sit on the car or on a child; the assert below stops the test before a
        // null one is used.
        auto* trigger = car->getComponentInChildren<BoxCollider>();
        ASSERT_NE(trigger, nullptr);
        EXPECT_TRUE(trigger->isTrigger());
        EXPECT_FALSE(car->getComponentsInChildren<MeshRenderer>().empty());
    }
    GameObject* walker = GameObject::find("Player");
    ASSERT_NE(walker, nullptr);
    EXPECT_GE(walker->getComponentsInChildren<MeshRenderer>().size(), 1u) << "a figure, not only a capsule";
    // The window, the showroom and the price tables share one range of ids, 0 to 18: three more
    // than the sixteen cars looked up above.
    EXPECT_EQ(menu->nCarBox.size(), 19u);
    EXPECT_EQ(menu->playerCar.size(), 19u);
    EXPECT_EQ(check->carCount(), 19);
    EXPECT_TRUE(check->owned(0)) << "a new player has a car to drive";
    EXPECT_FALSE(check->owned(1));
    EXPECT_TRUE(menu->playerCar[0]->activeSelf()) << "the selected car waits in the showroom";
    EXPECT_NE(GameObject::find("FirstColourHint"), nullptr) << "a new player's first tip";
}

TEST_F(GaragesSceneTest, TheHallLightShiftsGentlyThroughPresetsThatAllExist) {
    enterGarage();
    auto* shift = GameObject::find("HallCamera")->getComponent<ColorAnimations>();
    ASSERT_NE(shift, nullptr);
    EXPECT_TRUE(shift->enableChanging);
    EXPECT_EQ(shift->colorCorrection.get(), GameObject::find("HallCamera")->getComponent<ColorCurvesEffect>());
    ASSERT_FALSE(shift->presetCollect.empty());
    // An entry holds three table indices, not a colour: x picks from the red presets, y from the
    // green and z from the blue. An index equal to a table's size is already past its end.
    for (const Vec3& entry : shift->presetCollect) {
        EXPECT_LT(static_cast<std::size_t>(entry.x), shift->redPresets.size());
        EXPECT_LT(static_cast<std::size_t>(entry.y), shift->greenPresets.size());
        EXPECT_LT(static_cast<std::size_t>(entry.z), shift->bluePresets.size());
    }
    for (const auto* presets : {&shift->redPresets, &shift->greenPresets, &shift->bluePresets})
        for (float lift : *presets) EXPECT_LE(lift, 0.08f) << "a grade, not a coloured haze";
}

TEST_F(GaragesSceneTest, WalkingUpToACarOffersItAndWalkingAwayHidesTheOffer) {
    // Must cover the price of car 1, or the Return below buys nothing.
    keys::coins().set(3000);
    enterGarage();
    walkUpTo(2);
    // "Car2" carries id 1.
    EXPECT_EQ(Config::car, 1);
    EXPECT_TRUE(shown(check->unlockObj));
    EXPECT_TRUE(shown(check->unlockObjGems));
    tap(Key::Return);  // buys with coins
    EXPECT_TRUE(check->owned(1));
    EXPECT_EQ(keys::coins().get(), 3000 - check->priceCar[1]);
    EXPECT_TRUE(shown(check->enter));

    GameObject::find("Player")->transform().setPosition({0.0f, 0.0f, -3.5f});
    frames(3);
    EXPECT_FALSE(shown(check->enter));
    EXPECT_FALSE(shown(check->unlockBlock));
    // Leaving the stand hides the offer but keeps the last car touched as the current one.
    EXPECT_EQ(Config::car, 1);
}

TEST_F(GaragesSceneTest, TheKeyboardBrowsesTheWindowAndEscapeSelects) {
    // Car 1 is owned and car 2 is not, so leaving the window on car 2 has to fall back to car 1.
    keys::unlockCar(1).set();
    enterGarage();
    tap(Key::C);
    ASSERT_TRUE(menu->selectCar->activeSelf());
    tap(Key::Right);
    EXPECT_EQ(Config::car, 1);
    tap(Key::Right);
    EXPECT_EQ(Config::car, 2);
    EXPECT_TRUE(shown(menu->unlockCar));
    tap(Key::Escape);
    EXPECT_FALSE(menu->selectCar->activeSelf());
    EXPECT_TRUE(menu->menuUi->activeSelf());
    EXPECT_EQ(keys::playerCarSelect().get(), 1);
}

TEST_F(GaragesSceneTest, DrivingAnOwnedCarFromItsStandStartsAFreeRideWithIt) {
    keys::unlockCar(4).set();
    enterGarage();
    walkUpTo(5);
    ASSERT_TRUE(shown(check->enter));
    // The same key bought the car in the walking test; on an owned car it drives off instead.
    tap(Key::Return);
    EXPECT_EQ(SceneManager::activeSceneIndex(), content::kFreeRideScene);
    EXPECT_EQ(Config::car, 4);
    EXPECT_EQ(keys::playerCarSelect().get(), 4);
    EXPECT_EQ(keys::mainCar().get(), 4) << "the car driven stands on the main spot next time";
    EXPECT_TRUE(Config::freeRide);
}

TEST_F(GaragesSceneTest, AClickOnACarWalksTheFigureUpToItAndAClickOnTheFloorWalksThere) {
    enterGarage();
    Transform& walker = GameObject::find("Player")->transform();
    // One frame with the pointer down and one with it up, so the press and the release are each
    // seen.
    const auto click = [this](Vec2 at) {
        world().input().setPointer(at, true);
        frames(1);
        world().input().setPointer(at, false);
        frames(1);
    };
    click({300, 120});  // the CUSTOMISE button: a press on a button is no walk
    EXPECT_FALSE(walker.gameObject().getComponent<WalkToClick>()->walking());
    // Closes what the button press opened, so the next click can reach the hall.
    menu->closeCastomization();
    click({660, 440});  // the car on the main spot, in the middle of the view
    ASSERT_TRUE(walker.gameObject().getComponent<WalkToClick>()->walking());
    seconds(3);
    EXPECT_FALSE(walker.gameObject().getComponent<WalkToClick>()->walking()) << "it arrives";
    // The click only gave a direction to walk; the car becomes current because the figure arrives
    // at its detector range.
    EXPECT_EQ(Config::car, 0);
    EXPECT_TRUE(shown(check->enter)) << "the detector reached the car";

    const Vec3 before = walker.position();
    click({480, 160});  // the floor, down to the left, clear of the buttons
    seconds(3);
    // Measured from where the figure stood at the car, so a click that was ignored would leave the
    // distance near 0.
    EXPECT_GT(Vec3::distance(walker.position(), before), 1.0f);
    EXPECT_FALSE(walker.gameObject().getComponent<WalkToClick>()->walking());

    click({1000, 160});
    world().input().setAxis("Vertical", 1.0f);  // the keys or the stick take over at once
    frames(1);
    EXPECT_FALSE(walker.gameObject().getComponent<WalkToClick>()->walking());
    world().input().setAxis("Vertical", 0.0f);
}

TEST_F(GaragesSceneTest, TheLoadingScreenDrawsATitleABarAndANewPictureAndHintEachVisit) {
    std::string hints[2];
    GameObject* pictures[2] = {};
    std::string pictureNames[2];  // the pictures go with their screen
    for (int visit = 0; visit < 2; ++visit) {
        std::string& hint = hints[visit];
        world().loadSceneNow(content::kLoadingScene);
        GameObject* screen = GameObject::find("LoadingScreen");
        ASSERT_NE(screen, nullptr);
        EXPECT_NE(screen->getComponent<Canvas>(), nullptr) << "drawn, not only laid out";
        EXPECT_EQ(screen->transform().find("Title")->gameObject().getComponent<Text>()->text, "SKIDORA");
        auto* bar = screen->transform().find("ProgressBar")->gameObject().getComponent<UiImage>();
        EXPECT_EQ(screen->getComponent<SceneLoader>()->progressBar.get(), bar);
        auto* icons = screen->getComponent<IconsChange>();
        ASSERT_NE(icons, nullptr);
        int shown = 0;
        // The loop keeps the active picture as well as counting; the assert on the count then
        // guarantees a single picture and a pointer that is not null.
        for (const Handle<GameObject>& picture : icons->img)
            if (picture->activeSelf()) ++shown, pictures[visit] = picture.get();
        ASSERT_EQ(shown, 1) << "one picture a visit";
        EXPECT_NE(pictures[visit]->transform().find("Picture")->gameObject().getComponent<UiImage>()->sprite, nullptr);
        hint = pictures[visit]->transform().find("Hint")->gameObject().getComponent<Text>()->text;
        pictureNames[visit] = pictures[visit]->name();
        EXPECT_FALSE(hint.empty());
        const Transform* wheel = screen->transform().find("LoadingWheel");
        ASSERT_NE(wheel, nullptr);
        // Taken before the frames run, as the spin can only be judged against an earlier angle.
        const float turnedFrom = wheel->localEulerAngles().z;
        frames(30);
        EXPECT_GT(bar->fillAmount(), 0.2f) << "the bar follows the load";
        EXPECT_NE(wheel->localEulerAngles().z, turnedFrom) << "the wheel spins while loading";
        // Were the first screen still there, the find by name in the second visit could return it
        // in place of the new one.
        GameObject::destroy(screen);  // it outlives its scene until the load is done
        frames(1);
    }
    // The names were copied while the pictures lived; the pointers could not be followed here,
    // since both screens are gone.
    EXPECT_NE(hints[0], hints[1]);
    EXPECT_NE(pictureNames[0], pictureNames[1]);
}

}  // namespace
}  // namespace skid
