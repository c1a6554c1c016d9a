// Bodies under gravity, forces, damping, kinematic motion, teleports and interpolation.
#include <cmath>

#include "physics_fixture.h"

namespace skid {
namespace {

using RigidbodyTest = testing::PhysicsTest;

// Ten steps are 0.2 s, giving -1.962 m/s. The crate has then fallen about 0.2 m from y = 5 and has
// touched nothing, so the value is pure gravity.
TEST_F(RigidbodyTest, FallsAtGravityAndComesToRestOnAStaticBox) {
    ground();
    Rigidbody* rb = body(box("crate", {0, 5, 0}, Vec3::one(), 2.0f));
    steps(10);
    EXPECT_NEAR(rb->velocity().y, -9.81f * 10 * kStep, 1e-4f);
    EXPECT_FLOAT_EQ(rb->transform().position().y, rb->position().y) << "the transform follows the body";
    // stepUntil gives -1 when its limit runs out, so a crate that never sleeps fails here.
    ASSERT_GT(stepUntil([&] { return rb->isSleeping(); }), 0) << "the crate never settled";
    EXPECT_NEAR(rb->position().y, 0.5f, 0.02f);
    EXPECT_LT(rb->velocity().magnitude(), 0.01f);
}

// Each case gets a new body without gravity, so the velocity along x comes from the one addForce
// call alone.
TEST_F(RigidbodyTest, ForceModesChangeVelocityByTheirOwnRules) {
    struct Case {
        ForceMode mode;
        float mass, input, expectedDeltaV;
    };
    // With kStep = 0.02, a force of 10 on 2 kg gives 5 * 0.02 = 0.1 m/s, and an impulse of 4 on 2
    // kg gives 2 m/s at once.
    const Case cases[] = {
        {ForceMode::Force, 2.0f, 2.0f * 5.0f, 5.0f * kStep},  // m·a for one step: Δv = a·dt
        {ForceMode::Acceleration, 2.0f, 5.0f, 5.0f * kStep},
        {ForceMode::Acceleration, 50.0f, 5.0f, 5.0f * kStep},  // whatever the mass
        {ForceMode::Impulse, 2.0f, 4.0f, 2.0f},                // Δv = J / m
        {ForceMode::VelocityChange, 50.0f, 3.0f, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Rigidbody* rb = body(box("b", {0, 10, 0}, Vec3::one(), c.mass));
        rb->setUseGravity(false);
        steps(1);
        rb->addForce({c.input, 0, 0}, c.mode);
        steps(1);
        EXPECT_NEAR(rb->velocity().x, c.expectedDeltaV, 1e-5f);
        // Three more steps would multiply the change if the force were kept after the step that
        // used it.
        steps(3);
        EXPECT_NEAR(rb->velocity().x, c.expectedDeltaV, 1e-5f) << "a force lasts one step only";
        // All the bodies start in the same place, so the old one has to be gone before the next is
        // created or the two would collide.
        GameObject::destroy(&rb->gameObject());
        steps(1);
    }
}

// A cube's inertia is m * s² / 6, which is 1 here, so torques and angular impulses can be read
// directly as changes of spin.
TEST_F(RigidbodyTest, TorqueAndOffCentreForcesTurnTheBody) {
    // A 1 m cube of 6 kg has an inertia of 1 kg·m² about each axis.
    Rigidbody* rb = body(box("cube", {0, 10, 0}, Vec3::one(), 6.0f));
    rb->setUseGravity(false);
    // Angular drag would take a little off the spin in each step and spoil the exact figure.
    rb->setAngularDrag(0.0f);
    steps(1);
    rb->addTorque({0, 10, 0});
    steps(1);
    EXPECT_NEAR(rb->angularVelocity().y, 10.0f * kStep, 1e-4f);

    rb->setAngularVelocity({});
    // The arm (1, 0, 0) crossed with the impulse (0, 0, 10) is (0, -10, 0). No step runs before
    // the checks, so an impulse must show in the velocities at once.
    rb->addForceAtPosition({0, 0, 10}, rb->worldCenterOfMass() + Vec3{1, 0, 0}, ForceMode::Impulse);
    EXPECT_NEAR(rb->velocity().z, 10.0f / 6.0f, 1e-4f);
    EXPECT_NEAR(rb->angularVelocity().y, -10.0f, 1e-3f) << "r × J about the centre of mass";
    const Vec3 point = rb->worldCenterOfMass() + Vec3{1, 0, 0};
    // A point moves with the body plus ω × r: (0, -10, 0) × (1, 0, 0) adds 10 along z to the
    // linear 10 / 6.
    EXPECT_NEAR(rb->getPointVelocity(point).z, 10.0f / 6.0f + 10.0f, 1e-3f);

    steps(1);
    // The spin of 10 could still be read before this step, so the cap of 7 is applied by stepping
    // and not by the impulse.
    EXPECT_LE(rb->angularVelocity().magnitude(), 7.0f + 1e-4f) << "spin is capped at maxAngularVelocity";
}

// Compares one batched call with a loop of single calls on twin bodies, and checks that a
// kinematic body ignores the batch.
TEST_F(RigidbodyTest, ForcesAtPositionsInOneCallMoveTheBodyAsTheSameForcesOneByOne) {
    const PointForce pushes[] = {{{0, 30, 0}, {0.7f, 9.6f, 0.4f}}, {{12, 0, -5}, {-0.5f, 10.2f, 0.5f}},
                                 {{0, 0, 40}, {0.3f, 10, -0.5f}}};
    // Two bodies in one place, passing through each other, so both see the same arms.
    Rigidbody* single = body(box("single", {0, 10, 0}, Vec3::one(), 3.0f));
    Rigidbody* batch = body(box("batch", {0, 10, 0}, Vec3::one(), 3.0f));
    batch->gameObject().setLayer(9);
    // Without this the twins, which overlap fully, would push each other apart and their
    // velocities would differ.
    Physics::ignoreLayerCollision(0, 9);
    Rigidbody* still = body(box("still", {-5, 10, 0}, Vec3::one(), 3.0f));
    still->setIsKinematic(true);
    steps(1);
    for (const PointForce& p : pushes) single->addForceAtPosition(p.force, p.worldPoint);
    batch->addForcesAtPositions(pushes);
    still->addForcesAtPositions(pushes);
    steps(1);
    // Bit for bit: a car's wheels push this way, and the stored replay depends on it.
    EXPECT_EQ(batch->velocity(), single->velocity());
    EXPECT_EQ(batch->angularVelocity(), single->angularVelocity());
    // Guards against an empty success: two bodies that never turned would also compare equal.
    EXPECT_GT(batch->angularVelocity().magnitude(), 0.1f);
    EXPECT_EQ(still->velocity(), Vec3::zero()) << "a kinematic body ignores forces";
    // The layer setting is made through a static call and not on the bodies, so it is switched
    // back by hand.
    Physics::ignoreLayerCollision(0, 9, false);
}

// Each step divides the velocity by 1 + drag * kStep = 1.02, so 50 steps leave about 3.715 m/s.
// Exact exponential decay would give 3.679, which the tolerance tells apart.
TEST_F(RigidbodyTest, DragDampsVelocityPerSecond) {
    Rigidbody* rb = body(sphere("puck", {0, 10, 0}));
    rb->setUseGravity(false);
    rb->setDrag(1.0f);
    rb->setVelocity({10, 0, 0});
    steps(50);
    EXPECT_NEAR(rb->velocity().x, 10.0f * std::pow(1.0f / 1.02f, 50.0f), 1e-3f);
}

// The facing sides start 1 m apart, and the pusher advances 0.04 m per step, so contact comes
// after about 25 steps, well within the limit of 200.
TEST_F(RigidbodyTest, KinematicBodiesHoldStillAndPushDynamicOnes) {
    Rigidbody* pusher = body(box("pusher", {-2, 10, 0}, Vec3::one(), 1.0f));
    pusher->setIsKinematic(true);
    Rigidbody* crate = body(box("crate", {0, 10, 0}, Vec3::one(), 1.0f));
    crate->setUseGravity(false);
    steps(20);
    EXPECT_NEAR(pusher->position().y, 10.0f, 1e-6f) << "kinematic bodies do not fall";
    EXPECT_EQ(pusher->velocity(), Vec3::zero());

    float x = -2.0f;
    const int taken = stepUntil(
        [&] {
            // The condition also drives the motion: each call moves the target on by one step's
            // distance before looking at the crate.
            x += 2.0f * kStep;
            pusher->movePosition({x, 10, 0});
            return crate->velocity().x > 0.5f;
        },
        200);
    EXPECT_GT(taken, 0) << "the crate was never pushed";
    // The call that ended the loop had already set a further target, and no step followed it. The
    // body therefore stands one advance, 0.04 m, behind x.
    EXPECT_NEAR(pusher->position().x, x - 2.0f * kStep, 1e-4f) << "the pusher follows its targets";
}

TEST_F(RigidbodyTest, MovingTheTransformTeleportsTheBodyAndKeepsItsVelocity) {
    Rigidbody* rb = body(box("car", {0, 10, 0}, Vec3::one(), 1.0f));
    steps(5);
    // Read before the teleport, since the velocity must carry over it.
    const float vy = rb->velocity().y;
    rb->transform().setPosition({5, 20, 0});
    rb->transform().setRotation(Quat::euler(0, 90, 0));
    steps(1);
    EXPECT_NEAR(rb->position().x, 5.0f, 1e-4f);
    // Velocity is updated before position in a step. With vy = -0.981 the body moves (-0.981 -
    // 0.1962) * 0.02 and ends near y = 19.976, not at exactly 20.
    EXPECT_NEAR(rb->position().y, 20.0f + (vy - 9.81f * kStep) * kStep, 1e-4f);
    EXPECT_LT(Quat::angle(rb->rotation(), Quat::euler(0, 90, 0)), 0.01f);
}

// Two equal bodies 5 m apart differ only in their interpolation setting, so any difference between
// their transforms comes from it.
TEST_F(RigidbodyTest, InterpolationBlendsTheTransformBetweenSteps) {
    Rigidbody* snapped = body(sphere("snapped", {0, 10, 0}));
    Rigidbody* smooth = body(sphere("smooth", {0, 10, 5}));
    smooth->setInterpolation(RigidbodyInterpolation::Interpolate);
    for (Rigidbody* rb : {snapped, smooth}) {
        rb->setUseGravity(false);
        rb->setVelocity({1, 0, 0});
    }
    // 60 Hz frames: after two, one step (x = 0.02) ran and the clock is 2/3 into the next.
    world().stepFrames(2, 1.0f / 60.0f);
    EXPECT_NEAR(snapped->transform().position().x, 0.02f, 1e-5f);
    EXPECT_NEAR(smooth->position().x, 0.02f, 1e-5f);
    // The shown pose lies two thirds of the way from x = 0 to x = 0.02, about 0.0133, while the
    // body itself is already at 0.02.
    EXPECT_NEAR(smooth->transform().position().x, 0.02f * (2.0f / 3.0f), 1e-4f);
    steps(1);
    // If the blended pose were taken for a move by game code, the body would be set back to 0.0133
    // and end near 0.033 instead of 0.04.
    EXPECT_NEAR(smooth->position().x, 0.04f, 1e-5f) << "the blended transform is no teleport";
}

// One body is asleep on the ground and one in free fall when gravity turns upward, so both the
// waking and the timing are covered.
TEST_F(RigidbodyTest, GravityChangesApplyFromTheNextStepEvenToSleepingBodies) {
    ground();
    Rigidbody* resting = body(box("resting", {0, 0.5f, 0}, Vec3::one(), 1.0f));
    ASSERT_GT(stepUntil([&] { return resting->isSleeping(); }), 0);
    Rigidbody* flying = body(sphere("flying", {10, 50, 0}));
    steps(1);
    const float vy = flying->velocity().y;
    Physics::setGravity({0, 5, 0});
    EXPECT_EQ(Physics::gravity(), (Vec3{0, 5, 0}));
    steps(1);
    // Exactly one step of the new gravity, 5 * 0.02 = 0.1 m/s, is added, with nothing left of the
    // old.
    EXPECT_NEAR(flying->velocity().y, vy + 5.0f * kStep, 1e-4f);
    steps(10);
    // Eleven steps upward lift the box by about 0.13 m from 0.5, just past the threshold.
    EXPECT_GT(resting->position().y, 0.6f) << "the sleeping box woke and rose";
}

// Gravity stays on throughout, so only sleep can keep the ball in the air. Three steps of falling
// give it a velocity that sleep has to clear.
TEST_F(RigidbodyTest, SleepHoldsABodyUntilWokenUp) {
    Rigidbody* rb = body(sphere("balloon", {0, 10, 0}));
    steps(3);
    rb->sleep();
    EXPECT_TRUE(rb->isSleeping());
    steps(10);
    EXPECT_EQ(rb->velocity(), Vec3::zero());
    const float y = rb->position().y;
    rb->wakeUp();
    steps(2);
    EXPECT_FALSE(rb->isSleeping());
    EXPECT_LT(rb->position().y, y);
}

// Two unit cubes centred at x = 0 and x = 2 have equal volumes, so their common centre is at x =
// 1. The child's collider belongs to the parent's body.
TEST_F(RigidbodyTest, CentreOfMassFollowsTheColliderVolumesUntilSet) {
    GameObject* go = box("dumbbell", {0, 10, 0});
    GameObject* far = GameObject::create("far");
    far->transform().setParent(&go->transform(), false);
    far->transform().setLocalPosition({2, 0, 0});
    far->addComponent<BoxCollider>();
    Rigidbody* rb = go->addComponent<Rigidbody>();
    EXPECT_NEAR(rb->centerOfMass().x, 1.0f, 1e-4f);
    EXPECT_NEAR(rb->worldCenterOfMass().x, 1.0f, 1e-4f);
    EXPECT_EQ(far->getComponent<Collider>()->attachedRigidbody(), rb);
    rb->setCenterOfMass({0, -0.5f, 0});
    // The centre set by hand is local to the body: 10 - 0.5 = 9.5 in the world. Only the centre of
    // mass moves, not the object.
    EXPECT_NEAR(rb->worldCenterOfMass().y, 9.5f, 1e-4f);
    EXPECT_NEAR(rb->position().y, 10.0f, 1e-4f) << "the object's pose is unchanged";
}

// The scaled hull reaches from the car's origin to 2 m below it, so the car rests at y = 2 and the
// hull's centre at y = 1. An unscaled hull would leave the car at 1.5.
TEST_F(RigidbodyTest, ChildCollidersShapeTheBodyAtTheirScale) {
    ground();
    GameObject* car = GameObject::create("car");
    car->transform().setPosition({0, 5, 0});
    GameObject* hull = GameObject::create("hull");
    hull->transform().setParent(&car->transform(), false);
    hull->transform().setLocalPosition({0, -1, 0});
    hull->transform().setLocalScale({2, 2, 2});
    hull->addComponent<BoxCollider>();  // a 2 m cube whose bottom is 2 m below the car
    Rigidbody* rb = car->addComponent<Rigidbody>();
    ASSERT_GT(stepUntil([&] { return rb->isSleeping(); }), 0);
    EXPECT_NEAR(rb->position().y, 2.0f, 0.02f);
    EXPECT_NEAR(hull->transform().position().y, 1.0f, 0.02f) << "children follow through the hierarchy";
}

TEST_F(RigidbodyTest, ChangesToABodyAtRunTimeTakeEffect) {
    ground();
    GameObject* cart = box("cart", {0, 3, 0}, Vec3::one(), 1.0f);
    GameObject* leg = box("leg", {0, 2, 0});
    // Parenting keeps the leg where it is, 1 m below the cart, so its bottom is 1.5 m below the
    // cart's centre.
    leg->transform().setParent(&cart->transform());
    Rigidbody* rb = body(cart);
    ASSERT_GT(stepUntil([&] { return rb->isSleeping(); }), 0);
    EXPECT_NEAR(rb->position().y, 1.5f, 0.02f) << "standing on its leg";

    GameObject::destroy(leg->getComponent<Collider>());
    // The cart is asleep when the leg's collider goes, so sleeping alone would not prove anything.
    // The height check makes sure that it woke and dropped first.
    ASSERT_GT(stepUntil([&] { return rb->position().y < 0.6f && rb->isSleeping(); }), 0) << "the leg is gone";

    rb->setIsKinematic(true);
    rb->transform().setPosition({0, 5, 0});
    steps(20);
    EXPECT_NEAR(rb->position().y, 5.0f, 1e-5f);
    rb->setIsKinematic(false);
    // Thirty steps are 0.6 s of falling, about 1.8 m, so the body ends near y = 3.2.
    steps(30);
    EXPECT_LT(rb->position().y, 4.0f) << "dynamic again, it falls";
}

// Refused values must leave the previous ones in force: the mass of 3 given at creation and a drag
// of 0. Zero is refused for the mass as well as negative numbers.
TEST_F(RigidbodyTest, BadSettingsAreLoggedAndIgnored) {
    Rigidbody* rb = body(sphere("ball", {0, 10, 0}, 0.5f, 3.0f));
    rb->setMass(0.0f);
    rb->setMass(-1.0f);
    rb->setDrag(-2.0f);
    EXPECT_EQ(rb->mass(), 3.0f);
    EXPECT_EQ(rb->drag(), 0.0f);
    EXPECT_TRUE(logged("mass"));
    EXPECT_TRUE(logged("drag"));
}

TEST_F(RigidbodyTest, ForcesBeforeTheBodyJoinsTheSimulationAreLogged) {
    // The force is given inside the build callback, before the body has joined the simulation.
    world().build([&] {
        Rigidbody* rb = sphere("early", {0, 10, 0})->getComponent<Rigidbody>();
        rb->addForce({0, 100, 0}, ForceMode::Impulse);
    });
    EXPECT_TRUE(logged("addForce on early ignored"));
    steps(1);
    // The impulse would have sent the 1 kg ball up at 100 m/s. A negative velocity shows that it
    // was dropped and not saved for the first step.
    EXPECT_LT(GameObject::find("early")->getComponent<Rigidbody>()->velocity().y, 0.0f);
}

}  // namespace
}  // namespace skid
