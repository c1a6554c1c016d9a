// Camera helpers of the maps.
#include "game/driving/map_cameras.h"
#include "game/state/state_fixture.h"

namespace skid {
namespace {

// Exercises the map's camera helpers one at a time, with objects wired by hand and results mostly
// read after a frame. RealSky is the exception: its cameras are assigned inside world().build(),
// and its setup is checked before any further frame. A helper that lacks the camera it needs is
// expected to log a message.
class MapCamerasTest : public testing::StateTest {};

TEST_F(MapCamerasTest, RenderDistancesFollowLayersAndTheQualityProfile) {
    for (bool low : {false, true}) {
        Config::lowTier = low;
        GameObject* go = GameObject::create("cam");
        auto* cam = go->addComponent<Camera>();
        auto* limit = go->addComponent<LimitRenderDistance>();
        limit->RenderLimitData = {{"Water", 0}, {"UI", 0}};
        // The distances pair with the names above by position: Water gets 80 and UI gets 40. A
        // layer that is not listed keeps 0.
        limit->renderDist = {80.0f, 40.0f};
        frames(1);
        EXPECT_FLOAT_EQ(cam->farClip, low ? 150.0f : 1500.0f);
        EXPECT_FLOAT_EQ(cam->layerCullDistances[layers::kWater], 80.0f);
        EXPECT_FLOAT_EQ(cam->layerCullDistances[layers::kUi], 40.0f);
        EXPECT_FLOAT_EQ(cam->layerCullDistances[layers::kDefault], 0.0f);
    }
    GameObject::create("no camera")->addComponent<LimitRenderDistance>();
    frames(1);
    EXPECT_TRUE(logged("LimitRenderDistance was not attached to a camera!"));
}

TEST_F(MapCamerasTest, SkyCameraDrawsBehindAndTurnsWithTheLastEnabledCamera) {
    auto* a = GameObject::create("a")->addComponent<Camera>();
    auto* b = GameObject::create("b")->addComponent<Camera>();
    a->fieldOfView = 50;
    b->fieldOfView = 70;
    b->transform().setRotation(Quat::euler(0, 90, 0));
    RealSky* sky = nullptr;
    world().build([&] {
        sky = GameObject::create("sky")->addComponent<RealSky>();
        sky->cameras = {a, b};
    });
    ASSERT_TRUE(sky->skyCam);
    EXPECT_EQ(sky->skyCam->depth, -10.0f);
    // The mask selects layer 8 alone, the layer the sky object is moved to, so the sky camera
    // draws nothing from other layers.
    EXPECT_EQ(sky->skyCam->cullingMask, 1u << 8);
    EXPECT_EQ(sky->gameObject().layer(), 8);
    // A camera that also cleared colour would wipe out the sky already drawn behind it.
    EXPECT_EQ(a->clearFlags, CameraClear::DepthOnly);
    frames(1);
    // With both cameras enabled the later one in the list wins, giving 70 from b; once b is
    // disabled the sky falls back to 50 from a.
    EXPECT_EQ(sky->skyCam->fieldOfView, 70.0f);
    b->setEnabled(false);
    frames(1);
    EXPECT_EQ(sky->skyCam->fieldOfView, 50.0f);

    world().build([&] { GameObject::create("lonely")->addComponent<RealSky>(); });
    EXPECT_TRUE(logged("No cameras are attached to RealSky!"));
}

TEST_F(MapCamerasTest, BlobShadowShowsOnlyAboveTheLimit) {
    GameObject* player = GameObject::create("Player");
    auto* blob = GameObject::create("blob")->addComponent<MeshRenderer>();
    auto* shadow = GameObject::create("shadow")->addComponent<shadowPlayer>();
    shadow->player = player;
    shadow->rend = blob;
    shadow->maxY = 10;
    player->transform().setPosition({3, 12, 4});
    frames(1);
    EXPECT_TRUE(blob->enabled());
    // The blob takes x and z from the player but not the height: y is -8.1 while the player is at
    // 12.
    EXPECT_EQ(blob->transform().position(), Vec3(3, -8.1f, 4));
    // A height equal to maxY already hides the blob, so the comparison is strict.
    player->transform().setPosition({3, 10, 4});
    frames(1);
    EXPECT_FALSE(blob->enabled());
}

TEST_F(MapCamerasTest, EndlessMapWrapsOnlyBeyondTheRangeAndKeepsTheView) {
    GameObject* car = GameObject::create("car");
    GameObject* cam = GameObject::create("cam");
    auto* endless = GameObject::create("endless")->addComponent<EndlessMap>();
    endless->vehicle = car;
    endless->cameraObject = cam;
    endless->MaxRange = 100;

    car->transform().setPosition({100, 2, 50});
    cam->transform().setPosition({95, 5, 50});
    frames(1);
    EXPECT_FALSE(endless->wrapped()) << "exactly at the range stays";
    EXPECT_EQ(car->transform().position(), Vec3(100, 2, 50));

    car->transform().setPosition({101, 2, 50});
    cam->transform().setPosition({96, 5, 50});
    frames(1);
    EXPECT_TRUE(endless->wrapped());
    // Only x was beyond the range, yet x and z both change sign while y stays: (101, 2, 50)
    // becomes (-101, 2, -50).
    EXPECT_EQ(car->transform().position(), Vec3(-101, 2, -50));
    // The camera stood at (-5, 3, 0) from the car before the wrap and must stand there after it,
    // or the view would jump.
    const Vec3 offset = cam->transform().position() - car->transform().position();
    EXPECT_NEAR(offset.x, -5, 1e-3f);
    EXPECT_NEAR(offset.y, 3, 1e-3f);
    frames(2);
    EXPECT_EQ(GameObject::find("POS"), nullptr) << "the marker does not pile up";
}

TEST_F(MapCamerasTest, BillboardFacesTheMainCamera) {
    GameObject* camObject = GameObject::create("Main Camera");
    camObject->setTag("MainCamera");
    camObject->addComponent<Camera>();
    camObject->transform().setPosition({0, 0, 10});
    auto* sign = GameObject::create("sign")->addComponent<LookAtCamera>();
    frames(1);
    // The camera is 10 units along +z from the sign, so a sign that faces it has a forward z of 1.
    EXPECT_NEAR(sign->transform().forward().z, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace skid
