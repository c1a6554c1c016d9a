// The cabin's steering wheel: taken after the wait, and shown only from the hood.
#include "content/cars/cars.h"
#include "game/garage/copy_wheel.h"
#include "platform/physics.h"
#include "platform/vehicle.h"
#include "support/world_fixture.h"

namespace skid {
namespace {

// Builds a camera, the steering wheel prefab and a car with a cabin, steps frames, then checks
// where the wheel hangs and whether it is active. buildScene fills the three pointers and sets the
// wait; the last test builds its own scene instead, with a real player car in place of the
// hand-made cabin. The view is switched by writing follow->mode directly, so frames must run
// before the result is checked.
class CopyWheelTest : public testing::WorldTest {
protected:
    void buildScene(float wait) {
        world().build([&] {
            GameObject* camera = GameObject::create("Main Camera");
            camera->setTag("MainCamera");
            follow = camera->addComponent<VehicleCamera>();
            steer = content::buildSteerPrefab();
            GameObject* car = GameObject::create("car");
            // With the car here and the cabin offset again, the cabin sits at about {5, 1, -2.2},
            // so a wheel left at the world origin would fail the distance check.
            car->transform().setPosition({5, 0, -3});
            GameObject* cabin = GameObject::create("Cabin");
            cabin->transform().setParent(&car->transform(), false);
            cabin->transform().setLocalPosition({0, 1, 0.8f});
            copy = cabin->addComponent<CopyWheel>();
            copy->wait = wait;
        });
    }

    VehicleCamera* follow = nullptr;
    GameObject* steer = nullptr;
    CopyWheel* copy = nullptr;
};

TEST_F(CopyWheelTest, TheWheelMovesUnderTheCabinOnlyOnceTheWaitRunsOut) {
    const struct {
        float wait, after;
        bool placed;
    } cases[] = {
        {0.0f, 0.0f, true},  // no wait: the first frame places it
        {0.5f, 0.3f, false},
        {0.5f, 0.6f, true},  // a wait used to lose the wheel: the component was gone by then
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "wait " << c.wait << " after " << c.after);
        // Assigning the new World directly would construct it while the old one still lives,
        // because make_unique runs before the old pointer is released.
        world_.reset();  // one world at a time
        world_ = std::make_unique<World>();
        buildScene(c.wait);
        frames(1);
        seconds(c.after);
        EXPECT_EQ(copy->set, c.placed);
        EXPECT_EQ(steer->transform().parent() == &copy->transform(), c.placed);
        if (!c.placed) continue;
        EXPECT_NEAR(Vec3::distance(steer->transform().position(), copy->transform().position()), 0.0f, 1e-4f);
        // A w of 1 is the identity rotation: the wheel has no turn of its own relative to the
        // cabin.
        EXPECT_NEAR(steer->transform().localRotation().w, 1.0f, 1e-5f);
    }
}

TEST_F(CopyWheelTest, TheWheelShowsOnlyInTheHoodViewAsTheViewsCycle) {
    buildScene(0.25f);
    follow->mode = VehicleCamera::Mode::Hood;
    seconds(0.1f);
    EXPECT_FALSE(copy->set) << "still waiting";
    // Hood comes first and last, so the wheel must also come back after it has been hidden.
    const struct {
        VehicleCamera::Mode mode;
        bool shown;
    } views[] = {
        {VehicleCamera::Mode::Hood, true},
        {VehicleCamera::Mode::ThirdPerson, false},
        {VehicleCamera::Mode::TopDown, false},
        {VehicleCamera::Mode::Hood, true},
    };
    // Together with the 0.1 s above this makes 0.4 s, past the 0.25 s wait.
    seconds(0.3f);
    for (const auto& v : views) {
        follow->mode = v.mode;
        frames(2);
        SCOPED_TRACE(static_cast<int>(v.mode));
        EXPECT_EQ(steer->activeSelf(), v.shown);
    }
}

TEST_F(CopyWheelTest, APlayerCarsCabinTakesTheScenesWheel) {
    world().build([&] {
        GameObject* camera = GameObject::create("Main Camera");
        camera->setTag("MainCamera");
        follow = camera->addComponent<VehicleCamera>();
        follow->mode = VehicleCamera::Mode::Hood;
        steer = content::buildSteerPrefab();
        content::buildPlayerCar(0);
    });
    frames(2);
    Transform* cabin = steer->transform().parent();
    ASSERT_NE(cabin, nullptr);
    EXPECT_EQ(cabin->gameObject().name(), "Cabin");
    EXPECT_TRUE(steer->activeSelf());
    EXPECT_EQ(steer->getComponent<Collider>(), nullptr) << "render only";
}

}  // namespace
}  // namespace skid
