// A player's way from the garage to the map: buy a car with gems, fit disc design 3 and a
// colour, upgrade its engine, drive off to a free ride; the car in the map wears that disc and
// colour and gathers speed faster than the same car not upgraded.
#include "content/cars/part_designs.h"
#include "content/content.h"
#include "game/driving/select_car.h"
#include "game/garage/check_car.h"
#include "game/garage/select_disc.h"
#include "game/garage/upgrade_cars.h"
#include "game/state/config.h"
#include "game/state/keys.h"
#include "platform/color_picker.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/vehicle.h"
#include "support/world_fixture.h"
#include "support/menu_steps.h"

namespace skid {
namespace {

class GarageScenarioTest : public testing::WorldTest {
protected:
    GarageScenarioTest() {
        content::registerContent();
        keys::finishTutorial().set();  // straight into the game, past the first-visit tutorial
    }
    void tap(Key key) {
        world().input().tapKey(key);
        frames(2);
    }
    /// Speed gained at full gas in the second and a half after the launch push, on the straight
    /// before the first ramp; km/h.
    float speedGained() {
        GameObject* loader = GameObject::find("MoveOn");
        auto& car = *loader->getComponent<SelectCar>()->car->getComponent<VehicleController>();
        frames(30);
        const float before = car.speed;
        for (int i = 0; i < 90; ++i) {
            car.gasInput = 1.0f;
            frames(1);
        }
        return car.speed - before;
    }
};

TEST_F(GarageScenarioTest, ABoughtCarKeepsItsDiscColourAndEngineInTheFreeRide) {
    constexpr int kCar = 1;  // "Car2"
    keys::gems().set(35);
    keys::coins().set(40000);
    testing::loadGarageHall(world());
    auto* check = GameObject::find("CarDetector")->getComponent<checkCar>();

    // Walk up to the car and buy it with gems.
    Transform& stand = GameObject::find("Car2")->transform();
    const Vec3 front = stand.position() + stand.forward() * 3.2f;
    GameObject::find("Player")->transform().setPosition({front.x, 0.0f, front.z});
    frames(3);
    ASSERT_EQ(Config::car, kCar);
    tap(Key::G);
    ASSERT_TRUE(check->owned(kCar));
    EXPECT_EQ(keys::gems().get(), 35 - check->gemsPrice[kCar]);

    // Disc design 3 (sold for gems) and a colour from the ring.
    tap(Key::K);
    tap(Key::Left);
    for (int i = 0; i < 3; ++i) tap(Key::Right);
    tap(Key::Return);
    ASSERT_TRUE(keys::discOpen(3).isSet());
    auto* picker = GameObject::find("Ring")->getComponent<ColorPicker>();
    const Rect ring = picker->ring->getComponent<RectTransform>()->screenRect();
    drag({ring.center().x, ring.y + ring.height * 0.04f}, {0, 0}, 1);  // the bottom of the ring
    const Color picked = picker->color();
    tap(Key::Escape);
    tap(Key::Escape);
    EXPECT_EQ(keys::playerCarDiscs(kCar).get(), 3);

    // The engine to the top level, a level a press.
    tap(Key::U);
    auto* upgrades = GameObject::find("UpgradeWindow")->getComponent<UpgradeCars>();
    for (int level = 1; level < UpgradeCars::kTopLevel; ++level) tap(Key::Return);
    EXPECT_EQ(keys::stats(0, kCar).get(), UpgradeCars::kTopLevel);
    EXPECT_FALSE(upgrades->upgradeButtons[0]->activeSelf());
    tap(Key::Escape);

    // Drive it off.
    tap(Key::Return);
    ASSERT_EQ(SceneManager::activeSceneIndex(), content::kFreeRideScene);
    ASSERT_EQ(Config::car, kCar);
    auto* loader = GameObject::find("MoveOn")->getComponent<SelectCar>();
    ASSERT_TRUE(loader->car);
    GameObject* car = &loader->car->gameObject();
    for (VehicleWheel* wheel : car->getComponentsInChildren<VehicleWheel>()) {
        ASSERT_TRUE(wheel->wheelModel);
        GameObject& disc = wheel->wheelModel->transform().child(0)->gameObject();
        EXPECT_EQ(disc.getComponent<MeshFilter>()->mesh, content::discDesignMesh(3));
        const Color c = disc.getComponent<MeshRenderer>()->material()->color();
        EXPECT_NEAR(c.r, picked.r, 1e-4f);
        EXPECT_NEAR(c.g, picked.g, 1e-4f);
        EXPECT_NEAR(c.b, picked.b, 1e-4f);
    }
    const float tuned = speedGained();

    // The same car, not upgraded.
    keys::stats(0, kCar).set(1);
    world().loadSceneNow(content::kFreeRideScene);
    const float stock = speedGained();
    EXPECT_GT(tuned, stock * 1.15f) << "km/h gained: tuned " << tuned << ", stock " << stock;
}

}  // namespace
}  // namespace skid
