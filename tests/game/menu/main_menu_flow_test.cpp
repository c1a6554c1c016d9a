// The menu over the garage, as the player meets it: the first visit's reward window, later
// visits, the mode starts and the scenes they load, and the exit screen's back key.
#include "content/content.h"
#include "game/driving/pause_menu.h"
#include "game/garage/main_menu.h"
#include "game/menu/pre_close_screen.h"
#include "game/state/config.h"
#include "game/state/keys.h"
#include "platform/mesh.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "support/world_fixture.h"

namespace skid {
namespace {

// Loads the real garage scene and follows the main menu through its windows, checking which of
// them is up, what Config holds and which scene is active. enterMenu makes a new menu with each
// load, so a menu fetched earlier must not be used after another load. A start sets goLoad, and
// the scene changes in a later frame, which is why the tests run frames between a choice and its
// check. Config and the saved keys last from one scene to the next, and several tests rely on that
// to tell first visits from later ones.
class MainMenuFlowTest : public testing::WorldTest {
protected:
    MainMenuFlowTest() {
        content::registerContent();
        Config::personSkip = true;
    }
    MainMenu& enterMenu() {
        world().loadSceneNow(content::kGaragesScene);
        frames(2);
        return *MainMenu::instance;
    }
    void tap(Key key) {
        // One frame handles the key, and the next gives a start chosen by it time to load its
        // scene.
        world().input().tapKey(key);
        frames(2);
    }
    // Accepts an empty handle, and counts a window as hidden when a parent is switched off.
    static bool up(const Handle<GameObject>& object) { return object && object->activeInHierarchy(); }
    static int scene() { return SceneManager::activeSceneIndex(); }
};

TEST_F(MainMenuFlowTest, TheFirstVisitShowsTheRewardWindowAndLaterVisitsTheMenuOrTheCars) {
    MainMenu* menu = &enterMenu();
    EXPECT_TRUE(up(menu->rewardWindow));
    EXPECT_FALSE(up(menu->menuWindow));
    EXPECT_FALSE(up(menu->menuUi)) << "the hall's panel waits for GARAGE";
    tap(Key::Escape);
    EXPECT_TRUE(up(menu->menuCanvas)) << "closing the reward window shows the main menu";

    // The test does not touch Config between these visits; the first one alone must make the
    // reward window stay away.
    menu = &enterMenu();
    EXPECT_FALSE(up(menu->rewardWindow));
    EXPECT_TRUE(up(menu->menuCanvas));

    Config::isGarage = true;
    menu = &enterMenu();
    EXPECT_FALSE(up(menu->menuWindow));
    EXPECT_TRUE(up(menu->selectCar));
}

TEST_F(MainMenuFlowTest, FreeRideLoadsTheFreeRideWorldAtTheNextFrameWithTheOwnCar) {
    Config::rewardShow = true;
    // Read before the tap, because the menu is gone once the free-ride world has loaded.
    const int freeRideMode = enterMenu().LevelN[MainMenu::kFreeRideLevel];
    tap(Key::F);
    EXPECT_FALSE(Config::multiplayer);
    EXPECT_TRUE(Config::freeRide);
    EXPECT_FALSE(Config::isOld);
    EXPECT_EQ(Config::SelectedMap, 2);
    EXPECT_EQ(Config::mapMode, freeRideMode);
    EXPECT_EQ(scene(), content::kFreeRideScene);
}

TEST_F(MainMenuFlowTest, TheOldMapLoadsOnlyWhenChosenAndLaterStartsLoadTheirOwnMaps) {
    Config::rewardShow = true;
    enterMenu().oldMap();
    EXPECT_TRUE(MainMenu::goLoad);
    EXPECT_EQ(scene(), content::kGaragesScene) << "not before the next frame";
    frames(1);
    EXPECT_EQ(scene(), 5);
    EXPECT_TRUE(Config::isOld);

    MainMenu& again = enterMenu();
    // isOld is still set from the start before. If this start did not clear it, the old map would
    // come up again instead of map 3.
    again.Play1();
    EXPECT_EQ(Config::SelectedMap, 3);
    EXPECT_TRUE(up(again.LoadingUI));
    // This start shows a loading screen first, so the test waits up to 120 frames for the scene to
    // change.
    framesUntil([] { return scene() != content::kGaragesScene; }, 120);
    EXPECT_EQ(scene(), 3) << "the story map chosen, not the old map played before";

    // Playing the old map once more sets isOld again, so the level card has something to clear.
    enterMenu().oldMap();
    frames(1);
    ASSERT_EQ(scene(), 5);
    enterMenu().PlayN(0);  // a level card
    frames(1);
    EXPECT_EQ(scene(), content::kFreeRideScene);
    EXPECT_FALSE(Config::isOld);
}

TEST_F(MainMenuFlowTest, AUniqueVehicleKeepsTheWheelsItWasGiven) {
    Config::rewardShow = true;
    keys::unlockCar(16).set();
    keys::playerCarSelect().set(16);
    MainMenu& menu = enterMenu();
    // An empty mesh serves as a marker: the same pointer afterwards proves that the start did not
    // put other discs on car 16.
    auto marker = std::make_shared<Mesh>();
    Config::discMesh = marker;
    Config::currentDiscColor = Color{0.25f, 0.5f, 0.75f, 1.0f};
    menu.FreeRide();
    EXPECT_EQ(Config::car, 16);
    EXPECT_EQ(Config::discMesh, marker);
    EXPECT_EQ(Config::currentDiscColor, (Color{0.25f, 0.5f, 0.75f, 1.0f}));
}

TEST_F(MainMenuFlowTest, TheBackKeyOpensAndClosesTheExitScreenOnlyOverTheMainMenu) {
    Config::rewardShow = true;
    MainMenu& menu = enterMenu();
    auto* exit = GameObject::find("MenuCanvas")->getComponent<PreCloseScreen>();
    tap(Key::Escape);
    EXPECT_TRUE(up(exit->PreClose));
    EXPECT_FALSE(up(menu.menuCanvas));
    EXPECT_TRUE(PreCloseScreen::isPreclose);
    tap(Key::Escape);
    EXPECT_FALSE(up(exit->PreClose));
    EXPECT_TRUE(up(menu.menuCanvas));
    EXPECT_FALSE(PreCloseScreen::isPreclose);

    menu.openGarage();
    // The tap covers two frames, so this also checks that the key press that leaves the hall does
    // not go on to open the exit screen.
    tap(Key::Escape);  // the hall's MENU key: back to the menu, and no further
    EXPECT_TRUE(up(menu.menuCanvas));
    EXPECT_FALSE(up(exit->PreClose));

    menu.openType();
    tap(Key::Escape);  // the game-type screen's back
    EXPECT_TRUE(up(menu.menuCanvas));
    EXPECT_FALSE(up(exit->PreClose));

    // Acts out a chosen start; the long wait keeps the scene from changing while the key is tried.
    MainMenu::goLoad = true;
    MainMenu::instance->waitLoad = 100.0f;
    tap(Key::Escape);
    EXPECT_FALSE(up(exit->PreClose)) << "a load is pending";
}

TEST_F(MainMenuFlowTest, TheExitScreensQuitEndsTheGameAndResumeGoesBack) {
    Config::rewardShow = true;
    MainMenu& menu = enterMenu();
    auto* exit = GameObject::find("MenuCanvas")->getComponent<PreCloseScreen>();
    exit->open();
    exit->Resume();
    EXPECT_TRUE(up(menu.menuCanvas));
    EXPECT_FALSE(PreCloseScreen::isPreclose);
    exit->Quito();
    EXPECT_TRUE(world().app().quitRequested);
}

TEST_F(MainMenuFlowTest, ThePauseScreensMenuLandsOnTheMainMenuAndGarageOnTheCars) {
    keys::finishTutorial().set();  // straight into the drive, no tutorial first
    // The first pass leaves through Menu and the second through Garage, each from a newly loaded
    // drive.
    for (const bool garage : {false, true}) {
        world().loadSceneNow(content::kFreeRideScene);
        frames(2);
        GameObject* pauseObject = GameObject::find("PauseMenu");
        ASSERT_NE(pauseObject, nullptr);
        auto* pause = pauseObject->getComponent<pauseMenu>();
        if (garage)
            pause->Garage();
        else
            pause->Menu();
        frames(2);
        ASSERT_EQ(scene(), content::kGaragesScene);
        ASSERT_TRUE(MainMenu::instance);
        // Fetched after the change of scene, since the menu comes with the garage scene.
        MainMenu& menu = *MainMenu::instance;
        EXPECT_FALSE(up(menu.rewardWindow));
        EXPECT_EQ(up(menu.menuCanvas), !garage);
        EXPECT_EQ(up(menu.selectCar), garage);
        EXPECT_FALSE(up(menu.menuUi));
    }
}

TEST_F(MainMenuFlowTest, TheKeyboardReachesThePauseScreensMenu) {
    keys::finishTutorial().set();
    world().loadSceneNow(content::kFreeRideScene);
    frames(30);
    tap(Key::Escape);
    ASSERT_TRUE(GameObject::find("PauseUI")->activeInHierarchy());
    // RESUME is framed first; MENU is three rows down.
    auto* keys = GameObject::find("PauseUI")->getComponent<FocusNavigator>();
    for (int i = 0; i < 3; ++i) tap(Key::Down);
    ASSERT_NE(keys->focused(), nullptr);
    // Checked before Return is pressed, so a changed row order fails here and not as a puzzling
    // wrong scene.
    EXPECT_EQ(keys->focused()->gameObject().name(), "Menu");
    tap(Key::Return);
    frames(2);
    ASSERT_EQ(scene(), content::kGaragesScene);
    EXPECT_TRUE(up(MainMenu::instance->menuCanvas));
}

TEST_F(MainMenuFlowTest, TheHowToPlayCardLeadsIntoTheHallOrBackToTheMenuWithTheKeys) {
    Config::rewardShow = true;
    for (const bool into : {true, false}) {
        SCOPED_TRACE(into ? "into the hall" : "back");
        // Each pass enters the menu anew, so the second does not start in the hall where the first
        // one ended.
        MainMenu& menu = enterMenu();
        tap(Key::H);
        ASSERT_TRUE(up(menu.PreGameUI));
        EXPECT_FALSE(up(menu.menuWindow));
        tap(into ? Key::Return : Key::Escape);
        EXPECT_FALSE(up(menu.PreGameUI));
        EXPECT_EQ(up(menu.menuUi), into);
        EXPECT_EQ(up(menu.menuCanvas), !into);
    }
}

TEST_F(MainMenuFlowTest, FreeCoinsSaysNoVideoCanBeShownAndPaysNothing) {
    Config::rewardShow = true;
    MainMenu& menu = enterMenu();
    // A known amount, so that any payment would show in the two checks below.
    keys::coins().set(100);
    for (int i = 0; i < 8; ++i) tap(Key::Down);
    auto* keys = menu.menuCanvas->getComponent<FocusNavigator>();
    ASSERT_NE(keys->focused(), nullptr);
    EXPECT_EQ(keys->focused()->gameObject().name(), "FreeCoins");
    tap(Key::Return);
    ASSERT_TRUE(up(menu.fineAdd));
    EXPECT_EQ(keys::coins().get(), 100);
    // F starts a free ride from the open menu, so staying in the garage scene shows that the
    // notice holds the keys back.
    tap(Key::F);
    EXPECT_EQ(scene(), content::kGaragesScene) << "the buttons behind wait for the notice";
    tap(Key::Return);  // OK
    EXPECT_FALSE(up(menu.fineAdd));
    EXPECT_TRUE(up(menu.menuCanvas));
    EXPECT_EQ(keys::coins().get(), 100);
    tap(Key::H);
    EXPECT_TRUE(up(menu.PreGameUI)) << "and answer again once it is closed";
}

TEST_F(MainMenuFlowTest, TheMenuDropsTheMapRunsControlsAndTheFreeAdvertPaysFiveThousand) {
    // Both controls are still held when the garage loads, as they would be when a player leaves a
    // map while driving.
    world().input().setAxis("Horizontal", 1.0f);
    world().input().setButton("Jump", true);
    frames(1);
    Config::rewardShow = true;
    MainMenu& menu = enterMenu();
    EXPECT_EQ(Input::getAxis("Horizontal"), 0.0f);
    EXPECT_FALSE(Input::getButton("Jump"));
    keys::coins().set(100);
    menu.finsihRewardedAd();
    // 100 + 5000 = 5100: the reward goes to the saved coins, while Config::credits stays at 0.
    EXPECT_EQ(keys::coins().get(), 5100);
    EXPECT_EQ(Config::credits, 0);
}

}  // namespace
}  // namespace skid
