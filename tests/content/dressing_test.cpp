// The props that dress the maps: enough of them, each a car can hit solid, none on a road, a
// ramp, a spawn point or a race route, and the same every visit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/world/dressing.h"
#include "content/world/free_ride_world.h"
#include "content/world/road_network.h"
#include "content/world/world_meshes.h"
#include "mesh_checks.h"
#include "platform/physics.h"
#include "content/levels/levels.h"
#include "game/race/waypoints.h"
#include "support/free_ride_fixture.h"
#include "support/level_fixture.h"

namespace skid {
namespace {

/// Whether p is on the strip's asphalt or kerbs, `marginM` to spare.
bool onStrip(Vec3 p, const content::RoadStrip& s, float marginM) {
    // Height is dropped by zeroing y, so a prop on a slope is judged by its place on the map
    // alone.
    const Vec3 ab{s.to.x - s.from.x, 0, s.to.z - s.from.z}, ap{p.x - s.from.x, 0, p.z - s.from.z};
    // Projecting ap on the strip's direction gives metres along it from its start. The two ends
    // must differ in x or z, since the length divides.
    const float length = ab.magnitude(), along = Vec3::dot(ap, ab) / length;
    // Dividing along by the length again scales ab to the foot of the perpendicular, and what is
    // left of ap is the sideways offset. With an 8 m wide strip and a 1 m margin, p counts as on
    // it when less than 5 m from the centre line and less than 1 m beyond either end.
    return along > -marginM && along < length + marginM && (ap - ab * (along / length)).magnitude() < s.widthM * 0.5f + marginM;
}

/// Horizontal distance from p to the segment a-b.
float distanceToSegment(Vec3 p, Vec3 a, Vec3 b) {
    const Vec3 ab{b.x - a.x, 0, b.z - a.z}, ap{p.x - a.x, 0, p.z - a.z};
    const float length2 = Vec3::dot(ab, ab);
    // Clamping keeps the nearest point between the ends: for a (0,0), b (10,0) and p (13,4),
    // 130/100 becomes 1 and the distance is 5. A segment of no length gives t = 0, so passing one
    // point twice measures the plain distance to it, as the free ride test does.
    const float t = length2 > 0.0f ? std::clamp(Vec3::dot(ap, ab) / length2, 0.0f, 1.0f) : 0.0f;
    return (ap - ab * t).magnitude();
}

// Gives an empty list when the scene has no "Dressing" object. The placement tests therefore
// assert a minimum count first, or their loops would pass without checking a single prop.
std::vector<Transform*> props() {
    std::vector<Transform*> out;
    if (GameObject* root = GameObject::find("Dressing"))
        out = root->transform().children();
    return out;
}

TEST(PropMeshes, EveryKindIsAValidMeshFacingOutwardsAndStandingOnTheGround) {
    const content::PropKit& kit = content::propKit();
    std::vector<const content::PropKind*> kinds{&kit.lampPost, &kit.fence, &kit.chevronSign, &kit.directionSign, &kit.barrier};
    // The loop takes each kind by reference because its address is kept; a copy would leave the
    // list pointing at a dead loop variable.
    for (const auto* list : {&kit.broadleaf, &kit.pines, &kit.poplars, &kit.bushes, &kit.rocks})
        for (const content::PropKind& k : *list) kinds.push_back(&k);
    for (const content::PropKind* k : kinds) {
        SCOPED_TRACE(k->mesh->name);
        EXPECT_TRUE(k->mesh->valid());
        EXPECT_EQ(testing::windingMismatches(*k->mesh), 0);
        const Bounds b = k->mesh->bounds();
        // The lowest point may lie up to 0.35 m above or below the ground plane at y = 0.
        EXPECT_NEAR(b.min().y, 0.0f, 0.35f) << "stands on its foot";
        // A zero solidSize.x marks a kind without a solid box. For the others the box top, centre
        // plus half the height, may not rise above the mesh, or cars would hit empty air: height 2
        // centred at 1 ends at 2.
        if (k->solidSize.x > 0.0f) {
            EXPECT_LE(k->solidSize.y * 0.5f + k->solidCentre.y, b.max().y + 0.01f) << "solid within the prop";
        }
        if (!k->farMesh) continue;
        // The look-alike seen from afar: cheaper, and the same size, so nothing jumps at the switch.
        EXPECT_TRUE(k->farMesh->valid());
        EXPECT_EQ(testing::windingMismatches(*k->farMesh), 0);
        // Written as a product to stay in whole numbers: a mesh of 400 vertices allows a far mesh
        // of 299 at most, as 300 * 4 is not below 1200.
        EXPECT_LT(k->farMesh->vertices.size() * 4, k->mesh->vertices.size() * 3) << "a quarter of the vertices fewer at least";
        const Bounds far = k->farMesh->bounds();
        // Each axis is held to the same tolerance, taken from the whole box, so a thin prop is not
        // failed for a small change across its thin side. Extents of (1, 4, 1) have a magnitude of
        // about 4.24 and allow about 0.64 per axis.
        for (float extent : {far.extents.x - b.extents.x, far.extents.y - b.extents.y, far.extents.z - b.extents.z})
            EXPECT_LT(std::fabs(extent), 0.15f * b.extents.magnitude()) << "about the same box";
        EXPECT_GE(k->farFromM, 40.0f) << "switched where the change does not show";
    }
}

TEST(DriftBowlMesh, ItsOutsideSlopesBackToTheGroundInsteadOfStandingAsAWall) {
    const auto& l = content::freeRideLayout();
    const Color c = Color::white();
    const Mesh bowl = content::bowlMesh(l.bowlFlatRadiusM, l.bowlRimRadiusM, l.bowlRimHeightM, l.bowlBermM, 32,
                                        {c, c, c, c, c, c});
    int outside = 0;
    for (std::size_t i = 0; i < bowl.vertices.size(); ++i) {
        const Vec3 v = bowl.vertices[i];
        // Vertices up to half a metre beyond the rim radius are left out, so only the outer slope
        // is held to the steepness limit.
        if (std::hypot(v.x, v.z) <= l.bowlRimRadiusM + 0.5f) continue;
        ++outside;
        // For a unit normal, a y above 0.3 means the face tilts less than about 73 degrees from
        // level; an upright wall would have 0.
        ASSERT_GT(bowl.normals[i].y, 0.3f) << "a face outside the rim stands upright";
    }
    // Without this count the loop above would also pass for a bowl that has no outside at all.
    EXPECT_GT(outside, 0);
    EXPECT_NEAR(bowl.bounds().extents.x, l.bowlRimRadiusM + 1.2f + l.bowlBermM, 0.5f) << "the slope reaches the ground out there";
    EXPECT_EQ(testing::windingMismatches(bowl), 0);
}

/// Area of the mesh's upward faces, summed over every mesh.
float upwardArea(const std::vector<Mesh>& meshes) {
    float area = 0.0f;
    for (const Mesh& m : meshes)
        for (std::size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
            const Vec3 a = m.vertices[m.triangles[t]], b = m.vertices[m.triangles[t + 1]], c = m.vertices[m.triangles[t + 2]];
            // Half the y of the cross product is the triangle's area seen from above, with a sign:
            // walls add nothing and downward faces subtract. For a (0,0,0), b (0,0,2) and c
            // (2,0,0) it is 4 * 0.5 = 2.
            area += Vec3::cross(b - a, c - a).y * 0.5f;
        }
    return area;
}

TEST(RoadMeshes, TheNetworkIsCutIntoTilesTheRendererCanLeaveOutWithNothingLostOrDoubled) {
    const auto strips = content::freeRideRoadStrips(content::freeRideLayout(), content::RoadNetworkValues{});
    content::RoadLook look;
    look.pavementM = 3.0f;
    // Tiles this large leave the strips whole apart from cuts along the axes, which gives the
    // reference the small tiles are compared with.
    look.tileM = 1.0e5f;
    const std::vector<Mesh> whole = content::roadsMeshes(strips, look);
    ASSERT_LE(whole.size(), 4u) << "a quarter of the plane each";
    look.tileM = 100.0f;
    const std::vector<Mesh> tiles = content::roadsMeshes(strips, look);
    EXPECT_GT(tiles.size(), 8u);
    // Equal area shows that cutting neither dropped nor repeated a piece. The tolerance is
    // relative, one part in ten thousand, because summing differently cut triangles rounds
    // differently.
    EXPECT_NEAR(upwardArea(tiles), upwardArea(whole), upwardArea(whole) * 1e-4f);
    for (const Mesh& tile : tiles) {
        ASSERT_TRUE(tile.valid());
        // A tile's pieces stand across its square by half a road and its pavements at most.
        const Bounds b = tile.bounds();
        EXPECT_LT(std::max(b.size().x, b.size().z), look.tileM + 30.0f);
    }
}

class FreeRideDressingTest : public testing::FreeRideWorldTest {};

TEST_F(FreeRideDressingTest, HundredsOfPropsStandOffTheRoadsAndFeaturesAndTheHardOnesAreSolid) {
    const auto& layout = content::freeRideLayout();
    const content::RoadNetworkValues roads;
    const std::vector<content::RoadStrip> strips = content::freeRideRoadStrips(layout, roads);
    const std::vector<Transform*> all = props();
    ASSERT_GE(all.size(), 400u);
    int solid = 0;
    for (Transform* prop : all) {
        const Vec3 p = prop->position();
        const std::string& name = prop->gameObject().name();
        SCOPED_TRACE(name + " at " + std::to_string(p.x) + ", " + std::to_string(p.z));
        for (const content::RoadStrip& s : strips)
            ASSERT_FALSE(onStrip(p, s, 1.0f)) << "on a road or its kerb";
        for (const Vec3& spawn : layout.spawnPositions) ASSERT_GT(distanceToSegment(p, spawn, spawn), 10.0f) << "on a spawn point";
        ASSERT_GT(distanceToSegment(p, layout.bowlCentre, layout.bowlCentre), layout.bowlRimRadiusM) << "in the bowl";
        // The box kept free reaches a full ramp width to each side of the foot's x, so it is twice
        // as wide as the ramp, and along z it adds 20 m before the foot and 20 m after the far
        // end.
        ASSERT_FALSE(std::fabs(p.x - layout.rampFoot.x) < layout.rampWidthM &&
                     p.z > layout.rampFoot.z - 20.0f && p.z < layout.rampFoot.z + layout.rampLengthM + 20.0f)
            << "in the jump's run";
        ASSERT_FALSE(std::fabs(p.x - layout.lakeCentre.x) < layout.lakeHalfXM && std::fabs(p.z - layout.lakeCentre.z) < layout.lakeHalfZM)
            << "in the lake";
        const bool soft = name == "bush";
        auto* box = prop->gameObject().getComponent<BoxCollider>();
        // Checked both ways: a bush with a box fails just as a solid prop without one does.
        EXPECT_EQ(box != nullptr, !soft) << "a car hits everything but bushes";
        EXPECT_EQ(prop->gameObject().getComponent<Rigidbody>(), nullptr) << "static";
        solid += box ? 1 : 0;
    }
    EXPECT_GE(solid, 300);
}

TEST_F(FreeRideDressingTest, EveryVisitStandsThePropsInTheSamePlaces) {
    std::vector<Vec3> first;
    // Positions are copied as values before the scene loads again, so the comparison does not
    // depend on the first visit's objects.
    for (Transform* p : props()) first.push_back(p->position());
    loadFreeRide();
    frames(1);
    const std::vector<Transform*> again = props();
    ASSERT_EQ(again.size(), first.size());
    // Compared index by index, so the props must be created in the same order as well as in the
    // same places.
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(again[i]->position(), first[i]);
}

class LevelDressingTest : public testing::LevelWorldTest, public ::testing::WithParamInterface<int> {};

TEST_P(LevelDressingTest, PropsLineTheCourseWithoutStandingOnItAndTheHorizonIsDressed) {
    loadLevel(GetParam());
    ASSERT_TRUE(GameObject::find("Horizon"));
    const std::vector<Transform*> all = props();
    ASSERT_GE(all.size(), 150u);
    // Five rays go down per prop, at its foot and 1 m to each side, from 100 m above to 100 m
    // below. Taking every hit, not just the first, keeps the prop's own box from hiding a road
    // beneath it.
    for (Transform* prop : all) {
        const Vec3 p = prop->position();
        SCOPED_TRACE(prop->gameObject().name() + " at " + std::to_string(p.x) + ", " + std::to_string(p.z));
        // Round its foot, nothing under it is the road (the surface cars drive on, kerbs included).
        for (Vec3 d : {Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(-1, 0, 0), Vec3(0, 0, 1), Vec3(0, 0, -1)})
            for (const RaycastHit& hit : Physics::raycastAll(p + d + Vec3(0, 100, 0), Vec3::down(), 200.0f))
                ASSERT_NE(hit.collider->gameObject().name(), "RoadSurface") << "on the course";
        EXPECT_EQ(prop->gameObject().getComponent<BoxCollider>() != nullptr, prop->gameObject().name() != "bush");
    }
}

INSTANTIATE_TEST_SUITE_P(RaceMaps, LevelDressingTest,
                         ::testing::Values(content::kCircuitScene, content::kOldTownScene, content::kHarbourScene,
                                           content::kAirfieldScene, content::kMountainPassScene));

}  // namespace
}  // namespace skid
