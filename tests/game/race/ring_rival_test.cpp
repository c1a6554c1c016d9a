// A rival lapping the free-ride world's ring road on the real map ground.
#include <gtest/gtest.h>

#include "content/world/free_ride_world.h"
#include "content/world/ring_route.h"
#include "game/race/waypoints.h"
#include "game/race/zolto_ai.h"
#include "support/world_fixture.h"

namespace skid {
namespace {

// Builds the free-ride ground, its ring route and one rival, then lets the rival drive with no
// help until it has gone round. Ground, route and rival are created in that order in a single
// build, since the rival is made from the route.
class RingRivalTest : public testing::WorldTest {};

TEST_F(RingRivalTest, ARivalLapsTheRingRoadOnItsOwn) {
    world().clock().fixedDeltaTime = 0.02f;
    const content::FreeRideLayout& layout = content::freeRideLayout();
    const content::RingRivalValues values;
    Waypoints_Holder* route = nullptr;
    ZoltoAI* rival = nullptr;
    world().build([&] {
        content::buildFreeRideGround(layout);
        route = content::buildRingRoute(layout, values);
        rival = content::buildRingRival(*route, 0, 3, values);
    });
    ASSERT_GT(route->count(), 20);
    frames(1);
    // Read after the first frame, when the waypoints have to be lying on the road.
    for (int i = 0; i < route->count(); ++i) EXPECT_LT(route->at(i)->transform().position().y, 0.5f);
    float fastest = 0.0f;
    const int lap = route->count() - 1;
    const int took = framesUntil(
        [&] {
            // The condition runs as the frames go by, so it also collects the top speed.
            fastest = std::max(fastest, rival->speed);
            return rival->passedWay >= lap + 1;
        },
        100 * 60);
    EXPECT_GT(took, 0) << "passed " << rival->passedWay << " of " << lap;
    EXPECT_GT(fastest, values.limitKmh * 0.8f);
    // Near the road's middle wherever it is.
    const Vec3 p = rival->transform().position();
    // The ring is a rectangle around the origin, so a car on the road is near one pair of sides
    // only. If the halves were 100 and 60, a car at (100, 20) would be 0 off in x and 40 off in z;
    // the smaller value is its distance from the road's middle.
    const float offX = std::fabs(std::fabs(p.x) - layout.loopHalfXM), offZ = std::fabs(std::fabs(p.z) - layout.loopHalfZM);
    EXPECT_LT(std::min(offX, offZ), layout.roadWidthM);
}

}  // namespace
}  // namespace skid
