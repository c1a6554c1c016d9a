// Loading a scene by the name a button carries.
#include "content/content.h"
#include "game/menu/level_loader.h"
#include "platform/scene.h"
#include "support/world_fixture.h"

namespace skid {
namespace {

class LevelLoaderTest : public testing::WorldTest {
protected:
    LevelLoaderTest() { content::registerContent(); }
};

TEST_F(LevelLoaderTest, LoadsTheNamedScene) {
    GameObject* holder = GameObject::create("Loader");
    holder->addComponent<LevelLoader>()->LoadLevel("Garages");
    frames(2);
    EXPECT_EQ(SceneManager::activeSceneName(), "Garages");
    EXPECT_EQ(SceneManager::activeSceneIndex(), content::kGaragesScene);
}

}  // namespace
}  // namespace skid
