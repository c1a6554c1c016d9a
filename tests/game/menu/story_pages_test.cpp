// The story pages: NEXT turns them, and the last one's NEXT stores "story" = 0 and starts the
// free-ride world behind the loading screen.
#include <vector>

#include "game/menu/story.h"
#include "game/state/config.h"
#include "game/state/keys.h"
#include "platform/scene.h"
#include "support/world_fixture.h"

namespace skid {
namespace {

// Sets up a story panel with three pages and a hidden loading screen, and registers a one-object
// scene under the index the story loads. The test presses through the pages with NextPage() and
// reads the whole row of pages after each press. The last press has to store the key, swap the
// panel for the loading screen and set the play mode in Config, and the scene is checked after one
// more frame.
class StoryPagesTest : public testing::WorldTest {
protected:
    StoryPagesTest() {
        world().registerScene(story::kGameScene, "FreeRide", [] { GameObject::create("FreeRideThing"); });
        world().build([&] {
            panel = GameObject::create("StoryPanel");
            loading = GameObject::create("Loading");
            loading->setActive(false);
            story_ = panel->addComponent<story>();
            for (int i = 0; i < 3; ++i) {
                GameObject* page = GameObject::create("Page" + std::to_string(i + 1));
                // Page one shows from the start, so two presses reach page three and the third
                // press is the one that ends the story.
                page->setActive(i == 0);
                pageObjects.push_back(page);
                story_->text.emplace_back(page);
            }
            story_->Story = panel;
            story_->loading = loading;
        });
    }
    // Returns the state of the whole row, so one comparison also catches a page that was left
    // open.
    std::vector<bool> shown() const {
        std::vector<bool> out;
        for (const Handle<GameObject>& page : pageObjects) out.push_back(page->activeSelf());
        return out;
    }

    GameObject* panel = nullptr;
    GameObject* loading = nullptr;
    story* story_ = nullptr;
    std::vector<Handle<GameObject>> pageObjects;
};

TEST_F(StoryPagesTest, TwoPressesShowPagesTwoAndThreeAndTheThirdStartsTheGame) {
    Config::multiplayer = true;  // left by a level played before
    Config::mapMode = 6;

    story_->NextPage();
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
    story_->NextPage();
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
    EXPECT_FALSE(keys::story().exists()) << "nothing is stored before the last page";
    // A frame is run first, so that a load asked for too early would have taken place by the
    // check.
    frames(1);
    EXPECT_EQ(SceneManager::activeSceneIndex(), -1) << "no load yet";

    story_->NextPage();
    EXPECT_TRUE(keys::story().exists());
    // The fallback handed in is 7, so a 0 can only come from the store.
    EXPECT_EQ(keys::story().get(7), 0);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_TRUE(Config::freeRide);
    EXPECT_FALSE(Config::multiplayer) << "the free ride drives the player's own car";
    EXPECT_EQ(Config::mapMode, 0);
    frames(1);
    EXPECT_EQ(SceneManager::activeSceneIndex(), story::kGameScene);
    // Finding the object made by the registered builder shows that the scene was really built,
    // beyond its index being current.
    EXPECT_NE(GameObject::find("FreeRideThing"), nullptr);
}

}  // namespace
}  // namespace skid
