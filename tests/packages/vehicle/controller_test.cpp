// The controller on the flat test ground: contact, suspension, reset, collisions, sounds,
// skid marks and replay.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "packages/vehicle/vehicle_fixture.h"
#include "support/pose_hash.h"

namespace skid {
namespace {

using testing::TestCar;
using testing::VehicleTest;

class ControllerTest : public VehicleTest {};

// The flag reads the other way round from its name: it is true while no wheel touches the ground
// and turns false on landing.
TEST_F(ControllerTest, GroundedAllIsTrueOnlyInTheAir) {
    VehicleController* car = addTestCar({.position = {0.0f, 4.0f, 0.0f}});
    // Three frames are too few to fall from 4 m, so the car is still in the air here.
    frames(3);
    EXPECT_TRUE(car->groundedAll);
    for (const auto& w : car->wheels()) EXPECT_FALSE(w->isGrounded());
    // A negative result means that three seconds went by without a touch.
    ASSERT_GE(runUntil([&] { return !car->groundedAll; }, 3.0f), 0.0f);
    seconds(2.0f);
    EXPECT_FALSE(car->groundedAll);
    for (const auto& w : car->wheels()) {
        EXPECT_TRUE(w->isGrounded());
        EXPECT_EQ(w->groundCollider()->gameObject().name(), "Test Ground");
    }
}

TEST_F(ControllerTest, SuspensionSettlesAtRest) {
    VehicleController* car = addTestCar({.position = {0.0f, 0.3f, 0.0f}});
    seconds(3.0f);
    const float y = car->transform().position().y;
    // One compression per wheel after settling, to show a second later that no single wheel creeps
    // while the body seems still.
    std::vector<float> before;
    for (const auto& w : car->wheels()) before.push_back(w->compressionMeters());
    seconds(1.0f);
    EXPECT_NEAR(car->transform().position().y, y, 0.003f);
    EXPECT_LT(car->body()->velocity().magnitude(), 0.05f);
    // A quarter of the weight over the spring rate: 1200 kg * 9.81 / 4 is 2943 N per wheel, which
    // at a rate of 30000 N/m, say, would be about 0.1 m. Equal shares are an assumption, hence the
    // wide band of 20 percent below.
    const float expected = 1200.0f * 9.81f / 4.0f / car->wheels()[0]->springNewtonsPerMeter;
    for (int i = 0; i < 4; ++i) {
        const VehicleWheel& w = *car->wheels()[i];
        EXPECT_NEAR(w.compressionMeters(), before[i], 0.002f) << i;
        EXPECT_NEAR(w.compressionMeters(), expected, expected * 0.2f) << i;
    }
    EXPECT_LT(rollDegrees(*car), 0.5f);
}

// The order is front left, front right, rear left, rear right, and number matches the index. Code
// that picks wheels by index depends on this.
TEST_F(ControllerTest, WheelsAreOrderedAndNumbered) {
    VehicleController* car = addTestCar();
    frames(1);
    const char* names[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(car->wheels()[i]->gameObject().name(), names[i]);
        EXPECT_EQ(car->wheels()[i]->number, i);
    }
}

// The first car has a body but no wheels, the second not even a body. Both get gas and half a
// second of running, which must end in a log line that names the object and not in a crash.
TEST_F(ControllerTest, MissingPartsAreLoggedAndTheCarStaysInert) {
    VehicleController* noWheels = nullptr;
    VehicleController* noBody = nullptr;
    world().build([&] {
        GameObject* root = GameObject::create("Broken Car");
        root->addComponent<Rigidbody>()->setMass(1000.0f);
        root->addComponent<BoxCollider>();
        noWheels = root->addComponent<VehicleController>();
        noBody = GameObject::create("Ghost Car")->addComponent<VehicleController>();
    });
    pedals(*noWheels, 1.0f);
    pedals(*noBody, 1.0f);
    seconds(0.5f);
    EXPECT_TRUE(logged("'Broken Car': no 'Wheel Colliders' child"));
    EXPECT_TRUE(logged("'Ghost Car': no Rigidbody"));
    EXPECT_EQ(noWheels->engineRPM, 0.0f);
}

TEST_F(ControllerTest, ALostWheelStopsTheDrivingWithoutACrash) {
    VehicleController* car = addTestCar();
    pedals(*car, 1.0f, 0.0f, 0.5f);
    seconds(2.0f);
    const float driving = car->getComponent<Rigidbody>()->velocity().magnitude();
    // Without real speed beforehand, the check for losing half of it would prove nothing.
    ASSERT_GT(driving, 5.0f);
    // Takes the rear left wheel away in mid-drive, while the controller still has it in its list.
    GameObject::destroy(&car->wheels()[2]->gameObject());
    seconds(3.0f);
    EXPECT_TRUE(logged("a wheel was destroyed"));
    EXPECT_LT(car->getComponent<Rigidbody>()->velocity().magnitude(), driving * 0.5f)
        << "with the gas still down, nothing drives the car on";
}

TEST_F(ControllerTest, SteeringLockShrinksWithSpeed) {
    VehicleController* car = addTestCar();
    seconds(1.0f);
    pedals(*car, 0.0f, 0.0f, 1.0f);
    seconds(0.5f);
    const float atRest = car->steerAngleDegrees();
    // At rest the full steering input gives the whole lock.
    EXPECT_NEAR(atRest, car->maxSteerAngleDegrees, 0.5f);
    pedals(*car, 1.0f);
    ASSERT_TRUE(reachSpeed(*car, 150.0f));
    // Calling pedals for the run-up without a steering value had straightened the wheels. Setting
    // the field directly turns them again and leaves the gas down.
    car->steerInput = 1.0f;
    seconds(0.3f);
    EXPECT_LT(car->steerAngleDegrees(), atRest * 0.5f);
    // The lock shrinks towards the high-speed angle but not through it; the factor 0.9 leaves room
    // for steering that has not quite arrived after 0.3 s.
    EXPECT_GT(car->steerAngleDegrees(), car->highSpeedSteerAngleDegrees * 0.9f);
}

// --- automatic reset ---

struct ResetCase {
    // The first three flags after the name set up the case, and rightsItself is the outcome
    // expected from them.
    const char* name;
    bool autoReset;
    bool hookTakesOver;
    bool kinematic;
    bool rightsItself;
};

// Counts the calls the controller makes and lets a test steer its answers. The tests install a
// local object by pointer, so it has to be declared before the car whose start it is to count.
class CountingHooks : public VehicleHooks {
public:
    // Returned from onAutoReset: true tells the controller to leave the car as it lies, because
    // the hook deals with it.
    bool takeOverReset = false;
    int resets = 0, collisions = 0, hardCollisions = 0, created = 0, started = 0, wheelStarts = 0;
    // Number of crash sounds playing at the moment of the hard-hit call, which shows whether the
    // sound came before the hook. It stays -1 until there has been a hard hit.
    int crashSoundsAtHardHit = -1;
    float volume = 1.0f;
    void onControllerCreated(VehicleController&) override { ++created; }
    void onControllerStart(VehicleController&) override { ++started; }
    void onWheelStart(VehicleWheel&) override { ++wheelStarts; }
    bool onAutoReset(VehicleController&) override {
        ++resets;
        return takeOverReset;
    }
    void onCollision(VehicleController&, const Collision&) override { ++collisions; }
    void onHardCollision(VehicleController& car, const Collision&) override {
        ++hardCollisions;
        crashSoundsAtHardHit = car.crashSound()->activeOneShots();
    }
    float effectVolume() override { return volume; }
};

class AutoResetTest : public VehicleTest, public ::testing::WithParamInterface<ResetCase> {
protected:
    // Runs after the VehicleTest base is constructed and before the test body adds a car, so the
    // car finds the setting of its case from the start.
    AutoResetTest() { VehicleSettings::instance().autoReset = GetParam().autoReset; }
};

TEST_P(AutoResetTest, RightsACarOnItsRoofAfterThreeSeconds) {
    const ResetCase& c = GetParam();
    CountingHooks hooks;
    hooks.takeOverReset = c.hookTakesOver;
    setVehicleHooks(&hooks);
    // Upside down just above the ground and turned by 30 degrees, so that a reset which drops the
    // heading would be noticed.
    VehicleController* car = addTestCar({.position = {0.0f, 1.6f, 0.0f}, .eulerDegrees = {0.0f, 30.0f, 180.0f},
                                         .kinematic = c.kinematic});
    // Watch the reset rule from outside: slow and lying over since `since`.
    double since = 0.0;
    double resetAt = -1.0;
    float yBefore = 0.0f, yAfter = 0.0f;
    runFor(8.0f, [&] {
        const float roll = car->transform().eulerAngles().z;
        // Roll runs from 0 to 360 here, so lying over is the middle of the range: 180 counts,
        // while 350 is only a slight lean.
        const bool over = car->speed < 5.0f && roll > 60.0f && roll < 300.0f;
        // This test must come before since is moved on below; the other way round, the time passed
        // would be zero and no reset would be seen. The half second keeps a brief tumble from
        // counting as a reset.
        if (resetAt < 0.0 && !over && world().clock().time - since > 0.5) {
            resetAt = world().clock().time;
            yAfter = car->transform().position().y;
        }
        // Stops changing once a reset is recorded, so it holds the last height before the car was
        // lifted.
        if (resetAt < 0.0) yBefore = car->transform().position().y;
        if (!over && resetAt < 0.0) since = world().clock().time;
    });
    if (c.rightsItself) {
        ASSERT_GT(resetAt, 0.0) << "never reset";
        EXPECT_NEAR(resetAt - since, 3.0, 0.05);
        // The reset lifts the car by 1.1 m, which is why it is in the air again just after.
        EXPECT_NEAR(yAfter - yBefore, 1.1f, 0.05f);
        EXPECT_FALSE(car->groundedAll);
        EXPECT_LT(rollDegrees(*car), 2.0f);
        EXPECT_NEAR(car->transform().eulerAngles().y, 30.0f, 2.0f) << "the heading is kept";
    } else {
        EXPECT_LT(resetAt, 0.0) << "reset although it should not";
        EXPECT_GT(rollDegrees(*car), 150.0f);
    }
    // Each call clears the timer, so a hook that takes over is asked again 3 s later.
    EXPECT_EQ(hooks.resets, c.hookTakesOver ? 2 : (c.rightsItself ? 1 : 0));
}

// Shows each reason for no reset by itself. A kinematic body is passed over before the hook is
// asked, so its count is 0 as with the setting off.
INSTANTIATE_TEST_SUITE_P(Cases, AutoResetTest,
                         ::testing::Values(ResetCase{"on", true, false, false, true},
                                           ResetCase{"hook", true, true, false, false},
                                           ResetCase{"off", false, false, false, false},
                                           ResetCase{"kinematic", true, false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- collisions, damage, sounds ---

TEST_F(ControllerTest, CollisionHookFiresOnlyAtOrAboveTheThreshold) {
    CountingHooks hooks;
    setVehicleHooks(&hooks);
    VehicleController* car = addTestCar();
    frames(2);
    // The hooks were installed before the car was made, so its creation and start are counted too,
    // along with one start for each of the four wheels.
    EXPECT_EQ(hooks.created, 1);
    EXPECT_EQ(hooks.started, 1);
    EXPECT_EQ(hooks.wheelStarts, 4);
    car->minimumCollisionForce = 5.0f;
    struct Hit {
        float speed;
        bool contact;
        bool hard;
    };
    // Covers just below the threshold, exactly on it and above it. The last hit is the fastest but
    // has no contact point, and so does not count as hard.
    const Hit hits[] = {{4.99f, true, false}, {5.0f, true, true}, {12.0f, true, true}, {30.0f, false, false}};
    int hard = 0;
    for (const Hit& h : hits) {
        Collision c;
        // The direction has length 1 (0.36 + 0.64), so speed is the full relative speed. At 5.0
        // the head-on part is only 4, which shows that the threshold applies to the whole
        // velocity.
        c.relativeVelocity = Vec3{0.6f, 0.0f, -0.8f} * h.speed;
        c.impulse = Vec3{0.0f, 0.0f, 6000.0f};
        if (h.contact) c.contacts.push_back({car->transform().position(), Vec3::forward(), 0.0f});
        // Taken anew for each hit, because sounds of earlier hits may still be playing.
        const int oneShots = car->crashSound()->activeOneShots();
        car->onCollisionEnter(c);
        if (h.hard) ++hard;
        EXPECT_EQ(hooks.hardCollisions, hard) << h.speed;
        EXPECT_EQ(car->crashSound()->activeOneShots(), oneShots + (h.hard ? 1 : 0)) << h.speed;
        if (h.hard) {
            EXPECT_EQ(hooks.crashSoundsAtHardHit, oneShots + 1) << "crash sound comes first";
        }
    }
    // The general hook hears of every hit, including the soft one and the one without contact.
    EXPECT_EQ(hooks.collisions, 4);
    // Damage adds up over the two hard hits, each worth its impulse over the wreck impulse. With a
    // wreck impulse of 60000, say, that makes 2 * 0.1 = 0.2. The other two hits add nothing.
    EXPECT_NEAR(car->damage, 2 * 6000.0f / car->wreckImpulseNewtonSeconds, 1e-5f);
    car->repair();
    EXPECT_EQ(car->damage, 0.0f);
}

TEST_F(ControllerTest, CrashIntoAWallDamagesTheCar) {
    CountingHooks hooks;
    setVehicleHooks(&hooks);
    world().build([&] {
        GameObject* wall = GameObject::create("Wall");
        // Centred at half its height, the wall stands on the ground, and its near face is at z =
        // 59.5.
        wall->transform().setPosition({0.0f, 1.5f, 60.0f});
        wall->addComponent<BoxCollider>()->setSize({30.0f, 3.0f, 1.0f});
    });
    VehicleController* car = addTestCar();
    ASSERT_GE(runUntil([&] {
                  // The gas is pressed again at each look until the first hard hit; a car that
                  // misses the wall runs into the 15 s limit and fails.
                  pedals(*car, 1.0f);
                  return hooks.hardCollisions > 0;
              }, 15.0f), 0.0f);
    EXPECT_GT(car->damage, 0.0f);
    EXPECT_LT(car->transform().position().z, 60.0f) << "went through the wall";
    const float wrecked = car->damage;
    car->repair();
    EXPECT_LT(car->damage, wrecked);
}

TEST_F(ControllerTest, EngineSoundFollowsRevsLoadAndTheEffectVolume) {
    CountingHooks hooks;
    setVehicleHooks(&hooks);
    VehicleController* car = addTestCar();
    seconds(1.0f);
    AudioSource* engine = car->engineSound();
    ASSERT_NE(engine, nullptr);
    EXPECT_TRUE(engine->isPlaying());
    EXPECT_TRUE(engine->loop);
    const float idlePitch = engine->pitch;
    pedals(*car, 1.0f);
    runUntil([&] { return car->engineRPM > 5500.0f; }, 10.0f);
    // One more frame lets the sound take up the revolutions just reached.
    frames(1);
    EXPECT_GT(engine->pitch, idlePitch + 0.5f);
    EXPECT_GT(car->engineLoad, 0.9f);
    const float loud = engine->volume;
    // Off the gas at the same revolutions the engine coasts: it quietens, pitch stays high.
    pedals(*car, 0.0f);
    // Short enough for the revolutions to stay high, so the drop in volume comes from the missing
    // load and not from a slower engine.
    frames(20);
    EXPECT_EQ(car->engineLoad, 0.0f);
    EXPECT_LT(engine->volume, loud * 0.6f);
    EXPECT_GT(engine->pitch, idlePitch + 0.4f);
    pedals(*car, 1.0f);
    frames(20);
    // Back at the old loudness first, so that the halving below is measured against a known value.
    ASSERT_NEAR(engine->volume, loud, 0.05f);
    // The hook is asked again as the car runs, so a new volume is heard on the next frame without
    // restarting the sound.
    hooks.volume = 0.5f;
    frames(1);
    EXPECT_NEAR(engine->volume, loud * 0.5f, 0.01f);
    hooks.volume = 0.0f;
    frames(1);
    EXPECT_EQ(engine->volume, 0.0f);
    EXPECT_EQ(car->skidSound()->volume, 0.0f);
}

// --- skid marks ---

TEST_F(ControllerTest, SkidFlagIsLeftAloneWithoutAManager) {
    VehicleController* car = addTestCar();
    seconds(1.0f);
    // Set by hand on one wheel only. Through a slide that would mark the ground, this flag must
    // not be cleared and the other three must not be set.
    car->wheels()[0]->drift = true;
    ASSERT_TRUE(reachSpeed(*car, 60.0f));
    pedals(*car, 0.0f, 0.0f, 1.0f, 1.0f);
    seconds(1.0f);
    EXPECT_TRUE(car->wheels()[0]->drift);
    for (int i = 1; i < 4; ++i) EXPECT_FALSE(car->wheels()[i]->drift);
}

TEST_F(ControllerTest, SkidFlagIsSetExactlyWhileAMarkIsLaid) {
    SkidMarkManager* marks = addSkidMarks();
    VehicleController* car = addTestCar();
    seconds(1.0f);
    ASSERT_TRUE(reachSpeed(*car, 60.0f));
    pedals(*car, 0.0f, 0.0f, 1.0f, 1.0f);
    int drifting = 0;
    runFor(2.5f, [&] {
        const float v = car->body()->velocity().magnitude();
        for (const auto& w : car->wheels()) {
            const float start = w->startSlipValue;
            // Sideways slip marks from the start value on, forward slip only from twice that. With
            // a start of 0.2, a slip of 0.3 marks sideways but not forwards.
            const bool sliding = w->isGrounded() && v > 1.0f &&
                                 (w->sidewaysSlip > start || w->forwardSlip > 2.0f * start);
            // The flag used the speed before the step; leave the frames right at the 1 m/s edge.
            if (std::fabs(v - 1.0f) > 0.3f) {
                EXPECT_EQ(w->drift, sliding);
            }
            drifting += w->drift ? 1 : 0;
        }
    });
    // Guards against a run without any slide, in which the comparison above would hold trivially.
    EXPECT_GT(drifting, 0);
    EXPECT_GT(marks->marks().size(), 10u);
    EXPECT_GT(marks->mesh().triangleCount(), 10u);
    EXPECT_TRUE(marks->mesh().valid());
    car->canControl = false;
    seconds(4.0f);
    EXPECT_LT(car->speed, 0.5f);
    for (const auto& w : car->wheels()) EXPECT_FALSE(w->drift) << "a standing car lays no marks";
}

TEST_F(ControllerTest, SkidMarksRecycleTheOldestAndNeverJoinAcrossRecycling) {
    SkidMarkManager* marks = addSkidMarks();
    marks->maxMarks = 8;
    int last = -1;
    // Each mark names the one before it by the index that addSkidMark returned; -1 starts a strip.
    // Twenty marks in eight slots leave marks 12 to 19, and the slot of mark 11 now holds mark 19,
    // to which mark 12 must not be joined.
    for (int i = 0; i < 20; ++i) last = marks->addSkidMark({0.0f, 0.0f, i * 1.0f}, Vec3::up(), 1.0f, last);
    EXPECT_EQ(marks->marks().size(), 8u);
    // Eight points of one strip, the oldest of which has lost its predecessor: seven quads.
    EXPECT_EQ(marks->mesh().triangleCount(), 14u);
    // Only 5 cm from the last mark at z = 19, so nothing is added and the old index comes back,
    // ready for the next call.
    EXPECT_EQ(marks->addSkidMark({0.0f, 0.0f, 19.05f}, Vec3::up(), 1.0f, last), last) << "too close to add";
}

// A curving strip is one ribbon: each quad starts on the corners the one before ends on, and
// both ends of the strip fade out while its middle keeps the marks' darkness.
TEST_F(ControllerTest, SkidMarkStripsJoinWithoutSeamsAndFadeAtTheirEnds) {
    SkidMarkManager* marks = addSkidMarks();
    int last = -1;
    for (int i = 0; i < 12; ++i)
        last = marks->addSkidMark({std::sin(i * 0.3f) * 4.0f, 0.0f, std::cos(i * 0.3f) * 4.0f}, Vec3::up(), 1.0f, last);
    const Mesh& m = marks->mesh();
    // Twelve points make eleven quads of four corners each. Corners 0 and 1 are the left and right
    // of the starting edge, 2 and 3 those of the ending edge.
    ASSERT_EQ(m.vertices.size(), 11u * 4u);
    for (std::size_t q = 0; q + 1 < 11; ++q) {
        EXPECT_LT(Vec3::distance(m.vertices[q * 4 + 2], m.vertices[(q + 1) * 4]), 1e-5f) << "left edge at joint " << q;
        EXPECT_LT(Vec3::distance(m.vertices[q * 4 + 3], m.vertices[(q + 1) * 4 + 1]), 1e-5f) << "right edge at joint " << q;
        // Measured at the bend itself, where joining two directions could pinch the ribbon.
        EXPECT_NEAR(Vec3::distance(m.vertices[q * 4 + 2], m.vertices[q * 4 + 3]), marks->widthMeters, 1e-4f) << "full width";
        EXPECT_NEAR(m.colors[q * 4 + 2].a, marks->color.a, 1e-5f) << "dark in the middle";
    }
    EXPECT_EQ(m.colors[0].a, 0.0f) << "the strip's start";
    // Vertex 42 is the far left corner of the eleventh quad, the end that the next mark would
    // continue.
    EXPECT_EQ(m.colors[10 * 4 + 2].a, 0.0f) << "its newest end";
}

// Four wheels lay strips into a small ring, ending and restarting them now and then, so slots
// are recycled under strips in every way; after each mark the mesh holds exactly the quads
// that join a mark to an older one it continues.
TEST_F(ControllerTest, SkidMarkQuadsFollowEveryRecycledSlot) {
    SkidMarkManager* marks = addSkidMarks();
    // A ring that four wheels do not divide evenly, so a recycled slot usually belonged to another
    // wheel.
    marks->maxMarks = 13;
    using Quad = std::array<float, 6>;  // from and to points
    auto meshQuads = [&] {
        const Mesh& m = marks->mesh();
        std::vector<Quad> quads;
        for (std::size_t v = 0; v + 3 < m.vertices.size(); v += 4) {
            // The middle of each end edge gives back the mark it was built from, whatever the
            // width of the strip.
            const Vec3 from = (m.vertices[v] + m.vertices[v + 1]) * 0.5f, to = (m.vertices[v + 2] + m.vertices[v + 3]) * 0.5f;
            quads.push_back({from.x, from.y, from.z, to.x, to.y, to.z});
        }
        // The mesh and the ring hold their quads in different orders; sorting both lists lets them
        // be compared as sets.
        std::sort(quads.begin(), quads.end());
        return quads;
    };
    auto expectedQuads = [&] {
        std::vector<Quad> quads;
        for (const auto& to : marks->marks()) {
            if (to.previous < 0) continue;
            const auto& from = marks->marks()[static_cast<std::size_t>(to.previous)];
            // previous is a slot and not a lasting identity, so it may by now hold a newer mark.
            // Once mark 13 recycles the slot of mark 0, mark 4 still points there, but the serial
            // is higher than its own and no quad may join them.
            if (from.serial >= to.serial) continue;
            quads.push_back({from.point.x, from.point.y, from.point.z, to.point.x, to.point.y, to.point.z});
        }
        std::sort(quads.begin(), quads.end());
        return quads;
    };
    int last[4] = {-1, -1, -1, -1};
    for (int i = 0; i < 120; ++i) {
        const int wheel = i % 4;
        // True for every multiple of 11. The marks 11, 22, 33 and 44 fall to wheels 3, 2, 1 and 0,
        // so each wheel's strip is broken in turn.
        if ((i * 7) % 11 == 0) last[wheel] = -1;  // the strip ends, a new one starts
        // Lanes 3 m apart and steps of 2 m along each lane keep every mark distinct and well clear
        // of the distance at which a mark is refused.
        last[wheel] = marks->addSkidMark({wheel * 3.0f, 0.0f, i * 0.5f}, Vec3::up(), 1.0f, last[wheel]);
        ASSERT_EQ(meshQuads(), expectedQuads()) << "after mark " << i;
        ASSERT_TRUE(marks->mesh().valid());
    }
}

// --- replay ---

TEST_F(ControllerTest, SameInputsGiveTheSameTrajectory) {
    auto run = [&](float steerScale) {
        // Each run gets its own world, so the second cannot inherit contacts, marks or clock time
        // from the first.
        newWorld();
        VehicleController* car = addTestCar({.position = {3.0f, 0.2f, -7.0f}, .eulerDegrees = {0.0f, 20.0f, 0.0f}});
        testing::PoseHash hash;
        for (int frame = 0; frame < 600; ++frame) {
            // The script covers gas up to frame 400, a handbrake pull from 300 to 339, coasting
            // until 500 and then braking, with the steering swinging throughout in a period of
            // about 209 frames.
            pedals(*car, frame < 400 ? 1.0f : 0.0f, frame >= 500 ? 1.0f : 0.0f,
                   steerScale * std::sin(frame * 0.03f), frame >= 300 && frame < 340 ? 1.0f : 0.0f);
            frames(1);
            // Hashes the pose of every frame, so runs that part and happen to meet again at the
            // end still differ.
            hash.add(car->transform().position()).add(car->transform().rotation());
        }
        return hash.value();
    };
    const std::uint64_t first = run(1.0f);
    EXPECT_EQ(run(1.0f), first);
    // One percent less steering must change the hash; otherwise the equality above would say
    // nothing.
    EXPECT_NE(run(0.99f), first) << "the hash does not see the trajectory";
}

// The wheel models follow their struts: hanging by the compression, turned by the steering,
// whether the model holder shares the car's frame with the struts or is scaled apart from it.
TEST_F(ControllerTest, WheelModelsHangFromTheirStrutsAndSteerWithThem) {
    for (const bool scaledHolder : {false, true}) {
        SCOPED_TRACE(scaledHolder ? "scaled model holder" : "as built");
        newWorld();
        VehicleController* car = addCatalogueCar(1);
        Transform* holder = car->transform().find("CAR_WHEELS");
        ASSERT_NE(holder, nullptr);
        // A stretch of one part in a thousand sets the holder's frame apart from the struts, yet
        // is small enough for the same tolerances to hold.
        if (scaledHolder) holder->setLocalScale({1.0f, 1.0f, 1.0f + 1e-3f});
        runFor(1.5f, [&] { pedals(*car, 0.6f, 0.0f, 0.8f); });
        // With the wheels nearly straight, a model that ignored the steering would pass too.
        ASSERT_GT(std::fabs(car->steerAngleDegrees()), 5.0f);
        for (const auto& w : car->wheels()) {
            const Transform& strut = w->transform();
            const Transform& model = w->wheelModel->transform();
            // The wheel hangs from the strut by the travel that is left: with 0.20 m of suspension
            // and 0.05 m of compression it sits 0.15 m below.
            const Vec3 centre = strut.position() - strut.up() * (w->suspensionDistanceMeters - w->compressionMeters());
            EXPECT_LT(Vec3::distance(model.position(), centre), 2e-3f);
            const float steer = w->steers ? car->steerAngleDegrees() : 0.0f;
            // The steering turns about the strut's own up axis, so it is applied inside the
            // strut's rotation. Wheels that do not steer keep the strut's axle.
            const Vec3 axle = strut.rotation() * Quat::euler(0.0f, steer, 0.0f) * Vec3::right();
            EXPECT_LT(Vec3::angle(model.right(), axle), 0.1f);
        }
    }
}

}  // namespace
}  // namespace skid
