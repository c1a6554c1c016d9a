/*
 * Checks the lanes that deriveLanes makes from a small road map. Each test builds a map, derives
 * the network and follows indices through it: roadLanes leads from a road to its lanes, and next
 * leads from a lane to the turn or connector after it and on to another road's lane. The cases
 * cover lane placement, dead ends, a junction with its signal phases, projecting a point onto a
 * lane, and a road without points.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/lane_traffic.h"
#include "traffic_fixture.h"

namespace skid {
namespace {

using testing::straightRoad;
using testing::tJunction;

TEST(LaneNetwork, ARoadGivesLanesBothWaysEachOnTheRightOfItsWay) {
    const LaneNetwork net = deriveLanes(straightRoad(100.0f, 2));
    ASSERT_EQ(net.roadLanes.size(), 1u);
    ASSERT_EQ(net.roadLanes[0].size(), 4u);
    // Along +z the right is +x; coming back it is -x. Lane 0 of each way is nearest the middle.
    const struct { int lane; float x; float wayZ; } expected[] = {{0, 1.75f, 1}, {1, 5.25f, 1}, {2, -1.75f, -1}, {3, -5.25f, -1}};
    // The offsets are half and one and a half times a lane width of 3.5. Lanes 0 and 1 run with
    // the road, 2 and 3 against it.
    for (const auto& e : expected) {
        SCOPED_TRACE(e.lane);
        const TrafficLane& lane = net.lanes[static_cast<std::size_t>(net.roadLanes[0][static_cast<std::size_t>(e.lane)])];
        Vec3 way;
        // Halfway along, both directions give the same spot on the road, so one distance serves
        // all four lanes.
        const Vec3 middle = lane.pointAt(50.0f, &way);
        EXPECT_NEAR(middle.x, e.x, 1e-3f);
        EXPECT_NEAR(way.z, e.wayZ, 1e-4f);
        EXPECT_NEAR(lane.length(), 100.0f, 1e-3f);
        EXPECT_EQ(lane.road, 0);
        EXPECT_EQ(lane.laneOnRoad, e.lane);
    }
}

TEST(LaneNetwork, AtADeadEndEachLaneTurnsBackIntoItsCounterpart) {
    const LaneNetwork net = deriveLanes(straightRoad(100.0f, 2));
    for (int k = 0; k < 4; ++k) {
        const TrafficLane& lane = net.lanes[static_cast<std::size_t>(net.roadLanes[0][static_cast<std::size_t>(k)])];
        ASSERT_EQ(lane.next.size(), 1u) << k;
        const TrafficLane& turn = net.lanes[static_cast<std::size_t>(lane.next[0])];
        // A turn belongs to no road, which is marked by -1.
        EXPECT_EQ(turn.road, -1);
        ASSERT_EQ(turn.next.size(), 1u);
        // Two lanes each way make the counterpart two places on, wrapping round: 0 leads to 2, and
        // 3 leads to 1.
        EXPECT_EQ(turn.next[0], net.roadLanes[0][static_cast<std::size_t>((k + 2) % 4)]);
        // The turn starts where the lane ends and ends where the other lane starts.
        EXPECT_LT(Vec3::distance(turn.points.front(), lane.points.back()), 1e-3f);
        EXPECT_LT(Vec3::distance(turn.points.back(), net.lanes[static_cast<std::size_t>(turn.next[0])].points.front()), 1e-3f);
    }
}

TEST(LaneNetwork, AJunctionJoinsEveryWayInToEveryOtherRoadAndNeverBack) {
    const TrafficMap map = tJunction(true);
    const LaneNetwork net = deriveLanes(map);
    // Lanes into the junction: road 0 forward, road 1 backward, road 2 forward.
    const int into[3] = {net.roadLanes[0][0], net.roadLanes[1][1], net.roadLanes[2][0]};
    for (int in : into) {
        const TrafficLane& lane = net.lanes[static_cast<std::size_t>(in)];
        SCOPED_TRACE(lane.road);
        EXPECT_NEAR(Vec3::distance(lane.points.back(), map.junctions[0].centre), 9.17f, 0.05f) << "stops at the edge";
        EXPECT_EQ(lane.junction, 0);
        // Three roads meet here, so a lane coming in has two others to go to.
        ASSERT_EQ(lane.next.size(), 2u);
        std::vector<int> roads;
        for (int c : lane.next) {
            const TrafficLane& connector = net.lanes[static_cast<std::size_t>(c)];
            EXPECT_EQ(connector.junction, 0);
            EXPECT_EQ(connector.fromRoad, lane.road);
            // A connector is not part of a road, so the road it leads to is read from the lane
            // after it.
            roads.push_back(net.lanes[static_cast<std::size_t>(connector.next[0])].road);
        }
        EXPECT_EQ(std::count(roads.begin(), roads.end(), lane.road), 0) << "no turning back";
    }
    // West and east face each other and share a phase; south has the other.
    EXPECT_EQ(net.phases[0][0], net.phases[0][1]);
    EXPECT_NE(net.phases[0][0], net.phases[0][2]);
}

TEST(LaneNetwork, ProjectingAPointGivesItsDistanceAlongAndItsSideOffset) {
    const LaneNetwork net = deriveLanes(straightRoad(100.0f));
    const TrafficLane& lane = net.lanes[static_cast<std::size_t>(net.roadLanes[0][0])];
    float right = 0.0f;
    EXPECT_NEAR(lane.project({3.75f, 0.0f, 40.0f}, &right), 40.0f, 1e-3f);
    // The lane's centre is at x = 1.75, so a point at x = 3.75 lies 2 to its right; z = 40 is the
    // distance along.
    EXPECT_NEAR(right, 2.0f, 1e-3f);
}

TEST(LaneNetwork, ARoadWithTooFewPointsHasNoLanesAndTheRestStillDo) {
    TrafficMap map = straightRoad(50.0f);
    // The added road has no points. It still gets an entry in roadLanes, an empty one, so road
    // numbers stay valid as indices.
    map.roads.push_back(TrafficRoad{});
    const LaneNetwork net = deriveLanes(map);
    EXPECT_EQ(net.roadLanes[0].size(), 2u);
    EXPECT_TRUE(net.roadLanes[1].empty());
}

}  // namespace
}  // namespace skid
