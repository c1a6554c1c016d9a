// The cheap modes a rival's wheels and body can run in: each saves its work and the car still
// drives.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "packages/vehicle/vehicle_fixture.h"
#include "packages/vehicle/wheel_physics.h"
#include "platform/render.h"

namespace skid {
namespace {

using testing::VehicleTest;

class CheapWheelTest : public VehicleTest {};

// A catalogue car (with tyre smoke) in a hand-brake slide, with and without the switch.
TEST_F(CheapWheelTest, NoSmokeAndNoSlipSpareTheSkidEffects) {
    struct Case {
        const char* name;
        // Runs on each wheel after the half second of settling and before the run-up, so the
        // switch is in force for the whole slide.
        std::function<void(VehicleWheel&)> set;
        bool smokes, marks;
    };
    // The two switches reach differently far: noSmoke takes away the smoke alone, while noSlip
    // also keeps the drift flag down, and with it the marks and the skid sound.
    const Case cases[] = {
        {"default", [](VehicleWheel&) {}, true, true},
        {"noSmoke", [](VehicleWheel& w) { w.noSmoke = true; }, false, true},
        {"noSlip", [](VehicleWheel& w) { w.noSlip = true; }, false, false},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty world, so marks laid in one case cannot count in the
        // next.
        newWorld();
        SkidMarkManager* marks = addSkidMarks();
        VehicleController* car = addCatalogueCar(1);
        seconds(0.5f);
        for (const auto& w : car->wheels()) c.set(*w);
        ASSERT_TRUE(reachSpeed(*car, 70.0f)) << c.name;
        pedals(*car, 0.0f, 0.0f, 1.0f, 1.0f);
        bool smoked = false, flagged = false;
        float skidVolume = 0.0f;
        runFor(1.5f, [&] {
            for (const auto& w : car->wheels()) {
                // A failed ASSERT returns from this lambda only, which still keeps the lines below
                // from using a wheel without smoke.
                ASSERT_TRUE(w->smoke) << c.name;
                // Live particles count as well as the emitter, so a puff that began and ended
                // between two looks is still seen.
                smoked |= w->smoke->emitting || !w->smoke->particles().empty();
                flagged |= w->drift;
                if (c.smokes) {
                    // Checked only where smoke is expected: with noSmoke the wheel drifts while
                    // its emitter stays off.
                    EXPECT_EQ(w->smoke->emitting, w->drift) << c.name << ": smoke goes with the slide";
                }
            }
            // Keeps the peak of the slide, since the volume may have fallen again by the time it
            // is checked.
            skidVolume = std::max(skidVolume, car->skidSound()->volume);
        });
        car->canControl = false;
        // Long enough for the car to come to rest. Only the emitters are checked afterwards, not
        // the particles, which may outlive the emission.
        seconds(4.0f);
        for (const auto& w : car->wheels()) EXPECT_FALSE(w->smoke->emitting) << c.name << ": a standing car smokes";
        EXPECT_EQ(smoked, c.smokes) << c.name;
        EXPECT_EQ(flagged, c.marks) << c.name;
        EXPECT_EQ(!marks->marks().empty(), c.marks) << c.name;
        EXPECT_EQ(skidVolume > 0.0f, c.marks) << c.name << ": the skid sound goes with the marks";
    }
}

TEST_F(CheapWheelTest, NoRaysMeetsTheLastContactOnEveryOtherStep) {
    VehicleController* car = addTestCar();
    seconds(1.0f);
    VehicleWheel& w = *car->wheels()[0];
    // The ray is built from the settled pose and the world is not stepped again, so a reused hit
    // must come out at the height of the stored contact.
    const RayQuery ray = WheelPhysics::ray(w, *car->body(), car->transform().up());
    ASSERT_TRUE(w.isGrounded());
    const Vec3 contact = w.contactPoint();
    RaycastHit hit;
    EXPECT_FALSE(WheelPhysics::reuseContact(w, ray, hit)) << "off, every step casts";
    w.noRays = true;
    int reused = 0;
    for (int step = 0; step < 4; ++step) {
        const bool now = WheelPhysics::reuseContact(w, ray, hit);
        reused += now ? 1 : 0;
        // Looks only after each pair of calls, so it does not matter which of the two reuses.
        // After step 1 the count must be (1 + 1) / 2 = 1, after step 3 it must be 2.
        if (step % 2 == 1) {
            EXPECT_EQ(reused, (step + 1) / 2) << "reuse alternates with casts";
        }
        if (now) {
            EXPECT_NEAR(hit.point.y, contact.y, 1e-3f);
            EXPECT_EQ(hit.collider, w.groundCollider());
        }
    }
    WheelPhysics::clear(w);
    EXPECT_FALSE(WheelPhysics::reuseContact(w, ray, hit)) << "a wheel that lost its contact casts";
}

TEST_F(CheapWheelTest, NoRaysCarDrivesStraightOnTheGroundLikeTheOthers) {
    // The cars stand 20 m apart on the same ground and get the same pedals, so any difference
    // between them comes from noRays.
    VehicleController* normal = addTestCar({.position = {-10.0f, 0.0f, 0.0f}});
    VehicleController* cheap = addTestCar({.position = {10.0f, 0.0f, 0.0f}});
    for (const auto& w : cheap->wheels()) w->noRays = true;
    seconds(1.0f);
    pedals(*normal, 1.0f);
    pedals(*cheap, 1.0f);
    float lowest = 1e9f, highest = -1e9f;
    int airborne = 0;
    runFor(10.0f, [&] {
        // Negative when the cheap car rides lower than the normal one. Both extremes are kept over
        // the whole run, so a short dip or hop fails as surely as a lasting one.
        const float drop = cheap->transform().position().y - normal->transform().position().y;
        lowest = std::min(lowest, drop);
        highest = std::max(highest, drop);
        // Adds up every wheel at every look, so a single lost contact in ten seconds makes the sum
        // nonzero.
        for (const auto& w : cheap->wheels()) airborne += w->isGrounded() ? 0 : 1;
    });
    EXPECT_GT(lowest, -0.02f) << "sank into the ground";
    EXPECT_LT(highest, 0.02f) << "floated";
    EXPECT_EQ(airborne, 0);
    EXPECT_NEAR(cheap->speed, normal->speed, normal->speed * 0.02f);
    EXPECT_NEAR(cheap->transform().position().x, 10.0f, 0.5f) << "left its straight line";
}

TEST_F(CheapWheelTest, WithoutDamageACrashLeavesTheCarNew) {
    VehicleController* car = addTestCar();
    car->useDamage = false;
    frames(2);
    Collision c;
    // The hit is handed straight to the controller: 20 m/s head-on with a contact point, so only
    // useDamage can keep the damage at zero.
    c.relativeVelocity = {0.0f, 0.0f, -20.0f};
    c.impulse = {0.0f, 0.0f, 30000.0f};
    c.contacts.push_back({car->transform().position(), Vec3::forward(), 0.0f});
    // Counted beforehand because only the increase by one belongs to this hit.
    const int oneShots = car->crashSound()->activeOneShots();
    car->onCollisionEnter(c);
    EXPECT_EQ(car->damage, 0.0f);
    EXPECT_EQ(car->crashSound()->activeOneShots(), oneShots + 1) << "it still sounds like a crash";
}

}  // namespace
}  // namespace skid
