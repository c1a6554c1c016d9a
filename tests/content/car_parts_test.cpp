// The reusable part meshes: tyres and the disc designs the garage swaps between.
#include <gtest/gtest.h>

#include <set>

#include "content/cars/car_meshes.h"
#include "content/cars/part_designs.h"
#include "content/cars/wheel_meshes.h"
#include "content/mesh_checks.h"

namespace skid::content {
namespace {

using testing::signedVolume;
using testing::uvInUnitSquare;
using testing::windingMismatches;

// The tests run at both details, as the coarser mesh has to keep the same size and winding as the
// full one.
constexpr WheelDetail kDetails[] = {WheelDetail::Full, WheelDetail::Far};

// Extents are half sizes, so x is compared with half the width and y with the radius itself.
TEST(WheelMeshTest, TyreIsAClosedWheelAboutTheXAxisAtEitherDetail) {
    const float radius = 0.33f, width = 0.24f;
    for (WheelDetail detail : kDetails) {
        SCOPED_TRACE(static_cast<int>(detail));
        const Mesh tyre = makeTyreMesh(radius, width, detail);
        ASSERT_TRUE(tyre.valid());
        // Ahead of the volume check, because signed volume only means something when the triangles
        // face one way.
        EXPECT_EQ(windingMismatches(tyre), 0);
        EXPECT_TRUE(uvInUnitSquare(tyre));
        const Bounds b = tyre.bounds();
        EXPECT_NEAR(b.extents.x, width / 2, 1e-4f);
        EXPECT_NEAR(b.extents.y, radius, 1e-4f);
        // A many-sided wheel with a corner at the top reaches the full radius in y, but may have a
        // flat side at the front, so z is allowed to fall up to 5% short.
        EXPECT_GT(b.extents.z, 0.95f * radius);
        EXPECT_LE(b.extents.z, radius + 1e-4f);
        EXPECT_LT(b.center.magnitude(), 1e-4f);
        // A many-sided cylinder less the disc recess, wound outwards.
        const float cylinder = kPi * radius * radius * width;
        EXPECT_GT(signedVolume(tyre), 0.7f * cylinder);
        // The tyre lies inside the true cylinder, so its volume is smaller; a mesh wound inwards
        // would come out negative and fail the bound above.
        EXPECT_LT(signedVolume(tyre), cylinder);
    }
    // The far tyre has to save at least a third of the triangles, or the second detail would gain
    // little.
    EXPECT_LT(makeTyreMesh(radius, width, WheelDetail::Far).triangleCount(),
              makeTyreMesh(radius, width).triangleCount() * 2 / 3);
}

TEST(WheelMeshTest, DiscDesignsDifferAndFitInsideTheRimAtEitherDetail) {
    const float radius = 0.33f, width = 0.24f;
    for (WheelDetail detail : kDetails) {
        // Triangle counts serve as fingerprints. Two designs with equal counts fail the test even
        // if they look different, so a new design needs a count of its own at each detail.
        std::set<std::size_t> triangleCounts;
        for (int i = 0; i < kDiscDesignCount; ++i) {
            const Mesh disc = makeDiscMesh(discDesignAt(i), radius, width, detail);
            SCOPED_TRACE(::testing::Message() << "design " << i << " detail " << static_cast<int>(detail));
            ASSERT_TRUE(disc.valid());
            EXPECT_GT(disc.triangleCount(), 10u);
            EXPECT_EQ(windingMismatches(disc), 0);
            EXPECT_TRUE(uvInUnitSquare(disc));
            const Bounds b = disc.bounds();
            // For the 0.33 m tyre the disc's radius must lie between 0.132 m and 0.231 m: large
            // enough to fill the recess, small enough to stay inside the rim.
            EXPECT_LT(std::max(b.extents.y, b.extents.z), radius * 0.7f) << "inside the tyre's rim";
            EXPECT_GT(std::max(b.extents.y, b.extents.z), radius * 0.4f);
            // The disc's own origin is the reference here: with a width of 0.24 m it may reach
            // 0.024 m outwards and 0.12 m inwards.
            EXPECT_LT(b.max().x, width * 0.1f) << "barely proud of the tyre face";
            EXPECT_GT(b.min().x, -width * 0.5f) << "not through the tyre";
            triangleCounts.insert(disc.triangleCount());
            if (detail == WheelDetail::Far) {
                EXPECT_LT(disc.triangleCount(), makeDiscMesh(discDesignAt(i), radius, width).triangleCount() / 2);
            }
        }
        // The set is made anew for each detail, so designs are compared only with others at the
        // same detail.
        EXPECT_EQ(triangleCounts.size(), static_cast<std::size_t>(kDiscDesignCount)) << "the designs still tell apart";
    }
}

TEST(WheelMeshTest, GarageIndicesWrapRoundTheDesigns) {
    EXPECT_EQ(discDesignAt(0), DiscDesign::Spokes);
    EXPECT_EQ(discDesignAt(kDiscDesignCount), discDesignAt(0));
    // Stepping back from the first design must reach the last. A plain % would give -1 here, since
    // C++ keeps the sign of the dividend.
    EXPECT_EQ(discDesignAt(-1), discDesignAt(kDiscDesignCount - 1));
}

TEST(PartDesignTest, SpoilerDesignsAreDistinctWingsStandingOnTheirFeet) {
    std::set<std::size_t> triangleCounts;
    for (int i = 0; i < kSpoilerDesignCount; ++i) {
        SCOPED_TRACE(i);
        const std::shared_ptr<Mesh> wing = spoilerDesignMesh(i);
        ASSERT_NE(wing, nullptr);
        ASSERT_TRUE(wing->valid());
        EXPECT_EQ(windingMismatches(*wing), 0);
        const Bounds b = wing->bounds();
        // An extent of 0.5 is half of one metre. The holder's scale then equals the wing's width
        // in metres, which holds only while every design keeps this size.
        EXPECT_NEAR(b.extents.x, 0.5f, 0.02f) << "a metre across, for the holder to scale";
        // The feet rest at the mesh's origin, so placing the wing at a point on the body stands it
        // there.
        EXPECT_GE(b.min().y, -1e-4f) << "nothing below the feet";
        triangleCounts.insert(wing->triangleCount());
    }
    EXPECT_EQ(triangleCounts.size(), static_cast<std::size_t>(kSpoilerDesignCount));
}

// Comparing pointers shows that repeated calls hand out the same mesh and do not build another.
TEST(PartDesignTest, EachDesignIsOneSharedMeshAndUnknownDesignsHaveNone) {
    EXPECT_EQ(discDesignMesh(3), discDesignMesh(3));
    EXPECT_EQ(discDesignMeshes().size(), static_cast<std::size_t>(kDiscDesignCount));
    EXPECT_EQ(spoilerDesignMeshes().size(), static_cast<std::size_t>(kSpoilerDesignCount));
    // Both ends just outside the range are tried. Unlike discDesignAt, these lookups do not wrap
    // an index round.
    for (int bad : {-1, kDiscDesignCount}) EXPECT_EQ(discDesignMesh(bad), nullptr);
    for (int bad : {-1, kSpoilerDesignCount}) EXPECT_EQ(spoilerDesignMesh(bad), nullptr);
}

}  // namespace
}  // namespace skid::content
