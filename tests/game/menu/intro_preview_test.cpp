// The first start's intro preview on the free-ride world: it plays its run under a slow-motion
// pulse, asks for a driver, and the choice leads through the tutorial into the game.
#include "content/content.h"
#include "content/menu/intro_preview.h"
#include "game/driving/select_car.h"
#include "game/menu/move_z.h"
#include "game/state/config.h"
#include "game/state/keys.h"
#include "game/stunts/stunt_preview.h"
#include "platform/time.h"
#include "support/world_fixture.h"

namespace skid {
namespace {

// Drives the intro preview from the scene load to the moment the game object is switched on. One
// test checks when the preview is due, one plays it to the driver prompt and on through the
// tutorial, and one skips it with a key. Saved keys and Config are set before loadFreeRide, since
// they decide what the scene starts with.
class IntroPreviewTest : public testing::WorldTest {
protected:
    IntroPreviewTest() { content::registerContent(); }
    /// By name, shown or not.
    GameObject* anyNamed(const std::string& name) {
        // Walks the world's objects and returns the first match, or null; Game and ChoosePrompt
        // are both switched off when the tests ask for them.
        for (GameObject* go : world().objects())
            if (go->name() == name) return go;
        return nullptr;
    }
    void loadFreeRide() {
        Config::freeRide = true;
        world().loadSceneNow(content::kFreeRideScene);
        game = anyNamed("Game");
    }
    Handle<GameObject> game;
};

TEST_F(IntroPreviewTest, OnlyAFirstStartShowsIt) {
    EXPECT_TRUE(content::introPreviewDue());
    keys::finishTutorial().set();
    EXPECT_FALSE(content::introPreviewDue()) << "a player who did the tutorial has started before";
    // Each mark is erased before the next is set, so every expectation rests on a single cause.
    keys::finishTutorial().erase();
    keys::skip().set();
    EXPECT_FALSE(content::introPreviewDue());
    keys::skip().erase();
    Config::wasPreview = true;
    EXPECT_FALSE(content::introPreviewDue());
}

TEST_F(IntroPreviewTest, PlaysItsRunUnderThePulseThenAsksForADriverAndLeadsThroughTheTutorial) {
    loadFreeRide();
    ASSERT_TRUE(game);
    EXPECT_FALSE(game->activeSelf());
    GameObject* prompt = anyNamed("ChoosePrompt");
    ASSERT_NE(prompt, nullptr);
    EXPECT_FALSE(prompt->activeSelf());

    float slowest = 1.0f;
    int handOvers = 0;
    GameObject* firstCam = GameObject::find("PreviewCamera1");
    ASSERT_NE(firstCam, nullptr);
    bool firstWasOn = true;
    const int took = framesUntil([&] {
        slowest = std::min(slowest, Time::timeScale());
        // Counts the change from on to off: on, on, off, off gives one hand-over.
        if (firstWasOn && !firstCam->activeSelf()) ++handOvers;
        firstWasOn = firstCam->activeSelf();
        return prompt->activeSelf();
    }, 60 * 60);
    // A result of zero or less means that the prompt stayed hidden for all 3600 frames.
    ASSERT_GT(took, 0) << "the run never ended";
    EXPECT_LT(slowest, 0.5f) << "the slow-motion pulse ran";
    EXPECT_GE(handOvers, 1) << "the first camera handed over to the next";
    EXPECT_FALSE(game->activeSelf()) << "waits for the player";

    world().input().tapKey(Key::Left);  // MAN
    frames(2);
    EXPECT_TRUE(Config::isMan);
    // The stored skip key is one of the marks that stop the preview from being due again.
    EXPECT_TRUE(keys::skip().isSet());
    EXPECT_EQ(GameObject::find("IntroPreview"), nullptr);
    EXPECT_EQ(GameObject::find("PreviewCamera1"), nullptr);
    GameObject* run = GameObject::find("Tutorial");
    ASSERT_NE(run, nullptr) << "the tutorial comes next";
    Handle<StuntPreview> stunt = run->getComponent<StuntPreview>();
    // The replay from the pause screen has this flag true and ends with a stopped clock; here play
    // must go on.
    EXPECT_FALSE(stunt->testCheck);

    ASSERT_GT(framesUntil([&] { return game->activeSelf(); }, 60 * 40), 0) << "the tutorial never handed over";
    frames(2);
    EXPECT_TRUE(keys::finishTutorial().isSet());
    auto* loader = GameObject::find("MoveOn")->getComponent<SelectCar>();
    EXPECT_TRUE(loader->car) << "the player's car is on the map";
    EXPECT_GT(Time::timeScale(), 1.0f) << "at play speed";
}

TEST_F(IntroPreviewTest, SkipWithTheTutorialDoneGoesStraightToTheGame) {
    // This is a different key from finishTutorial, which would have stopped the preview from being
    // due.
    keys::tutorial().set();
    loadFreeRide();
    world().input().tapKey(Key::Return);
    frames(2);
    EXPECT_TRUE(game->activeSelf());
    EXPECT_EQ(GameObject::find("Tutorial"), nullptr);
    EXPECT_NE(GameObject::find("MoveOn"), nullptr);
}

}  // namespace
}  // namespace skid
