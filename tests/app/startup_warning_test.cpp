/*
 * Checks that the startup warning is drawn above the scenes' own canvases and outlives a scene
 * change. Two small scenes stand in for the game, each with one canvas, and the warning is raised
 * between loading the first and the second. It is then looked up by name and its text read from
 * its label.
 */
#include <gtest/gtest.h>

#include "app/startup_warning.h"
#include "engine/core/world.h"
#include "platform/ui.h"

namespace skid::app {
namespace {

TEST(StartupWarning, IsOnTopFromTheFirstFrameAndStaysAcrossSceneLoads) {
    World world;
    world.registerScene(0, "Boot", [] { GameObject::create("Menu")->addComponent<Canvas>()->sortingOrder = 50; });
    world.registerScene(1, "Next", [] { GameObject::create("Hud")->addComponent<Canvas>()->sortingOrder = 100; });
    world.loadSceneNow(0);
    showStartupWarning("Progress is NOT being saved this session: cannot use /saves");
    world.step(1.0f / 60.0f);
    world.loadSceneNow(1);
    world.step(1.0f / 60.0f);

    GameObject* warning = GameObject::find(kStartupWarningName);
    ASSERT_NE(warning, nullptr);
    // 100 is the higher of the two scenes' sorting orders, so beating it puts the warning over
    // both.
    EXPECT_GT(warning->getComponent<Canvas>()->sortingOrder, 100);
    const Transform* label = warning->transform().find("Band/Text");
    ASSERT_NE(label, nullptr);
    const Text* text = label->gameObject().getComponent<Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "Progress is NOT being saved this session: cannot use /saves");
    EXPECT_TRUE(label->gameObject().activeInHierarchy());
}

}  // namespace
}  // namespace skid::app
