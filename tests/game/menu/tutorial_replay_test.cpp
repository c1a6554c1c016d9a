// The free ride's pause screen replays the stunt tutorial with its T key and comes back to the
// pause screen, the game as it was.
#include "game/driving/pause_menu.h"
#include "game/stunts/stunt_preview.h"
#include "platform/time.h"
#include "support/free_ride_fixture.h"

namespace skid {
namespace {

using TutorialReplayTest = testing::FreeRideWorldTest;

// Runs the whole round trip in one world: T while driving does nothing, T on the pause screen
// switches the game object off and starts the stunt, and the stunt's end brings the pause screen
// back. The order matters, since each stage starts from the state the one before left.
TEST_F(TutorialReplayTest, TheTutorialKeyOnThePauseScreenPlaysItAndComesBackPaused) {
    frames(30);
    GameObject* game = GameObject::find("Game");
    ASSERT_NE(game, nullptr);
    InputState& input = world().input();
    input.tapKey(Key::T);
    frames(2);
    EXPECT_TRUE(game->activeSelf()) << "the key works only on the pause screen";

    input.tapKey(Key::Escape);
    frames(2);
    ASSERT_TRUE(pauseMenu::isPause);
    input.tapKey(Key::T);
    frames(2);
    EXPECT_FALSE(game->activeSelf());
    EXPECT_FALSE(pauseMenu::isPause);
    Handle<StuntPreview> stunt = GameObject::find("Tutorial")->getComponent<StuntPreview>();
    ASSERT_TRUE(stunt);
    EXPECT_TRUE(stunt->testCheck);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);

    // The handle turns empty once the stunt is gone, which is the sign of its end. The limit is
    // 2400 frames, 40 seconds at 60 a second.
    const int took = framesUntil([&] { return !stunt; }, 60 * 40);
    ASSERT_GT(took, 0) << "the tutorial never ended";
    EXPECT_GT(took, 60 * 3) << "drive, jump, hang and fade take seconds";
    frames(2);
    EXPECT_TRUE(game->activeSelf());
    EXPECT_TRUE(pauseMenu::isPause) << "back on the pause screen";
    EXPECT_TRUE(GameObject::find("PauseUI") != nullptr);
    // Time stands still again, after running at 1 for the tutorial.
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);

    input.tapKey(Key::Escape);
    frames(2);
    EXPECT_FLOAT_EQ(Time::timeScale(), pauseMenu::kPlayTimeScale) << "resumes at play speed";
}

}  // namespace
}  // namespace skid
