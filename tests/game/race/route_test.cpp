// Laying out routes: adding waypoints, their angles, facing, grounding, checks, walls, and the
// run-time speed scaling.
#include <gtest/gtest.h>

#include "game/race/ai_checks.h"
#include "game/race/waypoints.h"
#include "game/race/zolto_wall_builder.h"
#include "platform/resources.h"
#include "support/world_fixture.h"

namespace skid {
namespace {

// Lays routes from lists of points and checks each tool that works on them: numbering, facing,
// bend angles, grounding, links, speed scaling and walls. The route helper creates the holder,
// adds a waypoint per point and can turn each towards the next, all in one build. Grounding needs
// colliders that are already in the world, so the tests build the ground first or leave the
// grounding to the first frame. Later tests cover walls, the spawn rig and goal points, which
// build on waypoints or stand beside them.
class RouteTest : public testing::WorldTest {
protected:
    /// A route through `points`, laid in one build.
    Waypoints_Holder* route(const std::vector<Vec3>& points, bool look = true) {
        Waypoints_Holder* holder = nullptr;
        world().build([&] {
            holder = GameObject::create("route")->addComponent<Waypoints_Holder>();
            for (Vec3 p : points) holder->checkRay(p);
            if (look) holder->lookStart();
        });
        return holder;
    }
    static Vec3 at(const Waypoints_Holder& r, int i) { return r.at(i)->transform().position(); }
};

TEST_F(RouteTest, WaypointsAreNamedAndNumberedInOrderAndAddingCopiesTheLastPose) {
    Waypoints_Holder* r = route({{0, 0, 0}, {0, 0, 30}});
    world().build([&] {
        // The two calls differ in more than spelling: this one is made on a waypoint and copies
        // the last pose, the next is made on the route and asks for the camera's pose.
        r->at(1)->addWaypoint(false);
        r->addwaypoint(true);
    });
    ASSERT_EQ(r->count(), 4);
    for (int i = 0; i < 4; ++i) {
        // Names count from 1 and ids from 0, so w1 has id 0.
        EXPECT_EQ(r->at(i)->gameObject().name(), "w" + std::to_string(i + 1));
        EXPECT_EQ(r->at(i)->id, i);
        EXPECT_EQ(r->at(i)->transform().parent(), &r->transform());
    }
    EXPECT_EQ(at(*r, 2), at(*r, 1));  // copied from the last waypoint
    EXPECT_EQ(at(*r, 3), r->transform().position());  // from the editor camera: the route's pose
    EXPECT_EQ(r->at(2)->transform().rotation().eulerAngles().y, r->at(1)->transform().rotation().eulerAngles().y);
}

TEST_F(RouteTest, WaypointsComeFromTheRouteTemplateWhenItHasOne) {
    Resources::registerTemplate("way box", [] {
        GameObject* go = GameObject::create("box");
        go->addComponent<Waypoint>()->percentspeed = 70.0f;
        return go;
    });
    Waypoints_Holder* r = nullptr;
    world().build([&] {
        r = GameObject::create("route")->addComponent<Waypoints_Holder>();
        // The template is looked up when a waypoint is made, so its name must be set before the
        // first checkRay. The 70 shows that the waypoint came from it, as a plain one starts at
        // 100.
        r->wayinst = "way box";
        r->checkRay({1, 2, 3});
    });
    ASSERT_EQ(r->count(), 1);
    EXPECT_EQ(r->at(0)->percentspeed, 70.0f);
    EXPECT_EQ(at(*r, 0), Vec3(1, 2, 3));
}

// NextAngle is 90 less the bend between the way in and the way out, whichever side it turns to.
// Going straight on gives 90, a right-angled corner gives 0 and a bend of 30 degrees gives 60.
TEST_F(RouteTest, NextAngleIsNinetyOnStraightsAndSmallIntoBendsEitherWay) {
    // Clockwise seen from above, then the same square mirrored (anticlockwise): w2, w3 and w0
    // are right bends in the first and left bends in the second, w1 lies on a straight.
    for (float side : {1.0f, -1.0f}) {
        Waypoints_Holder* r =
            route({{0, 0, 0}, {0, 0, 25}, {0, 0, 50}, {50 * side, 0, 50}, {50 * side, 0, 0}});
        r->nextAngleCalculate();
        ASSERT_EQ(r->angles.size(), 5u);
        EXPECT_NEAR(r->at(1)->NextAngle, 90.0f, 0.01f);
        EXPECT_NEAR(r->at(2)->NextAngle, 0.0f, 0.01f) << side;
        EXPECT_NEAR(r->at(3)->NextAngle, 0.0f, 0.01f) << side;
        EXPECT_NEAR(r->at(0)->NextAngle, 0.0f, 0.01f) << side;  // the way in comes from the last waypoint
        // The route keeps its own list of the same angles, with one entry per waypoint in the same
        // order.
        for (int i = 0; i < 5; ++i) EXPECT_EQ(r->angles[static_cast<std::size_t>(i)], r->at(i)->NextAngle);
    }
    // A gentle left bend of 30 degrees reads like a gentle right one: 60.
    Waypoints_Holder* gentle = route({{0, 0, 0}, {0, 0, 30}, {-15, 0, 30 + 25.98f}});
    gentle->nextAngleCalculate();
    EXPECT_NEAR(gentle->at(1)->NextAngle, 60.0f, 0.05f);
}

TEST_F(RouteTest, LookStartTurnsEachWaypointToTheNextAndTheLastToTheFirst) {
    Waypoints_Holder* r = route({{0, 0, 0}, {0, 0, 40}, {40, 0, 40}});
    EXPECT_NEAR(Vec3::angle(r->at(0)->transform().forward(), {0, 0, 1}), 0.0f, 0.01f);
    EXPECT_NEAR(Vec3::angle(r->at(1)->transform().forward(), {1, 0, 0}), 0.0f, 0.01f);
    // The last waypoint at (40, 0, 40) looks back to the first at the origin, along (-1, 0, -1).
    EXPECT_NEAR(Vec3::angle(r->at(2)->transform().forward(), Vec3(-1, 0, -1).normalized()), 0.0f, 0.01f);
}

TEST_F(RouteTest, GroundingDropsWaypointsOntoTheGroundUnderThemAndLeavesTheOthers) {
    world().build([&] {
        GameObject* ground = GameObject::create("ground");
        ground->transform().setPosition({0, 1.5f, 0});
        // The box is 1 m high around y = 1.5, so its top lies at 2.0 whatever height a waypoint
        // falls from. It reaches 20 m to each side, which leaves the waypoint at x = 100 with
        // nothing below it.
        ground->addComponent<BoxCollider>()->setSize({40, 1, 40});
    });
    Waypoints_Holder* r = route({{0, 10, 0}, {5, 30, 5}, {100, 10, 0}});
    r->groundall();
    EXPECT_NEAR(at(*r, 0).y, 2.0f, 1e-3f);
    EXPECT_NEAR(at(*r, 1).y, 2.0f, 1e-3f);
    EXPECT_EQ(r->at(0)->hit.collider->gameObject().name(), "ground");
    EXPECT_EQ(at(*r, 2), Vec3(100, 10, 0));  // nothing under it
    EXPECT_EQ(r->at(2)->hit.collider, nullptr);
}

TEST_F(RouteTest, ARouteLaidWithItsGroundDropsOntoItAtStart) {
    Waypoints_Holder* r = nullptr;
    world().build([&] {
        GameObject* ground = GameObject::create("ground");
        ground->addComponent<BoxCollider>()->setSize({40, 1, 40});
        r = GameObject::create("route")->addComponent<Waypoints_Holder>();
        r->checkRay({0, 6, 0});
        r->groundall();  // the ground is not in the world yet
        // The flag repeats the grounding once the route starts. The call above found no ground and
        // left the waypoint at 6; after one frame it lies on the box top at 0.5.
        r->groundAtStart = true;
    });
    EXPECT_EQ(at(*r, 0).y, 6.0f);
    frames(1);
    EXPECT_NEAR(at(*r, 0).y, 0.5f, 1e-3f);
}

TEST_F(RouteTest, ChecksLinkToTheNextWaypointAndCloseTheCircleOnlyWhenAsked) {
    for (bool circle : {false, true}) {
        Waypoints_Holder* r = route({{0, 0, 0}, {0, 0, 20}, {20, 0, 20}});
        world().build([&] {
            for (int i = 0; i < 3; ++i) r->at(i)->gameObject().addComponent<AIChecks>();
        });
        r->circleChecks = circle;
        // The links are made by this call, so circleChecks has to be set before it. Without the
        // circle the last check keeps no next one.
        r->setChecks();
        auto checks = [&](int i) { return r->at(i)->getComponent<AIChecks>(); };
        EXPECT_EQ(checks(0)->nextId.get(), checks(1));
        EXPECT_EQ(checks(1)->nextId.get(), checks(2));
        EXPECT_EQ(checks(2)->nextId.get(), circle ? checks(0) : nullptr);
    }
}

TEST_F(RouteTest, DeletingDestroysEveryWaypoint) {
    Waypoints_Holder* r = route({{0, 0, 0}, {0, 0, 20}});
    r->deleteallwaypoints();
    // The counts are read a frame later, when the destroyed waypoints have to be gone from the
    // list and from the route's children.
    frames(1);
    EXPECT_EQ(r->count(), 0);
    EXPECT_EQ(r->transform().childCount(), 0);
}

TEST_F(RouteTest, SpeedSharesScaleFromTheirValuesAtCreation) {
    Waypoints_Holder* r = nullptr;
    world().build([&] {
        r = GameObject::create("route")->addComponent<Waypoints_Holder>();
        r->useInreaseSpeed = true;
        r->checkRay({0, 0, 0});
        r->checkRay({0, 0, 10});
        // This value is set in the same build, before the route keeps its starting values, so 80
        // is the base that gets scaled: 80 × 1.5 = 120. The untouched waypoint goes from 100 to
        // 150; compounding over three frames would have made that 337.5.
        r->at(1)->percentspeed = 80.0f;
    });
    r->increaseX = 1.5f;
    frames(3);  // scaling the stored values every frame does not compound
    EXPECT_FLOAT_EQ(r->at(0)->percentspeed, 150.0f);
    EXPECT_FLOAT_EQ(r->at(1)->percentspeed, 120.0f);
}

TEST_F(RouteTest, WallsSpanEachLegAndCloseTheLoopWhenAsked) {
    Resources::registerTemplate("wall", [] { return GameObject::create("wall"); });
    for (bool loop : {false, true}) {
        Waypoints_Holder* r = route({{0, 0, 0}, {0, 0, 30}, {40, 0, 30}});
        ZoltoWallBuilder* builder = nullptr;
        world().build([&] {
            builder = GameObject::create("walls")->addComponent<ZoltoWallBuilder>();
            builder->wayholder = r;
            builder->wallMesh = "wall";
            builder->HeigthWall = 2.0f;
            builder->WeightWall = 0.3f;
            builder->loopWall = loop;
            builder->BuildWalls();
        });
        // Three waypoints have two legs between them, and the loop adds a third from the last back
        // to the first.
        ASSERT_EQ(builder->walls.size(), loop ? 3u : 2u);
        Transform& leg = builder->walls[1]->transform();
        EXPECT_EQ(leg.parent(), &r->at(1)->transform());
        // The second leg runs from (0, 0, 30) to (40, 0, 30). Its wall hangs on the waypoint where
        // the leg begins, sits at the midpoint and is stretched along z to the full 40 m, with the
        // thickness in x and the height in y.
        EXPECT_LT(Vec3::distance(leg.position(), {20, 0, 30}), 1e-3f);
        EXPECT_EQ(leg.localScale(), Vec3(0.3f, 2.0f, 40.0f));
        builder->HeigthWall = 3.0f;
        // New settings are applied to the walls already standing: the same object gets the new
        // height and keeps its length.
        builder->ChangeSettings();
        EXPECT_EQ(leg.localScale(), Vec3(0.3f, 3.0f, 40.0f));
        builder->DeleteWalls();
        EXPECT_TRUE(builder->walls.empty());
    }
}

TEST_F(RouteTest, SpawnBoxRigFastensItselfToThePlayerOnceItExists) {
    changeBySpeed* rig = nullptr;
    world().build([&] { rig = GameObject::create("spawn boxes")->addComponent<changeBySpeed>(); });
    // With no player in the world the rig has to keep waiting without failing, and pick the player
    // up in a later frame.
    frames(2);
    EXPECT_FALSE(rig->setedParent);
    GameObject* player = nullptr;
    world().build([&] {
        player = GameObject::create("Player");
        player->transform().setPosition({5, 0, 9});
    });
    frames(1);
    EXPECT_TRUE(rig->setedParent);
    EXPECT_EQ(rig->transform().parent(), &player->transform());
    // Fastening also moves the rig to the player's place, since it was created elsewhere.
    EXPECT_EQ(rig->transform().position(), Vec3(5, 0, 9));
}

TEST_F(RouteTest, GoalsAreTheNearestPointAcrossTheGroundOrRandomWithoutANextWaypoint) {
    AIChecks *checks = nullptr, *next = nullptr;
    world().build([&] {
        GameObject* go = GameObject::create("checks");
        for (Vec3 p : {Vec3(10, 0, 0), Vec3(0, 0, 10), Vec3(-10, 0, 0)}) {
            GameObject* goal = GameObject::create("goal");
            goal->transform().setParent(&go->transform(), false);
            goal->transform().setLocalPosition(p);
        }
        checks = go->addComponent<AIChecks>();
        next = GameObject::create("next")->addComponent<AIChecks>();
    });
    // Three goals give four entries, because the object's own position is in the list too.
    ASSERT_EQ(checks->allPos.size(), 4u);
    EXPECT_NE(checks->getGoal(1, {0, 0, 0}), Vec3::zero());  // no next: a goal point, not the centre
    checks->nextId = next;
    // Across the ground (1, 12) is about 2.2 m from the goal at (0, 10), while the other two goals
    // are 15 m away or more.
    EXPECT_EQ(checks->getGoal(1, {1, 50, 12}), Vec3(0, 0, 10));  // height does not count
}

}  // namespace
}  // namespace skid
