// Rays, sphere casts and overlaps: nearest hits, filters, mesh texture coordinates, and seeing
// what game code moved since the last step.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "physics_fixture.h"

namespace skid {
namespace {

using QueryTest = testing::PhysicsTest;

TEST_F(QueryTest, RaycastReturnsTheNearestHit) {
    GameObject* near = box("near", {0, 0, 5});
    box("far", {0, 0, 10});
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 2}, hit));
    EXPECT_EQ(hit.collider, near->getComponent<Collider>());
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.transform, &near->transform());
    // A box has no triangles to name, so the index is -1 and the texture coordinate falls back to
    // zero.
    EXPECT_EQ(hit.triangleIndex, -1);
    EXPECT_EQ(hit.textureCoord(), Vec2{});

    // No step runs between adding the body and casting again, so the query has to notice the new
    // Rigidbody by itself.
    Rigidbody* rb = near->addComponent<Rigidbody>();
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.rigidbody, rb);
}

// The slab's top is at y = 0 and each ray starts 2 m above it, so the distance is 2 wherever the
// ray lands. The spots run from the centre to within 1 m of an edge at 400 m, where rounding on so
// large a shape would show.
TEST_F(QueryTest, RaysOnAMapSizedSlabAreExactEverywhere) {
    box("slab", {0, -0.5f, 0}, {800, 1, 800});
    const Vec3 spots[] = {{0, 0, 0}, {123.4f, 0, -56.7f}, {-399, 0, 398}, {250.5f, 0, 310.25f}};
    for (Vec3 spot : spots) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::raycast(spot + Vec3(0, 2, 0), Vec3::down(), hit, 10.0f)) << spot.x << "," << spot.z;
        EXPECT_NEAR(hit.distance, 2.0f, 1e-4f) << spot.x << "," << spot.z;
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f);
    }
}

// Both boxes stand on one ray, so the collider that comes back tells which of them the query
// skipped. Each case changes one condition from the first, except that the trigger pair differs in
// two.
TEST_F(QueryTest, RaysSkipMaskedLayersTriggersAndWhatIsOutOfReach) {
    GameObject* near = box("near", {0, 0, 5});
    GameObject* far = box("far", {0, 0, 10});
    near->setLayer(8);
    // A null `expected` stands for a miss.
    struct Case {
        const char* name;
        bool nearIsTrigger;
        int mask;
        bool queryTriggers;
        float maxDistance;
        GameObject* expected;
    };
    // Near is on layer 8, so `~(1 << 8)` clears its bit alone and far stays visible. Its face is
    // at 4.5 m, so a reach of 4 m ends half a metre short of it.
    const Case cases[] = {
        {"all layers", false, Physics::kAllLayers, false, kInfinity, near},
        {"near's layer masked out", false, ~(1 << 8), false, kInfinity, far},
        {"triggers ignored by default", true, Physics::kAllLayers, false, kInfinity, far},
        {"triggers asked for", true, Physics::kAllLayers, true, kInfinity, near},
        {"out of reach", false, Physics::kAllLayers, false, 4.0f, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The boxes are shared by all cases, so the trigger flag is set each time. Without that
        // the last case would still have a trigger and could miss for the wrong reason.
        near->getComponent<Collider>()->setIsTrigger(c.nearIsTrigger);
        RaycastHit hit;
        const bool found = Physics::raycast({0, 0, 0}, {0, 0, 1}, hit, c.maxDistance, c.mask, c.queryTriggers);
        EXPECT_EQ(found, c.expected != nullptr);
        EXPECT_EQ(hit.collider, c.expected ? c.expected->getComponent<Collider>() : nullptr);
    }
}

// The batch call must give the same answer as single casts, also for rays that miss, start inside
// a collider or have no direction.
TEST_F(QueryTest, RaycastEachHitsWhatEachRayAloneHits) {
    Collider* a = box("a", {0, 0, 5})->getComponent<Collider>();
    Collider* b = box("b", {3, 0, 5})->getComponent<Collider>();
    Collider* ground = box("ground", {0, -1.5f, 0}, {20, 1, 20})->getComponent<Collider>();
    // The third ray starts at the centre of a and ends at z = 8, where nothing stands. The fourth
    // drops at z = 0, in front of the boxes that begin at z = 4.5, and meets the ground's top at y
    // = -1.
    const RayQuery rays[] = {
        {{0, 0, 0}, {0, 0, 1}, kInfinity},   // a
        {{3, 0, 0}, {0, 0, 2}, kInfinity},   // b, the direction not unit
        {{0, 0, 5}, {0, 0, 1}, 3.0f},        // starts inside a: goes on to nothing
        {{3, 2, 0}, Vec3::down(), 10.0f},    // the ground, past the boxes' side
        {{0, 0, 0}, {0, 0, 1}, 2.0f},        // out of reach
        {{0, 0, 0}, Vec3::zero(), 5.0f},     // no direction
    };
    RaycastHit hits[std::size(rays)];
    // Both of these rays miss, so a batch that wrote only its hits would leave the old collider in
    // place.
    hits[2].collider = hits[4].collider = a;  // stale, to be cleared
    Physics::raycastEach(rays, hits);
    for (std::size_t i = 0; i < std::size(rays); ++i) {
        SCOPED_TRACE(i);
        RaycastHit alone;
        const bool found = Physics::raycast(rays[i].origin, rays[i].direction, alone, rays[i].maxDistance);
        EXPECT_EQ(hits[i].collider != nullptr, found);
        EXPECT_EQ(hits[i].collider, alone.collider);
        // The floats are compared exactly, without a tolerance: batch and single casts must agree
        // to the last bit.
        EXPECT_EQ(hits[i].distance, alone.distance);
        EXPECT_EQ(hits[i].point, alone.point);
        EXPECT_EQ(hits[i].normal, alone.normal);
    }
    // These name the expected colliders outright, since the loop alone would pass if both calls
    // were wrong in the same way.
    EXPECT_EQ(hits[0].collider, a);
    EXPECT_EQ(hits[1].collider, b);
    EXPECT_EQ(hits[3].collider, ground);
}

// A ray may name a body to ignore. The cars span y = 0.5 to 1.5 and the ground's top is at y = -1,
// so a ray from y = 3 travels 1.5 m to a car but 4 m to the ground.
TEST_F(QueryTest, ARayPassesThroughItsOwnBodyAndStillMeetsOtherBodies) {
    Collider* ground = box("ground", {0, -1.5f, 0}, {20, 1, 20})->getComponent<Collider>();
    Rigidbody* car = body(box("car", {0, 1, 0}, {2, 1, 4}, 1000.0f));
    Rigidbody* other = body(box("other", {5, 1, 0}, {2, 1, 4}, 1000.0f));
    // Down through each body from above it, as a wheel's ray starts inside its car.
    const RayQuery rays[] = {
        {{0, 3, 0}, Vec3::down(), 10.0f, car},
        {{5, 3, 0}, Vec3::down(), 10.0f, car},
        {{0, 3, 0}, Vec3::down(), 10.0f},
    };
    RaycastHit hits[std::size(rays)];
    Physics::raycastEach(rays, hits);
    EXPECT_EQ(hits[0].collider, ground);
    EXPECT_NEAR(hits[0].distance, 4.0f, 1e-4f);
    EXPECT_EQ(hits[1].rigidbody, other) << "only the named body is passed through";
    // The same ray as the first but with no body named, which shows that the car really is in its
    // way.
    EXPECT_EQ(hits[2].rigidbody, car);
}

// The calls below depend on their order, since each one changes the scene left by the one before
// and then casts the same two rays again.
TEST_F(QueryTest, ABodysRaysSeeTheStaticCollidersThatCameMovedOrWentSinceItsLastCast) {
    // A kinematic car held still over a ground slab, casting as its wheels do each step: what
    // rests around it is found once and then kept, so any change there must still show.
    GameObject* slab = ground();
    Rigidbody* car = body(box("car", {0, 2, 0}, {2, 1, 4}, 1000.0f));
    // Kinematic, so that the car keeps its height through all the steps and the rays stay valid.
    car->setIsKinematic(true);
    const RayQuery rays[] = {{{-1, 2, 1.5f}, Vec3::down(), 4.0f, car}, {{1, 2, 1.5f}, Vec3::down(), 4.0f, car}};
    // Steps, casts both rays and returns what the first one hit, after checking that the second
    // hit the same. With 0 steps the cast itself must discover the change; with 10 the scene has
    // had time to settle first.
    auto castAfter = [&](int stepsFirst) {
        steps(stepsFirst);
        RaycastHit hits[std::size(rays)];
        Physics::raycastEach(rays, hits);
        EXPECT_EQ(hits[0].collider, hits[1].collider);
        return hits[0].collider;
    };
    EXPECT_EQ(castAfter(10), slab->getComponent<Collider>());
    // The kerb is 4 m wide and spans z = 1 to 2, so it lies under both rays at x = ±1, z = 1.5.
    // Its top at y = 0.5 is above the slab's, which makes it the nearer hit.
    GameObject* kerb = box("kerb", {0, 0.25f, 1.5f}, {4, 0.5f, 1});
    EXPECT_EQ(castAfter(0), kerb->getComponent<Collider>()) << "a collider placed since the last cast";
    EXPECT_EQ(castAfter(10), kerb->getComponent<Collider>()) << "the same collider once it rests";
    kerb->transform().setPosition({0, 0.25f, 30});
    EXPECT_EQ(castAfter(0), slab->getComponent<Collider>()) << "a resting collider moved away";
    kerb->transform().setPosition({0, 0.25f, 1.5f});
    EXPECT_EQ(castAfter(10), kerb->getComponent<Collider>()) << "and moved back";
    GameObject::destroy(kerb);
    EXPECT_EQ(castAfter(1), slab->getComponent<Collider>()) << "a resting collider destroyed";
    // With the kerb gone and the slab disabled nothing is left below but the car's own body, which
    // the rays pass through.
    slab->getComponent<Collider>()->setEnabled(false);
    EXPECT_EQ(castAfter(0), nullptr) << "the ground switched off";
}

// The boxes are created out of order, so a list in creation order would give c, a, b and fail.
TEST_F(QueryTest, RaycastAllListsEveryColliderNearestFirst) {
    box("c", {0, 0, 9});
    box("a", {0, 0, 3});
    box("b", {0, 0, 6});
    const auto hits = Physics::raycastAll({0, 0, 0}, {0, 0, 1});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->gameObject().name(), "a");
    EXPECT_EQ(hits[1].collider->gameObject().name(), "b");
    EXPECT_EQ(hits[2].collider->gameObject().name(), "c");
    EXPECT_NEAR(hits[2].distance, 8.5f, 1e-4f);
}

// Checks that a hit is carried back through the object's position and scale to the right triangle
// and to the right place inside it.
TEST_F(QueryTest, MeshHitsGiveTheTriangleAndItsInterpolatedTextureCoordinate) {
    // A 2 m quad with uv 0..1 across, placed at x = 10 and stretched twice along x and z.
    auto quad = std::make_shared<Mesh>();
    quad->vertices = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
    quad->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Both triangles share the diagonal from vertex 0 to vertex 2: triangle 0 is the half where x
    // is greater than z, triangle 1 the half where z is greater.
    quad->triangles = {0, 2, 1, 0, 3, 2};
    GameObject* floor = GameObject::create("floor");
    floor->transform().setPosition({10, 0, 0});
    floor->transform().setLocalScale({2, 1, 2});
    floor->addComponent<MeshCollider>()->setMesh(quad);

    // The texture coordinate is (local + 1) / 2 on each axis, so local (0.5, 0.25) gives (0.75,
    // 0.625). Scale and position must not change it.
    struct Case {
        Vec3 local;  // point on the quad before scaling
        int triangle;
        Vec2 uv;
    };
    for (const Case& c : {Case{{0.5f, 0, 0.25f}, 0, {0.75f, 0.625f}}, Case{{-0.5f, 0, 0.5f}, 1, {0.25f, 0.75f}}}) {
        SCOPED_TRACE(c.triangle);
        // Takes the local point to world space as the transform does: local x = 0.5 becomes 10 + 2
        // * 0.5 = 11. Starting at y = 5 makes the expected distance 5.
        const Vec3 above = Vec3{10 + 2 * c.local.x, 5, 2 * c.local.z};
        RaycastHit hit;
        ASSERT_TRUE(Physics::raycast(above, Vec3::down(), hit));
        EXPECT_EQ(hit.triangleIndex, c.triangle);
        EXPECT_NEAR(hit.textureCoord().x, c.uv.x, 1e-4f);
        EXPECT_NEAR(hit.textureCoord().y, c.uv.y, 1e-4f);
        EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f) << "faces the ray";
    }
}

// Slanted rays cross many cells of the mesh's ray grid: each must stop at the first crossing of
// the surface, from above or below.
TEST_F(QueryTest, RaysOnABumpyMeshStopAtTheFirstCrossingOfItsSurface) {
    constexpr int kQuads = 30;
    constexpr float kSpanM = 60.0f;
    const float cell = kSpanM / kQuads;
    // The height stays within 2 m of zero, so starts at y = ±6 are clear of the surface. It takes
    // mesh coordinates, 0 to 60, not world ones.
    auto height = [](float x, float z) { return 2.0f * std::sin(0.3f * x) * std::cos(0.2f * z); };
    auto ground = std::make_shared<Mesh>();
    // Vertices go in row by row, 31 to a row, which is what the index arithmetic below relies on.
    for (int j = 0; j <= kQuads; ++j)
        for (int i = 0; i <= kQuads; ++i) ground->vertices.push_back({i * cell, height(i * cell, j * cell), j * cell});
    for (int j = 0; j < kQuads; ++j)
        for (int i = 0; i < kQuads; ++i) {
            // a and b are neighbours in row j, c and d the ones behind them in row j + 1. The
            // first quad has a = 0, b = 1, c = 31, d = 32, and is split along the diagonal from b
            // to c.
            const std::uint32_t a = j * (kQuads + 1) + i, b = a + 1, c = a + kQuads + 1, d = c + 1;
            ground->triangles.insert(ground->triangles.end(), {a, c, b, b, c, d});
        }
    GameObject* hills = GameObject::create("hills");
    hills->transform().setPosition({-30, 0, -30});
    hills->addComponent<MeshCollider>()->setMesh(ground);
    // The surface as the mesh has it: flat on each triangle.
    auto surface = [&](float x, float z) {
        // Adding 30 undoes the object's offset, and dividing by the 2 m cell gives quad units: x =
        // 1 becomes 15.5, halfway across quad 15.
        const float u = (x + 30) / cell, v = (z + 30) / cell;
        // The clamp gives a point on the far edge, where u = 30, to the last quad instead of one
        // past the end.
        const int i = std::clamp(static_cast<int>(u), 0, kQuads - 1), j = std::clamp(static_cast<int>(v), 0, kQuads - 1);
        const float fu = u - i, fv = v - j;
        const float h00 = height(i * cell, j * cell), h10 = height((i + 1) * cell, j * cell);
        const float h01 = height(i * cell, (j + 1) * cell), h11 = height((i + 1) * cell, (j + 1) * cell);
        // The diagonal is where fu + fv = 1. Below it the plane is built from corner 00, above it
        // from corner 11, matching the mesh's two triangles. Blending all four corners would give
        // a curved patch that the mesh does not have.
        return fu + fv <= 1 ? h00 + fu * (h10 - h00) + fv * (h01 - h00) : h11 + (1 - fu) * (h01 - h11) + (1 - fv) * (h10 - h11);
    };
    // A fixed seed gives the same 200 rays on each run, so a failing `n` can be repeated.
    std::uint32_t seed = 7;
    auto random = [&seed](float lo, float hi) {
        // Unsigned arithmetic wraps, which the generator counts on. The upper 24 bits fit a float
        // exactly and give a fraction from 0 up to, but not including, 1.
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int n = 0; n < 200; ++n) {
        const bool fromBelow = n % 4 == 3;
        // Braces evaluate their values left to right, so the order of the random calls, and with
        // it each ray, is fixed. Staying within ±28 keeps both ends over the mesh, which reaches
        // ±30.
        const Vec3 from{random(-28, 28), fromBelow ? -6.0f : 6.0f, random(-28, 28)};
        const Vec3 to{random(-28, 28), fromBelow ? 3.0f : -3.0f, random(-28, 28)};
        RaycastHit hit;
        // The direction is not unit length, but the reach is in metres, so the ray ends exactly at
        // `to`.
        const bool crossed = Physics::raycast(from, to - from, hit, Vec3::distance(from, to));
        SCOPED_TRACE(n);
        // The product is negative when the two ends lie on opposite sides of the surface, and then
        // a crossing must exist.
        if ((to.y - surface(to.x, to.z)) * (from.y - surface(from.x, from.z)) < 0) {
            EXPECT_TRUE(crossed) << "ends apart";
        }
        if (!crossed) continue;
        EXPECT_NEAR(hit.point.y, surface(hit.point.x, hit.point.z), 2e-3f) << "on the surface";
        // The mesh is hit from both sides, and the normal must face the ray's start: up for rays
        // from above, down for rays from below.
        EXPECT_GT(hit.normal.y * (fromBelow ? -1.0f : 1.0f), 0.0f) << "facing the ray";
        const Vec3 unit = (to - from).normalized();
        // Walks the ray in 5 cm steps up to 1 cm before the hit and checks that it is still on its
        // starting side. A skipped cell would show here, as the later hit would still lie on the
        // surface.
        for (float t = 0; t < hit.distance - 0.01f; t += 0.05f) {
            const Vec3 p = from + unit * t;
            ASSERT_GT((p.y - surface(p.x, p.z)) * (fromBelow ? -1.0f : 1.0f), -2e-3f) << "crossed earlier at " << t;
        }
    }
}

// The wall's edge is at x = 0.4. A sphere of radius 0.5 along the axis reaches it, while one of
// radius 0.3 passes by.
TEST_F(QueryTest, SphereCastHitsWhatARayWouldMiss) {
    box("wall", {0.9f, 0, 5});  // its edge is 0.4 m off the ray
    RaycastHit hit;
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit, 20.0f, Physics::kAllLayers));
    ASSERT_TRUE(Physics::sphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit, 20.0f));
    EXPECT_EQ(hit.collider->gameObject().name(), "wall");
    // The distance is how far the centre travels. It touches the edge at z = 4.5 when it is
    // sqrt(0.25 - 0.16) = 0.3 m short of it, so at 4.2.
    EXPECT_NEAR(hit.distance, 5.0f - 0.5f - std::sqrt(0.25f - 0.16f), 0.05f) << "grazes the near edge";
    EXPECT_FALSE(Physics::sphereCast({0, 0, 0}, 0.3f, {0, 0, 1}, hit, 20.0f));
}

// Faces of a and zone are 0.5 m from the origin and the bottom of b is 0.7 m away, all within the
// 1 m sphere; far begins at 4.5 m.
TEST_F(QueryTest, OverlapSphereFindsTouchingCollidersByMask) {
    GameObject* a = box("a", {1, 0, 0});
    GameObject* b = sphere("b", {0, 1.2f, 0}, 0.5f, 0.0f);
    box("far", {5, 0, 0});
    GameObject* zone = box("zone", {-1, 0, 0});
    zone->getComponent<Collider>()->setIsTrigger(true);
    b->setLayer(3);
    using List = std::vector<Collider*>;
    // Vectors compare element by element, so this also fixes the order of the result: a before b,
    // as they were created.
    const List touching{a->getComponent<Collider>(), b->getComponent<Collider>()};
    EXPECT_EQ(Physics::overlapSphere({0, 0, 0}, 1.0f), touching);
    EXPECT_EQ(Physics::overlapSphere({0, 0, 0}, 1.0f, ~(1 << 3)).size(), 1u);
    EXPECT_EQ(Physics::overlapSphere({0, 0, 0}, 1.0f, Physics::kAllLayers, true).size(), 3u);
}

TEST_F(QueryTest, QueriesSeeWhatGameCodeChangedSinceTheLastStep) {
    GameObject* crate = box("crate", {0, 0, 5}, Vec3::one(), 1.0f);
    GameObject* gate = box("gate", {3, 0, 8});
    gate->getComponent<Collider>()->setIsTrigger(true);
    GameObject* post = box("post", {3, 0, 12});
    // One step first, so that the changes below are made to objects the simulation has already
    // stepped.
    steps(1);
    RaycastHit hit;
    // Both moves are needed for the answer. A crate still seen at z = 5 would be hit first, and a
    // gate still seen at x = 3 would let the ray run on to the crate at z = 30.
    crate->transform().setPosition({0, 0, 30});
    gate->transform().setPosition({0, 0, 8});
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit, kInfinity, Physics::kAllLayers, true));
    EXPECT_EQ(hit.collider->gameObject().name(), "gate") << "a moved body and a moved trigger";
    // Triggers are left out of this cast, so it passes the gate at z = 8 and must find the post
    // before the crate.
    post->transform().setPosition({0, 0, 12});
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "post") << "a moved static collider";
    box("late", {0, 0, 2});
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "late") << "a collider added this frame";
}

// A box 6 m to the side of the ray, held through a parent; each case brings it onto the ray
// between two queries without touching the box's own transform.
TEST_F(QueryTest, QueriesSeeCollidersMovedWithTheirParents) {
    using Move = void (*)(Transform& parent, Transform& box, Transform& elsewhere);
    struct Case {
        const char* what;
        bool boxIsBody, trigger, parentIsBody;
        Move move;
        float distance;  // to the box's near face
    };
    // The box sits at local (6, 0, 0). Moving the parent to x = -6 brings it to x = 0, z = 10,
    // with its face at 9.5. Turning the parent by 90° swings it to z = 4, face at 3.5. Under the
    // other parent it keeps its local offset and lands at z = 20, face at 19.5.
    const Case cases[] = {
        {"a static box under a moved parent", false, false, false,
         [](Transform& p, Transform&, Transform&) { p.setPosition({-6, 0, 10}); }, 9.5f},
        {"a trigger under a moved parent", false, true, false,
         [](Transform& p, Transform&, Transform&) { p.setPosition({-6, 0, 10}); }, 9.5f},
        {"a body under a moved parent", true, false, false,
         [](Transform& p, Transform&, Transform&) { p.setLocalPosition({-6, 0, 10}); }, 9.5f},
        {"a collider of a body moved as a whole", false, false, true,
         [](Transform& p, Transform&, Transform&) { p.setPosition({-6, 0, 10}); }, 9.5f},
        {"a static box under a turned parent", false, false, false,
         [](Transform& p, Transform&, Transform&) { p.rotate({0, 90, 0}); }, 3.5f},
        {"a static box handed to another parent", false, false, false,
         [](Transform&, Transform& b, Transform& e) { b.setParent(&e, false); }, 19.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The old world is destroyed before the new one is built. A single assignment would
        // construct the new one while the old still exists.
        world_.reset();
        world_ = std::make_unique<World>();
        GameObject* parent = GameObject::create("parent");
        parent->transform().setPosition({0, 0, 10});
        if (c.parentIsBody) parent->addComponent<Rigidbody>()->setIsKinematic(true);
        GameObject* held = box("box", {6, 0, 10}, Vec3::one(), c.boxIsBody ? 1.0f : 0.0f);
        held->getComponent<Collider>()->setIsTrigger(c.trigger);
        // Kinematic, or the box would start to fall during the step before the cast.
        if (c.boxIsBody) body(held)->setIsKinematic(true);
        // The box keeps its world position here, which makes its local offset (6, 0, 0); the
        // distances in the table rest on that.
        held->transform().setParent(&parent->transform());
        GameObject* elsewhere = GameObject::create("elsewhere");
        elsewhere->transform().setPosition({-6, 0, 20});
        steps(1);
        RaycastHit hit;
        // Shows that the box is off the ray before the move, so the later hit can only come from
        // it.
        EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit, kInfinity, Physics::kAllLayers, true));
        c.move(parent->transform(), held->transform(), elsewhere->transform());
        const bool seen = Physics::raycast({0, 0, 0}, {0, 0, 1}, hit, kInfinity, Physics::kAllLayers, true);
        EXPECT_TRUE(seen);
        // A miss leaves no collider to read a name from, so the case ends here.
        if (!seen) continue;
        EXPECT_EQ(hit.collider->gameObject().name(), "box");
        EXPECT_NEAR(hit.distance, c.distance, 0.01f);
    }
}

// The target stands straight ahead, so both misses come from the query being refused and not from
// an empty scene.
TEST_F(QueryTest, DegenerateQueriesAreLoggedAndMiss) {
    box("target", {0, 0, 5});
    RaycastHit hit;
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, Vec3::zero(), hit));
    EXPECT_TRUE(logged("raycast needs a direction"));
    EXPECT_FALSE(Physics::sphereCast({0, 0, 0}, -1.0f, {0, 0, 1}, hit));
    EXPECT_TRUE(logged("sphereCast needs a positive radius"));
}

}  // namespace
}  // namespace skid
