// The tutorial replay from the pause screen: the game steps aside for the tutorial and comes
// back on the pause screen once the tutorial has gone.
#include "game/driving/pause_menu.h"
#include "game/menu/game_holder.h"
#include "game/stunts/stunt_preview.h"
#include "platform/resources.h"
#include "platform/time.h"
#include "support/world_fixture.h"

namespace skid {
namespace {

// A hand-built tree, with the pause menu, its screen and the holder all below one Game object,
// shows what playExample does to the game around it. Because the holder hangs below the object it
// hides, switching game off also takes the holder and the pause screen out of the active
// hierarchy. The first test registers a "Tutorial" template, starts the replay from a paused game
// and then acts out the tutorial's end by hand. The second registers no template and expects the
// game to stay up.
class GameHolderTest : public testing::WorldTest {
protected:
    GameHolderTest() {
        world().build([&] {
            game = GameObject::create("Game");
            GameObject* pauseObject = GameObject::create("PauseMenu");
            pauseObject->transform().setParent(&game->transform());
            menu = pauseObject->addComponent<pauseMenu>();
            pauseScreen = GameObject::create("PauseUI");
            pauseScreen->transform().setParent(&game->transform());
            menu->pauseUI = pauseScreen;
            GameObject* holderObject = GameObject::create("GameHolder");
            holderObject->transform().setParent(&game->transform());
            holder = holderObject->addComponent<GameHolder>();
            holder->game1 = game;
            holder->pause = menu;
        });
    }
    void registerTutorial() {
        Resources::registerTemplate("Tutorial", [] {
            GameObject* root = GameObject::create("TutorialRun");
            GameObject* run = GameObject::create("Tutorial");
            run->transform().setParent(&root->transform());
            // A wait this long keeps the stunt from ending by itself within the few frames the
            // test runs.
            run->addComponent<StuntPreview>()->FirstWait = 100.0f;
            return root;
        });
    }

    Handle<GameObject> game, pauseScreen;
    Handle<pauseMenu> menu;
    Handle<GameHolder> holder;
};

TEST_F(GameHolderTest, TheReplayHidesTheGameAndComesBackPausedWhenTheTutorialIsOver) {
    registerTutorial();
    EXPECT_EQ(GameHolder::game, game);
    // The replay has to start from a paused game, so that there is a pause to lift now and to
    // restore later.
    menu->pause();
    holder->playExample(0);
    EXPECT_FALSE(pauseMenu::isPause) << "resumed first";
    EXPECT_FALSE(game->activeSelf());
    ASSERT_TRUE(holder->tutorial);
    auto* stunt = holder->tutorial->getComponentInChildren<StuntPreview>();
    ASSERT_NE(stunt, nullptr);
    EXPECT_TRUE(stunt->testCheck) << "the clock stops when the tutorial ends";
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(holder->timeScale, pauseMenu::kPlayTimeScale);

    holder->playExample(0);  // a second press while it runs
    frames(30);
    // Counted by name over the world's objects: a second press that started another run would give
    // 2.
    int runs = 0;
    for (GameObject* go : world().objects())
        if (go->name() == "TutorialRun") ++runs;
    EXPECT_EQ(runs, 1);

    // The tutorial's end: the game back, the clock stopped, the tutorial gone.
    game->setActive(true);
    Time::setTimeScale(0.0f);
    // Nothing here calls pause() again, so the paused state checked below must come from the
    // reaction to the tutorial being gone.
    GameObject::destroy(holder->tutorial.get());
    frames(2);
    EXPECT_TRUE(pauseMenu::isPause);
    EXPECT_TRUE(pauseScreen->activeSelf()) << "back where the player asked for the replay";
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(GameHolderTest, AMapWithoutATutorialKeepsItsGame) {
    holder->playExample(0);
    frames(1);
    EXPECT_TRUE(game->activeSelf());
    EXPECT_TRUE(logged("no tutorial to replay"));
}

}  // namespace
}  // namespace skid
