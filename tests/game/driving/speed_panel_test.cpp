// The needle speedometer and tachometer.
#include "driving_fixture.h"
#include "game/driving/select_car.h"
#include "game/driving/speed_panel.h"

namespace skid {
namespace {

// Turns the needles of a SpeedPanel through a car's speed and engineRPM and checks that they move
// in proportion, stop at their end angles and keep their other two Euler angles. build() wires a
// panel to a car whose controller is disabled, so the read-outs stay as the test sets them; the
// speed dial's angles vary by test, the tachometer's do not. show() writes both read-outs and runs
// one frame, in which the panel has to pick them up before expectNeedle() reads the transform.
class SpeedPanelTest : public testing::DrivingTest {
protected:
    /// A car whose read-outs the test sets (its controller does not run).
    static VehicleController* standingCar(const char* name) {
        auto* controller = GameObject::create(name)->addComponent<VehicleController>();
        controller->setEnabled(false);
        return controller;
    }
    static Transform* needle(const char* name) {
        Transform& t = GameObject::create(name)->transform();
        // The non-zero x and y let expectNeedle() notice a panel that overwrites the whole
        // rotation instead of z alone.
        t.setLocalEulerAngles({10, 20, 0});
        return &t;
    }
    void build(float minSpeedAngle, float maxSpeedAngle) {
        world().build([&] {
            car = standingCar("car");
            panel = GameObject::create("SpeedPanel")->addComponent<SpeedPanel>();
            panel->car = car;
            panel->speedNeedle = speed = needle("SpeedNeedle");
            panel->tachoNeedle = tacho = needle("TachoNeedle");
            panel->minSpeedAngle = minSpeedAngle;
            panel->maxSpeedAngle = maxSpeedAngle;
            panel->maxSpeed = 200;
            panel->minTachoAngle = 30;
            panel->maxTachoAngle = 250;
            panel->maxRPM = 8000;
        });
    }
    void show(float kmh, float rpm) {
        car->speed = kmh;
        car->engineRPM = rpm;
        frames(1);
    }
    static void expectNeedle(const Transform& t, float z) {
        const Vec3 e = t.localEulerAngles();
        EXPECT_NEAR(e.x, 10.0f, 1e-3f);
        EXPECT_NEAR(e.y, 20.0f, 1e-3f);
        EXPECT_NEAR(e.z, z, 1e-2f);
    }

    VehicleController* car = nullptr;
    SpeedPanel* panel = nullptr;
    Transform *speed = nullptr, *tacho = nullptr;
};

TEST_F(SpeedPanelTest, NeedlesFollowSpeedAndRevolutionsUpToTheirEndAngles) {
    build(20, 200);
    struct Case {
        float kmh, rpm;
        float speedAngle, tachoAngle;
    };
    // Half of the top speed is half of the sweep: 20 + 100/200 * 180 = 110, and 30 + 4000/8000 *
    // 220 = 140. The last case exceeds both maxima and must stop at 200 and 250.
    for (const Case c : {Case{0, 0, 20, 30}, Case{100, 4000, 110, 140}, Case{50, 2000, 65, 85},
                         Case{260, 9000, 200, 250}}) {
        SCOPED_TRACE(c.kmh);
        show(c.kmh, c.rpm);
        expectNeedle(*speed, c.speedAngle);
        expectNeedle(*tacho, c.tachoAngle);
    }
}

TEST_F(SpeedPanelTest, ClockwiseDialStopsAtItsEndAngle) {
    build(120, -120);
    // The sweep runs downwards here: 120 + 50/200 * (-240) = 60.
    show(50, 0);
    expectNeedle(*speed, 60);
    show(300, 0);
    expectNeedle(*speed, 240);  // -120, read back in 0-360
}

TEST_F(SpeedPanelTest, SwitchedOffNeedlesStayWhereTheyAre) {
    build(20, 200);
    show(100, 4000);
    panel->workSpeedometr = false;
    // A needle still working would move on to 200.
    show(200, 4000);
    expectNeedle(*speed, 110);
    panel->workTachometr = false;
    show(200, 8000);
    expectNeedle(*tacho, 140);
}

TEST_F(SpeedPanelTest, FollowsTheCarTheLoaderDrives) {
    build(20, 200);
    VehicleController* other = nullptr;
    SelectCar* loader = nullptr;
    Config::multiplayer = true;  // the loader then waits for its car instead of spawning one
    world().build([&] {
        other = standingCar("traffic car");
        loader = GameObject::create("MoveOn")->addComponent<SelectCar>();
        loader->spawnPoses.emplace_back(&GameObject::create("spawn")->transform());
    });
    panel->moveon = loader;
    loader->currentCar = car;
    show(100, 0);
    expectNeedle(*speed, 110);
    // The first car still shows 100, so a needle left at 110 would mean the panel had not followed
    // the loader's change of car.
    loader->currentCar = other;
    other->speed = 200;
    frames(1);
    expectNeedle(*speed, 200);
}

}  // namespace
}  // namespace skid
