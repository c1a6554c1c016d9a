// The menu's story pages and high-score label, in the real "Garages" scene.
#include "content/content.h"
#include "game/menu/story.h"
#include "game/state/config.h"
#include "game/state/keys.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "support/world_fixture.h"

namespace skid {
namespace {

class MenuStoryTest : public testing::WorldTest {
protected:
    MenuStoryTest() { content::registerContent(); }
    void loadMenu() {
        Config::rewardShow = true;  // past the first-visit windows
        Config::personSkip = true;
        world().loadSceneNow(content::kGaragesScene);
        frames(2);
    }
};

TEST_F(MenuStoryTest, TheStoryButtonOpensThePagesAndTheLastNextStartsTheFreeRide) {
    loadMenu();
    GameObject* pages = nullptr;
    for (GameObject* go : world().objects())
        if (go->name() == "StoryPages") pages = go;
    ASSERT_NE(pages, nullptr);
    EXPECT_FALSE(pages->activeInHierarchy());
    world().input().tapKey(Key::S);
    frames(2);
    ASSERT_TRUE(pages->activeInHierarchy()) << "STORY opens the pages";
    auto* book = pages->getComponent<story>();
    ASSERT_GE(book->text.size(), 3u);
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
    EXPECT_EQ(keys::story().get(7), 0);
    EXPECT_EQ(SceneManager::activeSceneIndex(), content::kFreeRideScene);
}

TEST_F(MenuStoryTest, ThePagesLeadToTheStoryMapsAndBack) {
    loadMenu();
    world().input().tapKey(Key::S);
    frames(2);
    world().input().tapKey(Key::M);
    frames(2);
    EXPECT_NE(GameObject::find("Story"), nullptr) << "the story panel with its maps";
    EXPECT_EQ(GameObject::find("StoryPages"), nullptr);
}

TEST_F(MenuStoryTest, AStoredHighScoreShowsUnderTheTitle) {
    keys::highscore().set(4200.0f);
    loadMenu();
    GameObject* label = GameObject::find("HighScore");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getComponent<Text>()->text, "HIGHSCORE : 4200");
}

}  // namespace
}  // namespace skid
