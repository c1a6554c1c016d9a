// The menu walked with the keyboard alone, as a player without a mouse or touch goes through it:
// the first-start screen, the daily reward, the main buttons and every screen behind them.
#include "content/content.h"
#include "game/garage/main_menu.h"
#include "game/menu/pre_close_screen.h"
#include "game/state/config.h"
#include "game/state/keys.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "support/world_fixture.h"

namespace skid {
namespace {

class MenuKeysTest : public testing::WorldTest {
protected:
    MenuKeysTest() { content::registerContent(); }
    /// A press, and a frame with the key up again so the next press of it is a new one.
    void tap(Key key) {
        world().input().tapKey(key);
        frames(2);
    }
    void taps(Key key, int times) {
        for (int i = 0; i < times; ++i) tap(key);
    }
    static bool up(const Handle<GameObject>& object) { return object && object->activeInHierarchy(); }
    static bool up(const GameObject* object) { return object && object->activeInHierarchy(); }
    /// The caption of the button the shown screen has framed.
    static std::string framed(const Handle<GameObject>& screen) {
        auto* keys = screen ? screen->getComponent<FocusNavigator>() : nullptr;
        if (!keys || !keys->focused()) return "";
        auto* caption = keys->focused()->getComponentInChildren<Text>();
        return caption ? caption->text : "";
    }
};

TEST_F(MenuKeysTest, EveryScreenIsReachedAndLeftWithTheKeys) {
    world().loadSceneNow(content::kGaragesScene);
    frames(2);
    MainMenu& menu = *MainMenu::instance;
    ASSERT_TRUE(up(GameObject::find("Personalisation")));
    tap(Key::Return);  // CONTINUE, framed from the start, with personalised adverts on
    EXPECT_EQ(keys::person().get(), "0");
    ASSERT_TRUE(up(menu.rewardWindow));
    const int coins = keys::coins().get(), gems = keys::gems().get();
    tap(Key::Return);  // CLAIM
    EXPECT_GT(keys::coins().get() + keys::gems().get(), coins + gems);
    tap(Key::Return);  // the frame moved on to CLOSE once CLAIM went
    ASSERT_TRUE(up(menu.menuCanvas));
    EXPECT_EQ(framed(menu.menuCanvas), "PLAY  [P]");

    taps(Key::Down, 5);
    EXPECT_EQ(framed(menu.menuCanvas), "CREDITS");
    tap(Key::Return);
    EXPECT_TRUE(up(menu.creditsCanvas));
    tap(Key::Escape);
    EXPECT_TRUE(up(menu.menuCanvas));


    tap(Key::P);
    ASSERT_TRUE(up(menu.typeMap));
    EXPECT_TRUE(up(menu.cam2));
    tap(Key::Down);
    tap(Key::Return);  // MULTIPLAYER
    EXPECT_TRUE(up(menu.raceWindow[1]));
    tap(Key::Escape);
    EXPECT_TRUE(up(menu.menuCanvas));
    EXPECT_TRUE(up(menu.cam1)) << "the hall's camera is back";

    tap(Key::P);
    taps(Key::Down, 2);
    tap(Key::Return);  // MAPS
    EXPECT_TRUE(up(menu.selectMap[0]));
    tap(Key::Escape);
    EXPECT_TRUE(up(menu.typeMap));
    tap(Key::Up);
    tap(Key::Up);
    tap(Key::Return);  // SINGLE PLAYER
    ASSERT_TRUE(up(menu.TypeSingle));
    tap(Key::Return);  // LEVELS
    EXPECT_TRUE(up(menu.raceWindow[0]));
    tap(Key::Escape);
    ASSERT_TRUE(up(menu.menuCanvas));

    tap(Key::G);
    EXPECT_TRUE(up(menu.menuUi));
    tap(Key::Escape);  // MENU on the hall's panel
    EXPECT_TRUE(up(menu.menuCanvas));
    auto* exit = GameObject::find("MenuCanvas")->getComponent<PreCloseScreen>();
    EXPECT_FALSE(up(exit->PreClose)) << "the key that brought the menu back opens nothing more";
    tap(Key::Escape);
    EXPECT_TRUE(up(exit->PreClose));
    EXPECT_EQ(framed(exit->PreClose), "RESUME  [ESC]");
    tap(Key::Return);
    EXPECT_TRUE(up(menu.menuCanvas));

    // Single player, stunt drive, mountain pass: the fifth map, behind the loading screen.
    tap(Key::P);
    tap(Key::Return);
    taps(Key::Down, 3);
    tap(Key::Return);
    ASSERT_TRUE(up(menu.stuntDrive));
    tap(Key::Down);
    tap(Key::Return);
    EXPECT_TRUE(up(menu.LoadingUI));
    framesUntil([] { return SceneManager::activeSceneIndex() != content::kGaragesScene; }, 120);
    EXPECT_EQ(SceneManager::activeSceneIndex(), 8);
}

TEST_F(MenuKeysTest, ManageShowsTheAdvertChoiceThatContinuingWithItOffKeepsForThisRunOnly) {
    world().loadSceneNow(content::kGaragesScene);
    frames(2);
    GameObject* screen = GameObject::find("Personalisation");
    ASSERT_TRUE(up(screen));
    auto* toggle = screen->transform().find("Toggle")->gameObject().getComponent<Toggle>();
    EXPECT_FALSE(up(&toggle->gameObject())) << "the choice waits behind MANAGE";
    tap(Key::T);
    EXPECT_TRUE(toggle->isOn()) << "no switching a choice that is not shown";
    tap(Key::M);
    ASSERT_TRUE(up(&toggle->gameObject()));
    tap(Key::T);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_TRUE(up(GameObject::find("Off")));
    tap(Key::M);
    EXPECT_FALSE(up(&toggle->gameObject())) << "MANAGE again puts it away";
    EXPECT_EQ(framed(screen), "CONTINUE  [ENTER]");
    tap(Key::Return);
    EXPECT_FALSE(up(screen));
    EXPECT_EQ(keys::person().get(), "1") << "asked again at the next start";
    EXPECT_TRUE(up(MainMenu::instance->rewardWindow));
}

TEST_F(MenuKeysTest, ThePadsBackButtonLeavesAScreenAsEscapeDoes) {
    Config::personSkip = true;
    Config::rewardShow = true;
    world().loadSceneNow(content::kGaragesScene);
    frames(2);
    MainMenu& menu = *MainMenu::instance;
    tap(Key::P);
    ASSERT_TRUE(up(menu.typeMap));
    world().input().setButton("Back", true);
    frames(1);
    world().input().setButton("Back", false);
    frames(1);
    EXPECT_TRUE(up(menu.menuCanvas));
}

}  // namespace
}  // namespace skid
