// A traffic car's way along its routes and its driver: junction branches, fixed branch lists,
// caution, braking on command, avoiding other traffic and the hit reaction.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "game/state/sfx_play.h"
#include "game/traffic/car_ai_control_zolto.h"
#include "game/traffic/car_controller_zolto.h"
#include "game/traffic/near_physics.h"
#include "platform/audio.h"
#include "platform/random.h"
#include "game/traffic/traffic_fixture.h"

namespace skid {
namespace {

using testing::TrafficTest;

/// Route A runs north with a junction at its waypoint 3 (index 2) branching to routes B and C.
class RouteRuleTest : public TrafficTest {
protected:
    // Route A runs from z = 0 to z = 50 with its junction at z = 20. B and C start ten metres
    // beyond that, on either side.
    void SetUp() override {
        world().build([&] {
            GameObject* ways = GameObject::create("Ways");
            a = addRoute(*ways, "A", {0, 0, 0}, {0, 0, 10}, 6);
            b = addRoute(*ways, "B", {20, 0, 30}, {10, 0, 0}, 5);
            c = addRoute(*ways, "C", {-20, 0, 30}, {-10, 0, 0}, 5);
            // Ids are one more than the index, so the id of a branch waypoint, read as an index,
            // names the waypoint after it. The expected positions in these tests rest on that
            // numbering.
            for (auto* route : {a, b, c})
                for (int i = 0; i < route->count(); ++i) route->at(i)->id = i + 1;
            // The three branches land on different spots, (B, 2), (C, 2) and (B, 4), so the result
            // of a step tells which one was taken.
            a->at(2)->Turns = {b->at(1), c->at(1), b->at(3)};
            b->at(2)->Turns = {c->at(0)};  // a junction reached through a branch is not taken
            car = GameObject::create("car")->addComponent<TrafficCar>();
            car->wayHolder = a;
            // The car starts one waypoint short of the junction, so the first step arrives on it
            // and the second one leaves through a branch.
            car->CurrentWayPoint = 1;
            car->wayPoint = a->at(1);
        });
    }
    // Returns the route together with the index, because a branch changes both and an index alone
    // would not show which route it belongs to.
    std::pair<Waypoints_Holder*, int> step() {
        car->nextWaypoint(true);
        return {car->wayHolder.get(), car->CurrentWayPoint};
    }
    Waypoints_Holder *a = nullptr, *b = nullptr, *c = nullptr;
    TrafficCar* car = nullptr;
};

TEST_F(RouteRuleTest, AJunctionTakesABranchAndTheNextWaypointFollowsTheNewRouteWithoutBranchingAgain) {
    // A list holding branch 0 takes chance out of the first junction, so the whole walk can be
    // spelled out.
    car->KnowPath = true;
    car->path = {0};
    EXPECT_EQ(step(), std::make_pair(a, 2));  // onto the junction
    // Arriving on a junction does not set the flag; the step that leaves through a branch does.
    EXPECT_FALSE(car->TurnPointNow);
    // Branch 0 is B's waypoint 2 (id 2): the car goes on at the waypoint after it.
    EXPECT_EQ(step(), std::make_pair(b, 2));
    EXPECT_TRUE(car->TurnPointNow);
    EXPECT_EQ(car->wayPoint.get(), b->at(2));
    // B's index 2 is a junction too, but it was reached through a branch.
    EXPECT_EQ(step(), std::make_pair(b, 3));
    // The step after a branch clears the flag again. Had B's junction been taken, the car would
    // now be on C at index 1, since the branch there has id 1.
    EXPECT_FALSE(car->TurnPointNow);
    EXPECT_EQ(step(), std::make_pair(b, 4));
    EXPECT_EQ(step(), std::make_pair(b, 0)) << "round to the first waypoint after the last";
}

TEST_F(RouteRuleTest, AFixedListIsTakenInOrderThenJunctionsAreRandomUnlessItLoops) {
    struct Case {
        bool loop;
        std::vector<int> expected;  // branch taken at each of four junctions, -1 random
    };
    for (const Case& k : {Case{false, {2, 0, -1, -1}}, Case{true, {2, 0, 2, 0}}}) {
        car->KnowPath = true;
        car->path = {2, 0};
        // Both cases use the same car, so the list is rewound here. KnowPath needs setting again
        // as well, because the case without a loop ends with it cleared.
        car->pathNow = 0;
        car->loopPath = k.loop;
        for (std::size_t j = 0; j < k.expected.size(); ++j) {
            car->wayHolder = a;
            car->CurrentWayPoint = 2;
            car->wayPoint = a->at(2);
            // The step before left this true after taking a branch. If it stayed true, the
            // junction would count as reached through a branch and be passed by.
            car->TurnPointNow = false;
            step();
            // A random junction is marked -1, which cannot index Turns, so branch 0 stands in and
            // the checks below are skipped for it.
            const Waypoint* branch = a->at(2)->Turns[k.expected[j] < 0 ? 0 : k.expected[j]].get();
            if (k.expected[j] >= 0) {
                // A waypoint is a child of its route's object, so the route a branch belongs to is
                // found on the parent.
                EXPECT_EQ(car->wayHolder.get(), branch->transform().parent()->gameObject().getComponent<Waypoints_Holder>())
                    << "loop " << k.loop << " junction " << j;
                // For example, list entry 2 is B's index 3 with id 4, and the car must go on at
                // index 4.
                EXPECT_EQ(car->CurrentWayPoint, branch->id) << "loop " << k.loop << " junction " << j;
            }
        }
        // With two entries and no loop the list is used up at the second junction, which switches
        // KnowPath off. A looping list keeps it on.
        EXPECT_EQ(car->KnowPath, k.loop);
    }
}

TEST_F(RouteRuleTest, RandomBranchesReachEveryBranchAndTheFirstLookNeverUsesTheList) {
    // The fixed seed makes the sixty draws the same on each run, so the count of branches seen
    // cannot vary by luck.
    Random::setSeed(7);
    std::set<std::pair<Waypoints_Holder*, int>> seen;
    for (int i = 0; i < 60; ++i) {
        car->wayHolder = a;
        car->CurrentWayPoint = 2;
        car->wayPoint = a->at(2);
        car->TurnPointNow = false;
        seen.insert(step());
    }
    EXPECT_EQ(seen.size(), 3u);
    // A branch past its route's last waypoint goes on at the route's first.
    a->at(2)->Turns = {b->at(4)};
    // With a single branch left the draw has one possible result. Its id is 5, one past B's last
    // index 4, so the index wraps to 0.
    car->wayHolder = a;
    car->CurrentWayPoint = 2;
    car->wayPoint = a->at(2);
    car->TurnPointNow = false;
    EXPECT_EQ(step(), std::make_pair(b, 0));
}

/// A traffic car with its own controller and driver on flat ground, heading north.
class DriverTest : public TrafficTest {
protected:
    void SetUp() override {
        world().build([&] {
            target = &GameObject::create("target")->transform();
            target->setPosition({0, 0, 400});
            driver = makeCar({0, 0, 0});
            driver->SetTarget(*target);
        });
    }
    // Call this inside a world().build block, as the callers here do. The car still needs
    // SetTarget before it will drive anywhere.
    CarAIControlZolto* makeCar(Vec3 at) {
        GameObject* go = GameObject::create("traffic");
        go->setLayer(trafficLayers::kTrafficCar);
        go->transform().setPosition(at);
        auto* body = go->addComponent<Rigidbody>();
        body->setMass(1200);
        body->setCenterOfMass({0, 0.5f, 0});
        auto* box = go->addComponent<BoxCollider>();
        box->setCenter({0, 0.9f, 0});
        // The box spans heights 0.45 to 1.35 above the car's origin, which keeps its underside
        // clear of the ground and leaves the weight to the wheels.
        box->setSize({1.8f, 0.9f, 4.2f});
        for (int i = 0; i < 4; ++i) {
            GameObject* w = GameObject::create(CarControllerZolto::kWheelNames[i]);
            w->transform().setParent(&go->transform(), false);
            // Odd numbers go to the right and the first two to the front: 0 front left, 1 front
            // right, 2 rear left, 3 rear right. This order has to match kWheelNames.
            w->transform().setLocalPosition({i % 2 ? 0.75f : -0.75f, 0.43f, i < 2 ? 1.3f : -1.3f});
            w->addComponent<ZoltoWheel>();
        }
        go->addComponent<CarControllerZolto>();
        auto* d = go->addComponent<CarAIControlZolto>();
        // With both wander amounts at zero the car holds its speed and line, which the narrow
        // limits on sideways drift and speed depend on.
        d->m_AccelWanderAmount = 0.0f;
        d->m_LateralWanderDistance = 0.0f;
        return d;
    }
    CarControllerZolto& controller() { return *driver->m_CarControllerZolto; }
    Transform* target = nullptr;
    CarAIControlZolto* driver = nullptr;
};

TEST_F(DriverTest, ItReachesItsTopSpeedStraightAheadAndStandsWithBothBrakesWhenStopped) {
    seconds(20.0f);
    EXPECT_NEAR(controller().CurrentSpeed(), controller().MaxSpeed(), 4.0f);
    EXPECT_NEAR(driver->transform().position().x, 0.0f, 0.5f);
    EXPECT_GT(driver->transform().up().y, 0.99f);
    auto* follower = driver->gameObject().addComponent<TrafficCar>();
    // The follower is added by hand here, so its link to the driver is set by hand too; goBrake
    // changes the driver's brake sensitivity through it.
    follower->aiControl = driver;
    // The argument reads as permission to drive: false stops the car and true lets it go again.
    follower->goBrake(false);
    EXPECT_EQ(driver->m_BrakeSensitivity, TrafficCar::kStoppedBrakeSensitivity);
    seconds(4.0f);
    // The absolute value also catches a car that ends up rolling backwards.
    EXPECT_LT(std::fabs(controller().CurrentSpeed()), 1.0f);
    EXPECT_EQ(controller().brakeInput(), 1.0f);
    follower->goBrake(true);
    EXPECT_EQ(driver->m_BrakeSensitivity, TrafficCar::kDrivingBrakeSensitivity);
    seconds(3.0f);
    EXPECT_GT(controller().CurrentSpeed(), 15.0f);
}

TEST_F(DriverTest, CautionFollowsTheBendOrTheDistanceByTheBrakeCondition) {
    using BC = CarAIControlZolto::BrakeCondition;
    struct Case {
        BC condition;
        float corner, spin, distance, caution;
    };
    // The limits of 50 degrees and 100 metres turn the inputs into round fractions.
    driver->m_CautiousMaxAngle = 50.0f;
    driver->m_CautiousMaxDistance = 100.0f;
    for (const Case& k : {Case{BC::TargetDirectionDifference, 25, 0, 10, 0.5f},
                          Case{BC::TargetDirectionDifference, 10, 40, 10, 0.8f},
                          Case{BC::TargetDirectionDifference, 80, 0, 10, 1.0f},
                          Case{BC::TargetDistance, 80, 0, 25, 0.75f}, Case{BC::TargetDistance, 0, 45, 90, 0.9f},
                          Case{BC::NeverBrake, 90, 90, 0, 0.0f}}) {
        driver->m_BrakeCondition = k.condition;
        // By direction, the larger of corner and spin counts, over 50 and capped at 1: corner 10
        // with spin 40 gives 0.8, and corner 80 gives 1. By distance, the corner is ignored: 25 of
        // 100 metres gives 0.75, while at 90 metres a spin of 45 gives 0.9 and outweighs the 0.1
        // from the distance.
        EXPECT_NEAR(driver->caution(k.corner, k.spin, k.distance), k.caution, 1e-4f)
            << static_cast<int>(k.condition) << " " << k.corner << " " << k.spin << " " << k.distance;
    }
}

TEST_F(DriverTest, ItSlowsIntoABendAndTurnsTowardsItsTarget) {
    driver->m_CautiousSpeedFactor = 0.3f;
    // The target lies 45 degrees to the right, but its own heading is turned 90 degrees from the
    // car's, so position and bend are separate inputs.
    target->setPosition({60, 0, 60});
    target->setRotation(Quat::euler(0, 90, 0));  // the road turns east there
    seconds(6.0f);
    EXPECT_LT(controller().CurrentSpeed(), controller().MaxSpeed() * 0.6f);
    EXPECT_GT(driver->transform().position().x, 2.0f) << "steers right, towards the target";
}

TEST_F(DriverTest, TwoCarsInContactSteerApartForASecondAndTheOneBehindSlows) {
    CarAIControlZolto* ahead = nullptr;
    world().build([&] {
        // The boxes are 4.2 long and 1.8 wide, so an offset of 4 ahead and 1 sideways makes them
        // overlap by 0.2 and 0.8. The cars touch from the start without having to drive into each
        // other.
        ahead = makeCar({1.0f, 0, 4.0f});
        ahead->SetTarget(*target);
    });
    frames(1);
    // Touching: the rear car sees the other ahead and to its right.
    for (int i = 0; i < 30 && driver->m_AvoidOtherCarTime == 0.0f; ++i) frames(1);
    ASSERT_GT(driver->m_AvoidOtherCarTime, 0.0f);
    // The field holds the moment when avoiding ends, not a length of time, so it is compared with
    // the current time plus one second.
    EXPECT_NEAR(driver->m_AvoidOtherCarTime, static_cast<float>(Time::time()) + 1.0f, 0.1f);
    EXPECT_EQ(driver->m_AvoidOtherCarSlowdown, 0.5f);
    EXPECT_EQ(driver->m_AvoidPathOffset, -driver->m_LateralWanderDistance);
    EXPECT_EQ(ahead->m_AvoidOtherCarSlowdown, 1.0f) << "the other is behind it";
    EXPECT_EQ(ahead->m_AvoidPathOffset, ahead->m_LateralWanderDistance);
}

TEST_F(DriverTest, AHitStopsTheCarForGoodAndHonksAtMostOnce) {
    sfxPlay* effects = nullptr;
    world().build([&] {
        GameObject* go = GameObject::create("sfxPlay");
        go->addComponent<AudioSource>();
        effects = go->addComponent<sfxPlay>();
    });
    int horns = 0;
    for (int seed = 0; seed < 12; ++seed) {
        CarAIControlZolto* d = nullptr;
        world().build([&] {
            // The cars stand ten metres apart, beginning at x = 10, so that they touch neither
            // each other nor the fixture's own car at the origin.
            d = makeCar({10.0f * static_cast<float>(seed + 1), 0, 0});
            auto horn = std::make_shared<AudioClip>();
            horn->lengthSeconds = 5.0f;
            d->hornSFX.push_back(horn);
        });
        Random::setSeed(static_cast<unsigned long long>(seed));
        // Horns of earlier cars may still be sounding, so each car is judged by the difference in
        // the count.
        const int before = effects->source->activeOneShots();
        d->CarHited();
        // The second hit must change nothing: a car that drew its horn again could honk twice.
        d->CarHited();
        const int played = effects->source->activeOneShots() - before;
        EXPECT_LE(played, 1);
        horns += played;
        EXPECT_FALSE(d->m_Driving);
        EXPECT_TRUE(d->alreadyHit);
    }
    // Honking is left to chance, so over twelve seeds some cars must honk and some must stay
    // silent. Changing how many random numbers a hit draws can shift these totals.
    EXPECT_GT(horns, 0);
    EXPECT_LT(horns, 12);
}

TEST_F(DriverTest, WithoutATargetItHoldsTheCar) {
    // The driver must cope with an empty target by holding the brake instead of following a
    // position.
    driver->m_Target.reset();
    seconds(1.0f);
    EXPECT_EQ(controller().brakeInput(), 1.0f);
    EXPECT_LT(std::fabs(controller().CurrentSpeed()), 0.5f);
}

TEST_F(DriverTest, FarAwayItGlidesWithoutAJumpInPoseOrSpeedWhenItSwitches) {
    seconds(5.0f);
    const float before = controller().CurrentSpeed();
    controller().setPhysical(false);
    // No frame runs between the switch and this check, so the speed has to be carried over by
    // setPhysical itself.
    EXPECT_NEAR(controller().CurrentSpeed(), before, 0.5f);
    const Vec3 p0 = driver->transform().position();
    seconds(3.0f);
    // Speed is in km/h, and dividing by 3.6 gives metres per second. At 36 km/h the car must cover
    // more than 25 metres in the three seconds, which leaves half a second of slack.
    EXPECT_GT(driver->transform().position().z - p0.z, before / 3.6f * 2.5f);
    EXPECT_NEAR(driver->transform().position().y, p0.y, 0.05f);
    const float gliding = controller().CurrentSpeed();
    const Vec3 p1 = driver->transform().position();
    controller().setPhysical(true);
    frames(1);
    EXPECT_NEAR(controller().CurrentSpeed(), gliding, 1.5f);
    // Half a second or so lets the springs settle before the height is compared with the glide.
    frames(30);
    EXPECT_NEAR(driver->transform().position().y, p1.y, 0.06f) << "it lands on its springs where it glided";
    EXPECT_GT(driver->transform().up().y, 0.99f);
}

TEST_F(DriverTest, NearTheViewerTheCarIsPhysicalAndFarAwayItLeavesThePhysicsWorldUntilItIsHit) {
    NearPhysics* lod = nullptr;
    Collider* front = nullptr;
    Transform* eye = nullptr;
    world().build([&] {
        eye = &GameObject::create("eye")->transform();
        eye->setPosition({0, 2, 20});
        GameObject* box = GameObject::create(NearPhysics::kFrontBoxName);
        box->transform().setParent(&driver->transform(), false);
        front = box->addComponent<BoxCollider>();
        front->setIsTrigger(true);
        lod = driver->gameObject().addComponent<NearPhysics>();
        lod->viewer = eye;
    });
    frames(2);
    auto* body = driver->getComponent<Rigidbody>();
    EXPECT_TRUE(controller().physical());
    EXPECT_TRUE(body->enabled());
    // The viewer is moved instead of the car, so the distance changes while the car's own motion
    // stays undisturbed.
    eye->setPosition({0, 2, -300});
    seconds(0.3f);
    EXPECT_FALSE(controller().physical());
    EXPECT_FALSE(body->enabled());
    EXPECT_FALSE(driver->getComponent<BoxCollider>()->enabled());
    EXPECT_FALSE(front->enabled());
    seconds(2.0f);
    EXPECT_GT(controller().CurrentSpeed(), 10.0f) << "it drives on, gliding";
    // The car has driven on in the meantime, so the viewer is placed relative to where it is now.
    eye->setPosition(driver->transform().position() + Vec3(0, 2, 30));
    seconds(0.3f);
    EXPECT_TRUE(controller().physical());
    EXPECT_TRUE(front->enabled());
    Collision bump;
    Rigidbody* other = nullptr;
    world().build([&] { other = GameObject::create("bumper")->addComponent<Rigidbody>(); });
    bump.rigidbody = other;
    // The collision is handed straight to the component, so the rule is tested without staging a
    // crash.
    lod->onCollisionEnter(bump);
    eye->setPosition({0, 2, -900});
    // The earlier switch to gliding was done within 0.3 seconds, so a full second at this distance
    // would show it if the hit had not ruled it out.
    seconds(1.0f);
    EXPECT_TRUE(controller().physical()) << "a hit car stays physical";
}

}  // namespace
}  // namespace skid
