// The car table: numbers the vehicle code can drive, and sizes the wheels fit.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/cars/car_profile.h"
#include "content/cars/wheel_meshes.h"

namespace skid::content {
namespace {

constexpr float kGravity = 9.81f;

// Narrower limits than the general test below, for the regular ids only. Those ids come first in
// the table, so kRegularCarCount splits the cars with a spoiler from those without.
TEST(CarProfileTest, RoadCarsStayInTheArcadeRange) {
    for (int id = 0; id < kRegularCarCount; ++id) {
        const Handling& h = carProfile(id).handling;
        EXPECT_GE(h.massKg, 1100) << id;
        EXPECT_LE(h.massKg, 1600) << id;
        EXPECT_GE(h.topSpeedKmh, 170) << id;
        EXPECT_LE(h.topSpeedKmh, 260) << id;
        EXPECT_TRUE(hasSpoiler(carProfile(id).style)) << id;
    }
    for (int id = kRegularCarCount; id < kCarCount; ++id) EXPECT_FALSE(hasSpoiler(carProfile(id).style)) << id;
}

// Limits wide enough for the one-off vehicles too, followed by checks that body, wheels and
// springs agree with each other.
TEST(CarProfileTest, EveryCarIsDrivableAndItsWheelsFit) {
    std::set<std::string> names;
    for (int id = 0; id < kCarCount; ++id) {
        const CarProfile& c = carProfile(id);
        SCOPED_TRACE(c.name);
        names.insert(c.name);
        const Handling& h = c.handling;
        EXPECT_GT(h.massKg, 100);
        EXPECT_LT(h.massKg, 4000);
        EXPECT_GE(h.topSpeedKmh, 100);
        EXPECT_LE(h.topSpeedKmh, 260);
        EXPECT_GT(h.engineTorqueNm, 0);
        EXPECT_GT(h.brakeTorqueNm, 0);
        EXPECT_GT(h.nitroTorqueNm, 0);
        EXPECT_GT(h.maxSteerDeg, 15);
        EXPECT_LT(h.maxSteerDeg, 50);
        EXPECT_GT(h.sidewaysGrip, 0.5f);
        EXPECT_LT(h.sidewaysGrip, 1.5f);
        EXPECT_GT(h.centreOfMassHeightM, 0);
        // The centre of mass has to lie inside the car's height.
        EXPECT_LT(h.centreOfMassHeightM, c.body.heightM);

        const BodySize& b = c.body;
        EXPECT_LT(b.groundClearanceM, b.heightM);
        EXPECT_LT(b.widthM, b.lengthM);
        const WheelSetup& w = c.wheels;
        EXPECT_GT(w.radiusM, 0.1f);
        EXPECT_GT(w.massKg, 0);
        // Each end wheel reaches one radius past its axle, so the tyres span the wheelbase plus
        // two radii.
        EXPECT_LE(b.wheelbaseM + 2 * w.radiusM, b.lengthM) << "wheels within the car's length";
        EXPECT_LT(b.groundClearanceM, 2 * w.radiusM) << "body above the ground, below the tyre tops";
        for (float track : {w.trackFrontM, w.trackRearM}) {
            // Track is measured between the wheels' centres, so the inner faces are apart only
            // when it exceeds one tyre width.
            EXPECT_GT(track, w.widthM) << "left and right tyres must not touch";
            EXPECT_GT(track, 0.6f * b.widthM);
            EXPECT_LT(track, 1.3f * b.widthM);
        }
        // Standing still the springs must hold the car without bottoming out.
        const float sagM = h.massKg * kGravity / 4 / w.springNPerM;
        // Each spring carries a quarter of the weight. For example 1200 kg gives 2943 N a wheel,
        // and a 30000 N/m spring then sinks about 0.098 m, which must be less than the travel.
        EXPECT_LT(sagM, w.suspensionTravelM);
        EXPECT_GT(w.damperNsPerM, 0);

        EXPECT_GE(c.look.discDesign, 0);
        EXPECT_LT(c.look.discDesign, kDiscDesignCount);
        EXPECT_GE(c.look.raceNumber, 0);
        // Race numbers have at most two digits.
        EXPECT_LE(c.look.raceNumber, 99);
    }
    // A set drops repeats, so a name used twice leaves it smaller than the table.
    EXPECT_EQ(names.size(), static_cast<std::size_t>(kCarCount)) << "names are unique";
}

TEST(CarProfileTest, UnknownIdsReadTheFirstCar) {
    // Addresses are compared, so this shows the very same entry comes back and not just equal
    // numbers. The first id past the end is included.
    for (int id : {-1, kCarCount, 1000}) EXPECT_EQ(&carProfile(id), &carProfile(0)) << id;
    // The last valid id must still have its own entry; a bound one too low would send it to the
    // first car.
    EXPECT_NE(&carProfile(kCarCount - 1), &carProfile(0));
}

}  // namespace
}  // namespace skid::content
