// Trigger overlaps: exact shapes, moved and re-enabled triggers, exits when things leave.
#include "physics_fixture.h"

namespace skid {
namespace {

// Adds trigger zones to the physics scenes. A zone is a static box without a Rigidbody, so a test
// moves it through its transform unless it adds a body itself. The tests attach contact logs and
// compare their lines in order.
class TriggerTest : public testing::PhysicsTest {
protected:
    GameObject* zone(const std::string& name, Vec3 position, Vec3 size = {2, 2, 2}) {
        GameObject* go = box(name, position, size);
        go->getComponent<Collider>()->setIsTrigger(true);
        return go;
    }
    using Lines = std::vector<std::string>;
};

// The gate spans y = ±0.5 and the ball has radius 0.5, so they overlap while the ball's centre is
// between 1 and -1. Waiting for -3 leaves time for the exit, and a second enter or exit would add
// a line.
TEST_F(TriggerTest, ABodyFallingThroughATriggerEntersOnceAndExitsOnce) {
    GameObject* gate = zone("gate", {0, 0, 0}, {4, 1, 4});
    GameObject* ball = sphere("ball", {0, 3, 0});
    auto* gateLog = log(gate);
    auto* ballLog = log(ball);
    ASSERT_GT(stepUntil([&] { return body(ball)->position().y < -3.0f; }, 200), 0);
    EXPECT_EQ(gateLog->changes(), (Lines{"trigger enter ball", "trigger exit ball"}));
    EXPECT_EQ(ballLog->changes(), (Lines{"trigger enter gate", "trigger exit gate"}));
    EXPECT_GT(gateLog->count("trigger stay ball"), 0);
}

// The probe's nearest corner is at (0.75, 0.75), 1.06 m from the orb's centre: inside the box
// around the orb but outside its radius of 1. At (0.5, 0.5) that corner comes to 0.57 m and
// overlaps.
TEST_F(TriggerTest, OverlapIsTestedOnTheShapesNotTheirBounds) {
    GameObject* orb = GameObject::create("orb");
    auto* shape = orb->addComponent<SphereCollider>();
    shape->setRadius(1.0f);
    shape->setIsTrigger(true);
    auto* orbLog = log(orb);
    // Inside the orb's bounding box, outside the orb.
    Rigidbody* probe = body(box("probe", {0.85f, 0.85f, 0}, {0.2f, 0.2f, 0.2f}, 1.0f));
    probe->setIsKinematic(true);
    steps(2);
    EXPECT_TRUE(orbLog->lines.empty());
    probe->movePosition({0.5f, 0.5f, 0});
    steps(1);
    // All lines are compared here, stays included, so the step that reports the enter must not
    // report a stay as well.
    EXPECT_EQ(orbLog->lines, (Lines{"trigger enter probe"}));
}

// Neither the post nor the pylon has a body, so the moving sensor has to find them. This is run
// once with a teleported static trigger and once with a kinematic one.
TEST_F(TriggerTest, AMovedTriggerReportsTheStaticCollidersItNowOverlaps) {
    for (const bool kinematic : {false, true}) {
        SCOPED_TRACE(kinematic ? "kinematic body" : "teleported static trigger");
        GameObject* post = box("post", {10, 0, 0});
        box("pylon", {20, 0, 0});
        GameObject* sensor = zone("sensor", {0, 0, 0});
        if (kinematic) sensor->addComponent<Rigidbody>()->setIsKinematic(true);
        auto* sensorLog = log(sensor);
        auto* postLog = log(post);
        // Takes the sensor to p by the means under test, then steps once, so each move must be
        // reported by the very next step.
        auto moveTo = [&](Vec3 p) {
            if (kinematic)
                body(sensor)->movePosition(p);
            else
                sensor->transform().setPosition(p);
            steps(1);
        };
        moveTo({10, 0, 0});
        EXPECT_EQ(sensorLog->changes(), (Lines{"trigger enter post"}));
        EXPECT_EQ(postLog->changes(), (Lines{"trigger enter sensor"}));
        moveTo({20, 0, 0});
        // One step both leaves the post and reaches the pylon, and the exit has to come before the
        // enter.
        EXPECT_EQ(sensorLog->changes(), (Lines{"trigger enter post", "trigger exit post", "trigger enter pylon"}));
        // Clears the scene, since the second round uses the same names and places again.
        for (GameObject* go : world().objects()) GameObject::destroy(go);
        steps(1);
    }
}

// A resting trigger keeps its neighbours between steps: what comes, goes or moves must still show.
TEST_F(TriggerTest, ARestingTriggerSeesStaticCollidersComeMoveAndGo) {
    GameObject* zoneObject = zone("zone", {0, 0, 0}, {4, 4, 4});
    // Its near side is at x = 2, exactly on the zone's face, so shared faces count as an overlap.
    GameObject* near = box("near", {2.5f, 0, 0});  // touching from the start
    auto* zoneLog = log(zoneObject);
    steps(3);
    EXPECT_EQ(zoneLog->changes(), (Lines{"trigger enter near"}));
    // Placed 10 m away, it must add no line until it is moved inside.
    GameObject* post = box("post", {10, 0, 0});
    steps(2);
    // Each change is followed by two steps, so a report that comes twice would show as an extra
    // line.
    post->transform().setPosition({1, 0, 0});
    steps(2);
    near->transform().setPosition({0, 0, 10});
    steps(2);
    GameObject::destroy(post);
    steps(2);
    EXPECT_EQ(zoneLog->changes(),
              (Lines{"trigger enter near", "trigger enter post", "trigger exit near", "trigger exit post"}));
}

// The rock is static and does not move, so the new enter must come from switching the sensor on
// and not from any motion.
TEST_F(TriggerTest, AReEnabledTriggerReportsWhatItOverlaps) {
    for (const bool wholeObject : {false, true}) {
        SCOPED_TRACE(wholeObject ? "object deactivated" : "collider disabled");
        GameObject* rock = box("rock", {0, 0, 0});
        GameObject* sensor = zone("sensor", {0.5f, 0, 0});
        auto* rockLog = log(rock);
        steps(1);
        ASSERT_EQ(rockLog->changes(), (Lines{"trigger enter sensor"}));
        auto setOn = [&](bool on) {
            if (wholeObject)
                sensor->setActive(on);
            else
                sensor->getComponent<Collider>()->setEnabled(on);
        };
        setOn(false);
        // No step has run since the sensor was switched off, so the exit is sent from within that
        // call.
        EXPECT_EQ(rockLog->changes(), (Lines{"trigger enter sensor", "trigger exit sensor"})) << "exit at once";
        // While the sensor is off, these steps must add nothing; the next check would show any
        // extra line.
        steps(2);
        setOn(true);
        steps(1);
        EXPECT_EQ(rockLog->changes(), (Lines{"trigger enter sensor", "trigger exit sensor", "trigger enter sensor"}));
        for (GameObject* go : world().objects()) GameObject::destroy(go);
        steps(1);
    }
}

// The ball never moves out of the area, so the exit can come only from the way it is taken out.
TEST_F(TriggerTest, LeavingWhileInsideReportsOneExit) {
    enum class Leave { DisableCollider, Deactivate, Destroy };
    struct Case {
        Leave how;
        int exitsOnTheLeaver;  // its own behaviours hear it only while they are still active
    };
    for (const Case c : {Case{Leave::DisableCollider, 1}, Case{Leave::Deactivate, 0}, Case{Leave::Destroy, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.how));
        GameObject* area = zone("area", {0, 0, 0}, {6, 6, 6});
        GameObject* ball = sphere("ball", {0, 0, 0});
        // Without gravity the ball stays at the centre of the area for the whole case.
        body(ball)->setUseGravity(false);
        auto* areaLog = log(area);
        auto* ballLog = log(ball);
        steps(1);
        ASSERT_EQ(areaLog->changes(), (Lines{"trigger enter ball"}));
        if (c.how == Leave::DisableCollider) ball->getComponent<Collider>()->setEnabled(false);
        if (c.how == Leave::Deactivate) ball->setActive(false);
        if (c.how == Leave::Destroy) GameObject::destroy(ball);
        // Three steps, so that an exit already sent and then found again by a later step would be
        // counted twice.
        steps(3);
        EXPECT_EQ(areaLog->changes(), (Lines{"trigger enter ball", "trigger exit ball"}));
        // Destroying the ball takes its log along, so ballLog may not be read in that case.
        if (c.how != Leave::Destroy) {
            EXPECT_EQ(ballLog->count("trigger exit area"), c.exitsOnTheLeaver);
        }
        for (GameObject* go : world().objects()) GameObject::destroy(go);
        steps(1);
    }
}

// The nose's front is at x = 1.25 and the wall's face at 4.5, so at 5 m/s they meet after about 33
// steps. The car's own box ends at 0.5 and is still clear of the wall then, so the first line in
// its log comes from the child's trigger.
TEST_F(TriggerTest, ATriggerOnABodysChildAlsoReportsToTheBody) {
    GameObject* car = box("car", {0, 0, 0}, Vec3::one(), 1.0f);
    GameObject* nose = zone("nose", {1, 0, 0}, {0.5f, 0.5f, 0.5f});
    nose->transform().setParent(&car->transform());
    box("wall", {5, 0, 0});
    Rigidbody* rb = body(car);
    rb->setUseGravity(false);
    rb->setVelocity({5, 0, 0});
    auto* carLog = log(car);
    auto* noseLog = log(nose);
    ASSERT_GT(stepUntil([&] { return !carLog->lines.empty(); }, 100), 0);
    EXPECT_EQ(carLog->lines.front(), "trigger enter wall");
    EXPECT_EQ(noseLog->lines.front(), "trigger enter wall");
    EXPECT_EQ(nose->getComponent<Collider>()->attachedRigidbody(), rb);
    EXPECT_EQ(noseLog->count("trigger enter car"), 0) << "a body's own colliders do not trigger it";
    // The trigger is carried along by the body and keeps the 1 m offset it had when it was
    // parented.
    EXPECT_NEAR(nose->transform().position().x - rb->position().x, 1.0f, 1e-4f);
}

// The ball sits in the middle of the area, so only the ignored layer pair can keep the log empty.
// The pair is set before the first step, which would otherwise report an enter.
TEST_F(TriggerTest, IgnoredLayersDoNotTrigger) {
    GameObject* area = zone("area", {0, 0, 0});
    area->setLayer(8);
    GameObject* ball = sphere("ball", {0, 0, 0});
    ball->setLayer(9);
    body(ball)->setUseGravity(false);
    auto* areaLog = log(area);
    Physics::ignoreLayerCollision(8, 9);
    steps(2);
    EXPECT_TRUE(areaLog->lines.empty());
}

// The ball starts exactly on the ground, 0.5 m up with a radius of 0.5, so the solid contact is
// there before the switch.
TEST_F(TriggerTest, TurningAColliderIntoATriggerTakesEffectNextStep) {
    GameObject* floor = ground();
    GameObject* ball = sphere("ball", {0, 0.5f, 0});
    auto* ballLog = log(ball);
    steps(2);
    floor->getComponent<Collider>()->setIsTrigger(true);
    steps(1);
    // The step after the switch ends the solid contact first and then enters the trigger, with the
    // ball still in the same place.
    EXPECT_EQ(ballLog->changes(), (Lines{"collision enter ground", "collision exit ground", "trigger enter ground"}));
    steps(20);
    EXPECT_LT(body(ball)->position().y, 0.0f) << "the ball drops through the trigger";
}

}  // namespace
}  // namespace skid
