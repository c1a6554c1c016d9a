// The boot chain: boot -> loading screen -> "Garages", with the real scene builders.
#include "content/content.h"
#include "game/state/scene_chain.h"
#include "game/state/state_fixture.h"
#include "platform/audio.h"

namespace skid {
namespace {

class SceneChainTest : public testing::StateTest {
protected:
    // Runs before each test body, so the content's scenes are registered by the time a test loads
    // one by its index.
    SceneChainTest() { content::registerContent(); }
};

TEST_F(SceneChainTest, BootReachesGaragesThroughTheLoadingScreen) {
    world().loadSceneNow(content::kBootScene);
    GameObject* state = GameObject::find("GameState");
    ASSERT_NE(state, nullptr);
    EXPECT_TRUE(state->survivesSceneLoad());

    frames(1);
    EXPECT_EQ(SceneManager::activeSceneIndex(), content::kLoadingScene);
    auto* loader = GameObject::find("LoadingScreen")->getComponent<SceneLoader>();
    ASSERT_NE(loader, nullptr);

    float last = 0;
    bool sawPartial = false;
    // Bounded at 600 frames, so a stalled load fails the checks below instead of hanging. The loop
    // also ends once the screen object is gone, before the loader that sits on it is read again.
    for (int i = 0; i < 600 && SceneManager::activeSceneIndex() != content::kGaragesScene; ++i) {
        frames(1);
        if (!GameObject::find("LoadingScreen")) break;
        const float shown = loader->displayedProgress();
        EXPECT_GE(shown, last) << "the bar never goes back";
        // One reading strictly between 0.2 and 0.8 is enough; a bar that went straight from 0 to 1
        // would leave this false.
        sawPartial |= shown > 0.2f && shown < 0.8f;
        last = shown;
    }
    EXPECT_TRUE(sawPartial) << "the bar fills over time, not in one jump";
    EXPECT_EQ(SceneManager::activeSceneName(), "Garages");
    frames(1);
    EXPECT_EQ(GameObject::find("LoadingScreen"), nullptr) << "the screen goes once the menu is up";
    EXPECT_NE(GameObject::find("GameState"), nullptr);
    EXPECT_NE(GameObject::find("LevelLine"), nullptr);
    EXPECT_NE(GameObject::find("sfxPlay"), nullptr);
    frames(1);
    auto* music = GameObject::find("MenuMusic")->getComponent<AudioSource>();
    ASSERT_NE(music->clip, nullptr);
    EXPECT_EQ(music->clip->name, "ost1") << "the menu music starts with the first track";
    EXPECT_TRUE(music->isPlaying());
    for (const char* line : {"scene loaded: 0 Boot", "scene loaded: 1 Loading", "scene loaded: 4 Garages"})
        EXPECT_TRUE(logged(line)) << line;
}

TEST_F(SceneChainTest, LoadingIsNotHeldByAPausedGame) {
    world().loadSceneNow(content::kLoadingScene);
    // With the scale at zero, scaled time stands still, so the loading screen can reach the
    // garages only if its progress does not depend on scaled time.
    Time::setTimeScale(0.0f);
    seconds(3.0f);
    EXPECT_EQ(SceneManager::activeSceneIndex(), content::kGaragesScene);
}

TEST_F(SceneChainTest, PersistentBootObjectLoadsOnlyOnce) {
    dontDestroy* boot = nullptr;
    world().build([&] {
        boot = GameObject::create("boot")->addComponent<dontDestroy>();
        // Set inside the build, before the first frame, so the object already counts as started.
        // No scene is loaded by hand here, so the index stays at -1 unless the object loads one.
        boot->load = true;  // as after the first start
    });
    frames(1);
    EXPECT_EQ(SceneManager::activeSceneIndex(), -1);
}

TEST_F(SceneChainTest, LoaderRefusesUnknownScenesAndMissingScreens) {
    auto* loader = GameObject::create("screen")->addComponent<SceneLoader>();
    loader->loadLevel("Nowhere");
    EXPECT_FALSE(loader->loading());
    EXPECT_TRUE(logged("no scene named \"Nowhere\""));
    // Left without a loading screen on purpose; the complaint is expected within one frame and
    // names the object.
    GameObject::create("init")->addComponent<loadinInit>();
    frames(1);
    EXPECT_TRUE(logged("loadinInit on init has no loading screen"));
}

}  // namespace
}  // namespace skid
