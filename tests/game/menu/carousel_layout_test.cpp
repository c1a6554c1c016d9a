// The carousel's layout: where cards stand for a scroll offset, and the way back to the offset.
#include <gtest/gtest.h>

#include "game/menu/carousel_layout.h"

namespace skid {
namespace {

using carousel::Pose;
using carousel::Shape;

TEST(CarouselLayoutTest, CardsCurveAwayFromTheCentreAndTurn) {
    struct Case {
        float offset;  // card index 0 at spacing 1: offset = 1 - position
        Pose pose;
    };
    const Shape shape;
    for (const Case c : {Case{0.0f, {0.0f, -0.5f, 0.0f}}, Case{0.5f, {0.5f, -0.25f, 25.0f}},
                         Case{-0.5f, {-0.5f, -0.25f, -25.0f}}, Case{1.0f, {1.0f, 0.0f, 50.0f}},
                         Case{-1.0f, {-1.0f, 0.0f, -50.0f}}, Case{5.0f, {3.0f, 0.0f, 50.0f}},
                         Case{-5.0f, {-3.0f, 0.0f, -50.0f}}}) {
        const Pose p = carousel::poseOf(shape, 0, 1.0f - c.offset);
        EXPECT_NEAR(p.x, c.pose.x, 1e-5f) << c.offset;
        EXPECT_NEAR(p.z, c.pose.z, 1e-5f) << c.offset;
        EXPECT_NEAR(p.yawDegrees, c.pose.yawDegrees, 1e-4f) << c.offset;
        EXPECT_NEAR(carousel::offsetForX(p.x), c.offset, 1e-5f) << c.offset;
    }
}

TEST(CarouselLayoutTest, TheClosestCardTakesTheFirstExactCentreAndTheEarlierOfATie) {
    EXPECT_EQ(carousel::closest({}), -1);
    EXPECT_EQ(carousel::closest({0.5f, -0.5f}), 0);
    EXPECT_EQ(carousel::closest({2.0f, 0.0f, 0.0f}), 1);
    EXPECT_EQ(carousel::closest({-2.0f, 1.5f, -0.2f}), 2);
}

}  // namespace
}  // namespace skid
