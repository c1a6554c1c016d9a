// Scene loading by index and name, survivors, async progress and resources.
#include "support/world_fixture.h"

namespace skid {
namespace {

class ScenesTest : public testing::WorldTest {
protected:
    // Garages is registered second but under index 4, so a lookup that confused build index with
    // registration order would report 1 and fail. Each builder leaves one object whose name shows
    // which scene has been built.
    ScenesTest() {
        world().registerScene(0, "Boot", [] { GameObject::create("boot-thing"); });
        world().registerScene(4, "Garages", [] { GameObject::create("garage-thing"); });
    }
};

TEST_F(ScenesTest, LoadReplacesTheSceneAtEndOfFrameAndKeepsSurvivors) {
    world().loadSceneNow(0);
    GameObject* keeper = GameObject::create("keeper");
    keeper->dontDestroyOnLoad();
    // The child is never marked itself and is parented after the keeper was marked, so its
    // survival has to come from its parent.
    GameObject* child = GameObject::create("keeper-child");
    child->transform().setParent(&keeper->transform());

    SceneManager::loadScene("Garages");
    EXPECT_EQ(SceneManager::activeSceneIndex(), 0) << "deferred to the end of the frame";
    frames(1);
    EXPECT_EQ(SceneManager::activeSceneIndex(), 4);
    EXPECT_EQ(SceneManager::activeSceneName(), "Garages");
    EXPECT_EQ(GameObject::find("boot-thing"), nullptr);
    EXPECT_NE(GameObject::find("garage-thing"), nullptr);
    EXPECT_NE(GameObject::find("keeper"), nullptr);
    EXPECT_NE(GameObject::find("keeper-child"), nullptr);
    EXPECT_TRUE(child->survivesSceneLoad());
    EXPECT_TRUE(logged("scene loaded: 4 Garages"));
}

TEST_F(ScenesTest, UnknownScenesAreLoggedAndIgnored) {
    world().loadSceneNow(0);
    // Both bad requests are made before the frame runs, because a load takes effect at the end of
    // a frame and an accepted one would show up only then.
    SceneManager::loadScene(9);
    SceneManager::loadScene("Nowhere");
    frames(1);
    EXPECT_EQ(SceneManager::activeSceneIndex(), 0);
    EXPECT_TRUE(logged("cannot load scene 9"));
    EXPECT_TRUE(logged("cannot load scene \"Nowhere\""));
    EXPECT_EQ(SceneManager::buildIndexOf("Garages"), 4);
}

TEST_F(ScenesTest, AsyncLoadWaitsForActivation) {
    world().loadSceneNow(0);
    auto op = SceneManager::loadSceneAsync("Garages");
    // This has to be cleared before the first frame, or the load could activate while the test
    // still expects it to wait. Progress then stays at 0.9 and the old scene stays active until
    // the flag is set again.
    op->allowSceneActivation = false;
    frames(3);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::activeSceneIndex(), 0);
    op->allowSceneActivation = true;
    frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(SceneManager::activeSceneIndex(), 4);
}

TEST_F(ScenesTest, TemplatesBuildFreshTreesAtAPose) {
    struct Part : Behaviour {
        Vec3 positionInAwake;
        // The template adds Part before it returns the root, yet awake must already see the pose
        // given to instantiate. Reading (1, 2, 3) here shows that awake is held back until the
        // root has been placed.
        void awake() override { positionInAwake = transform().position(); }
    };
    Resources::registerTemplate("car0", [] {
        GameObject* root = GameObject::create("car0");
        GameObject* body = GameObject::create("body");
        body->transform().setParent(&root->transform());
        root->addComponent<Part>();
        return root;
    });
    GameObject* a = Resources::instantiate("car0", {1, 2, 3}, Quat::identity());
    GameObject* b = Resources::instantiate("car0");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->getComponent<Part>()->positionInAwake, Vec3(1, 2, 3));
    EXPECT_NE(b->transform().find("body"), nullptr);
    EXPECT_EQ(Resources::instantiate("car99"), nullptr);
    EXPECT_TRUE(logged("no resource named \"car99\""));
}

TEST_F(ScenesTest, AssetsAreLoadedByNameAndType) {
    // An asset is looked up by name and type together, so asking for "ost1" as an int gives null
    // rather than a Clip's memory read as an int.
    struct Clip { int n; };
    Resources::registerAsset("ost1", std::make_shared<Clip>(Clip{1}));
    EXPECT_EQ(Resources::load<Clip>("ost1")->n, 1);
    EXPECT_EQ(Resources::load<int>("ost1"), nullptr) << "same name, other type";
    EXPECT_EQ(Resources::load<Clip>("ost4"), nullptr);
}

}  // namespace
}  // namespace skid
