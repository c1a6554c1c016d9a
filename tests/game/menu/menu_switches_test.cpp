// The main menu's driver choice, pre-game card and free-coins notice on bare screens: what each
// switch hides and shows, laid out as the menu scene lays them (the story beside the menu panel).
#include <functional>
#include <string>
#include <vector>

#include "game/garage/main_menu.h"
#include "game/state/config.h"
#include "game/state/keys.h"
#include "support/world_fixture.h"

namespace skid {
namespace {

// Calls MainMenu's switch methods directly on a small tree of empty screens and checks which of
// them end up active. lay builds the tree and points menu at it; the constructor does so once, and
// the table test again before each case, so that no case inherits the switches of the last.
// Parentage decides much of the outcome: Buttons and Driver sit inside MenuWindow and go down with
// it, while Hall, Story, PreGame and Notice hang from Root and can stay up without it.
class MenuSwitchesTest : public testing::WorldTest {
protected:
    MenuSwitchesTest() { lay(); }
    /// A fresh set of screens, each as the menu scene starts it.
    void lay() {
        world().build([&] {
            GameObject* root = GameObject::create("Root");
            auto screen = [&](const char* name, Transform& parent, bool shown) {
                GameObject* go = GameObject::create(name);
                go->transform().setParent(&parent, false);
                go->setActive(shown);
                return go;
            };
            GameObject* window = screen("MenuWindow", root->transform(), true);
            GameObject* hall = screen("Hall", root->transform(), false);
            menu = GameObject::create("Menu")->addComponent<MainMenu>();
            // menuWindow and menuUI are one object here, so hiding either hides both. menuUi,
            // spelt with a small i, is a different screen, the hall.
            menu->menuWindow = window;
            menu->menuUI = window;
            menu->menuUi = hall;
            menu->menuCanvas = screen("Buttons", window->transform(), true);
            menu->selectPersUi = screen("Driver", window->transform(), false);
            menu->story = screen("Story", root->transform(), false);
            menu->PreGameUI = screen("PreGame", root->transform(), false);
            menu->fineAdd = screen("Notice", root->transform(), false);
        });
    }
    static bool up(const Handle<GameObject>& object) { return object && object->activeInHierarchy(); }
    Handle<MainMenu> menu;
};

TEST_F(MenuSwitchesTest, EachSwitchLeavesItsOwnScreenUp) {
    using Screen = Handle<GameObject> MainMenu::*;
    // The steps run in order and the two lists are checked once, after the last step. A screen
    // named in neither list is not checked at all.
    struct Case {
        std::string name;
        std::vector<void (MainMenu::*)()> steps;
        std::vector<Screen> upAfter, downAfter;
    };
    // In "back from the story", menuCanvas can only be up if backStory has shown the window again,
    // since it sits inside it; selectPersUi must then be down by its own flag.
    const std::vector<Case> cases{
        {"driver", {&MainMenu::selectPers}, {&MainMenu::selectPersUi}, {&MainMenu::menuUi}},
        {"man", {&MainMenu::selectPers, &MainMenu::selectedMan}, {&MainMenu::story},
         {&MainMenu::menuUI, &MainMenu::selectPersUi}},
        {"woman", {&MainMenu::selectPers, &MainMenu::selectedWoman}, {&MainMenu::story}, {&MainMenu::menuUI}},
        {"back from the story", {&MainMenu::selectPers, &MainMenu::selectedMan, &MainMenu::backStory},
         {&MainMenu::menuCanvas}, {&MainMenu::story, &MainMenu::selectPersUi}},
        {"pre-game card", {&MainMenu::openPreGame}, {&MainMenu::PreGameUI}, {&MainMenu::menuWindow}},
        {"continue", {&MainMenu::openPreGame, &MainMenu::Continue}, {&MainMenu::menuUi},
         {&MainMenu::PreGameUI, &MainMenu::menuWindow}},
        {"back from the card", {&MainMenu::openPreGame, &MainMenu::closePreGame}, {&MainMenu::menuCanvas},
         {&MainMenu::PreGameUI, &MainMenu::menuUi}},
        {"free coins", {&MainMenu::clickFree}, {&MainMenu::fineAdd, &MainMenu::menuCanvas}, {}},
        {"notice closed", {&MainMenu::clickFree, &MainMenu::closefinefail}, {&MainMenu::menuCanvas},
         {&MainMenu::fineAdd}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The earlier set of screens is not destroyed, but the checks go through the fields of the
        // new menu and so never see it.
        lay();
        for (auto step : c.steps) ((*menu).*step)();
        for (Screen s : c.upAfter) EXPECT_TRUE(up((*menu).*s));
        for (Screen s : c.downAfter) EXPECT_FALSE(up((*menu).*s));
    }
}

TEST_F(MenuSwitchesTest, TheDriverChoicesSetWhoDrives) {
    // Starting from false makes the first call show a real change; the second call must then undo
    // it.
    Config::isMan = false;
    menu->selectedMan();
    EXPECT_TRUE(Config::isMan);
    menu->selectedWoman();
    EXPECT_FALSE(Config::isMan);
}

TEST_F(MenuSwitchesTest, FreeCoinsPaysOnlyWhereRewardedAdvertsAreReal) {
    keys::coins().set(100);
    menu->clickFree();
    EXPECT_EQ(keys::coins().get(), 100) << "the desktop's stand-in advert would pay every press";
    // Takes the notice down first, so that the later check on fineAdd shows the paying click did
    // not raise it again.
    menu->closefinefail();
    menu->rewardedAvailable = true;
    menu->clickFree();
    EXPECT_FALSE(up(menu->fineAdd));
    // The 100 coins from the start plus 5000 for the one paying click; the earlier click added
    // nothing.
    EXPECT_EQ(keys::coins().get(), 5100);
}

}  // namespace
}  // namespace skid
