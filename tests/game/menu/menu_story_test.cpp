// The menu's story pages and high-score label, in the real "Garages" scene.
#include "content/content.h"
#include "game/garage/main_menu.h"
#include "game/menu/story.h"
#include "game/state/config.h"
#include "game/state/keys.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "support/world_fixture.h"

namespace skid {
namespace {

// Walks the story part of the real garages scene by keyboard: from the menu to the pages, then
// either through to the free ride or by way of the driver choice to the story maps. The tests call
// loadMenu before any key, because it sets the flags that keep the first-visit windows away and
// only then loads the scene. Results are read from MainMenu's screens, from Config and from the
// stored keys.
class MenuStoryTest : public testing::WorldTest {
protected:
    MenuStoryTest() { content::registerContent(); }
    void loadMenu() {
        Config::rewardShow = true;  // past the first-visit windows
        Config::personSkip = true;
        world().loadSceneNow(content::kGaragesScene);
        frames(2);
    }
    void tap(Key key) {
        world().input().tapKey(key);
        frames(2);
    }
    // A null handle or pointer counts as down, so a failed lookup by name passes an EXPECT_FALSE
    // and fails an EXPECT_TRUE.
    static bool up(const Handle<GameObject>& object) { return object && object->activeInHierarchy(); }
    static bool up(const GameObject* object) { return object && object->activeInHierarchy(); }
};

TEST_F(MenuStoryTest, TheStoryButtonOpensThePagesAndTheLastNextStartsTheFreeRide) {
    loadMenu();
    GameObject* pages = nullptr;
    // Goes through the world's whole object list by name, since the pages are still inactive here,
    // as the check below confirms.
    for (GameObject* go : world().objects())
        if (go->name() == "StoryPages") pages = go;
    ASSERT_NE(pages, nullptr);
    EXPECT_FALSE(pages->activeInHierarchy());
    world().input().tapKey(Key::S);
    frames(2);
    ASSERT_TRUE(pages->activeInHierarchy()) << "STORY opens the pages";
    auto* book = pages->getComponent<story>();
    ASSERT_GE(book->text.size(), 3u);
    // Starts at 1 because opening the book already shows page 0. With three pages, two presses
    // reach the last one and the scene must still be the menu; one more press leaves it.
    for (std::size_t page = 1; page < book->text.size(); ++page) {
        world().input().tapKey(Key::Return);
        frames(2);
        EXPECT_TRUE(book->text[page]->activeSelf()) << "page " << page + 1;
        EXPECT_FALSE(book->text[page - 1]->activeSelf());
    }
    EXPECT_EQ(SceneManager::activeSceneIndex(), content::kGaragesScene);
    keys::finishTutorial().set();  // straight to the car once there
    world().input().tapKey(Key::Return);
    frames(3);
    // The argument is 7, so a result of 0 cannot be that argument handed back.
    EXPECT_EQ(keys::story().get(7), 0);
    EXPECT_EQ(SceneManager::activeSceneIndex(), content::kFreeRideScene);
}

TEST_F(MenuStoryTest, ThePagesLeadThroughTheDriverChoiceToTheStoryMapsAndBack) {
    struct Case {
        Key key;
        bool man;
    };
    for (const Case& c : {Case{Key::Left, true}, Case{Key::Right, false}}) {
        SCOPED_TRACE(c.man ? "man" : "woman");
        loadMenu();
        MainMenu& menu = *MainMenu::instance;
        // Starts from the opposite driver, so the check fails unless the key changes it: for Left,
        // isMan begins false and must end true.
        Config::isMan = !c.man;
        tap(Key::S);
        tap(Key::M);
        ASSERT_TRUE(up(menu.selectPersUi)) << "the driver comes first";
        EXPECT_FALSE(up(GameObject::find("StoryPages")));
        tap(c.key);
        EXPECT_EQ(Config::isMan, c.man);
        EXPECT_TRUE(up(menu.story)) << "the story panel must not go down with the menu window";
        EXPECT_FALSE(up(menu.menuUI));
        EXPECT_FALSE(up(menu.selectPersUi));
        tap(Key::Escape);
        EXPECT_FALSE(up(menu.story));
        EXPECT_TRUE(up(menu.menuCanvas));
        // While the menu window is hidden, anything inside it reads as down. Only now, with the
        // window back, does this check show that the choice itself was switched off.
        EXPECT_FALSE(up(menu.selectPersUi)) << "the choice stays down when the window comes back";
    }
}

TEST_F(MenuStoryTest, TheDriverChoicesBackReturnsToThePagesAndAStoryMapHidesThePanel) {
    loadMenu();
    MainMenu& menu = *MainMenu::instance;
    tap(Key::S);
    tap(Key::M);
    // Escape goes back one step to the pages, not to the main menu, which is why M can open the
    // driver choice again below.
    tap(Key::Escape);
    EXPECT_FALSE(up(menu.selectPersUi));
    EXPECT_TRUE(up(GameObject::find("StoryPages")));
    tap(Key::M);
    tap(Key::Left);
    tap(Key::Return);  // the first story map, framed first
    EXPECT_TRUE(up(menu.LoadingUI));
    EXPECT_FALSE(up(menu.story));
}

TEST_F(MenuStoryTest, AStoredHighScoreShowsUnderTheTitle) {
    // Must be stored before loadMenu, because the label is read straight after the load.
    keys::highscore().set(4200.0f);
    loadMenu();
    GameObject* label = GameObject::find("HighScore");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getComponent<Text>()->text, "HIGHSCORE : 4200");
}

}  // namespace
}  // namespace skid
