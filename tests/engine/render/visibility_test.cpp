// Which renderers a camera sees: view volume, layer mask and cull distances, the same headless
// as on screen.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/render/visibility.h"
#include "platform/render.h"
#include "support/world_fixture.h"

namespace skid {
namespace {

using render::Sphere;

// Builds one perspective camera for each test and asks which spheres and cube renderers it sees.
// The first tests hand bare spheres to insideViewVolume and cameraSees, the next ones go through
// isVisible on whole objects made by cube, and the last two check that viewportPointToRay and
// worldToViewportPoint undo each other. The tests change the shared camera in place, so each
// expectation depends on the statements before it in the same test.
class VisibilityTest : public testing::WorldTest {
protected:
    VisibilityTest() {
        camera = GameObject::create("Camera")->addComponent<Camera>();
        camera->fieldOfView = 60.0f;
        camera->nearClip = 0.3f;
        camera->farClip = 100.0f;
        camera->aspect = 16.0f / 9.0f;
    }

    // A one-metre cube with a renderer, its centre at `position`.
    MeshRenderer* cube(Vec3 position) {
        GameObject* go = GameObject::create("Cube");
        go->transform().setPosition(position);
        auto mesh = std::make_shared<Mesh>();
        // The x loop is outermost and z varies fastest, so vertex 1 is (-0.5, -0.5, 0.5) and
        // vertices 0 to 3 all have x = -0.5.
        for (float x : {-0.5f, 0.5f})
            for (float y : {-0.5f, 0.5f})
                for (float z : {-0.5f, 0.5f}) mesh->vertices.push_back({x, y, z});
        // Two triangles cover just the x = -0.5 face. The list must not be empty, because a
        // renderer without triangles counts as not visible, whatever its vertices span.
        mesh->triangles = {0, 1, 2, 1, 3, 2};
        go->addComponent<MeshFilter>()->mesh = mesh;
        auto* renderer = go->addComponent<MeshRenderer>();
        renderer->materials.push_back(std::make_shared<Material>());
        return renderer;
    }

    Camera* camera = nullptr;
};

// One row of the table: a sphere and the expected answer. The label is printed on failure, since
// the loop gives every row the same source line.
struct VolumeCase {
    const char* what;
    Vec3 centre;
    float radius;
    bool seen;
};

TEST_F(VisibilityTest, PerspectiveVolumeHasSixSides) {
    // At 10 m ahead the view reaches tan(30) * 10 = 5.77 m up and 10.26 m to the side.
    const VolumeCase cases[] = {
        {"ahead", {0, 0, 10}, 1.0f, true},
        {"behind", {0, 0, -10}, 1.0f, false},
        {"closer than the near plane", {0, 0, 0.1f}, 0.1f, false},
        {"touching the near plane", {0, 0, 0.1f}, 0.25f, true},
        {"past the far plane", {0, 0, 102}, 1.0f, false},
        {"straddling the far plane", {0, 0, 100.5f}, 1.0f, true},
        {"just inside the right edge", {10.9f, 0, 10}, 1.0f, true},
        {"past the right edge", {11.8f, 0, 10}, 1.0f, false},
        {"past the left edge", {-11.8f, 0, 10}, 1.0f, false},
        {"just under the top edge", {0, 6.5f, 10}, 1.0f, true},
        {"above the top edge", {0, 7.0f, 10}, 1.0f, false},
        {"below the bottom edge", {0, -7.0f, 10}, 1.0f, false},
        {"large enough to reach in from the side", {30, 0, 10}, 25.0f, true},
    };
    // Distance counts at right angles to a slanted side, not along x. At 10 m the right edge is at
    // 10.26 m and leans 45.7 degrees, so x = 10.9 lies 0.64 * 0.70 = 0.44 m outside and a radius
    // of 1 still reaches in, while x = 11.8 lies 1.07 m outside and does not.
    for (const VolumeCase& c : cases)
        EXPECT_EQ(render::insideViewVolume(*camera, camera->aspect, {c.centre, c.radius}), c.seen) << c.what;
}

TEST_F(VisibilityTest, ViewVolumeFollowsAspectPoseAndProjection) {
    // At 10 m ahead the half width is 10.26 m for 16:9 but 5.77 m for a square view, so x = 8
    // falls between the two. The aspect argument decides here, as camera->aspect stays at 16:9.
    const Sphere side{{8, 0, 10}, 0.1f};
    EXPECT_TRUE(render::insideViewVolume(*camera, 16.0f / 9.0f, side));
    EXPECT_FALSE(render::insideViewVolume(*camera, 1.0f, side)) << "a square view is narrower";

    camera->transform().setPositionAndRotation({5, 0, 0}, Quat::euler(0, 90, 0));  // looking along +x
    // From x = 5 these three centres are 15 m ahead, 20 m straight to the side and 25 m behind.
    EXPECT_TRUE(render::insideViewVolume(*camera, 1.0f, {{20, 0, 0}, 0.5f}));
    EXPECT_FALSE(render::insideViewVolume(*camera, 1.0f, {{5, 0, 20}, 0.5f}));
    EXPECT_FALSE(render::insideViewVolume(*camera, 1.0f, {{-20, 0, 0}, 0.5f}));

    camera->orthographic = true;
    camera->orthographicSize = 2.0f;  // 4 m tall, 8 m wide at aspect 2, the same at any distance
    // The half extents are 2 m up and 4 m across, so 1.8 and 3.8 fit. The next two spheres each
    // break one limit by more than their radius: 2.5 - 0.1 = 2.4 and 4.5 - 0.1 = 4.4.
    EXPECT_TRUE(render::insideViewVolume(*camera, 2.0f, {{60, 1.8f, 3.8f}, 0.1f}));
    EXPECT_FALSE(render::insideViewVolume(*camera, 2.0f, {{60, 2.5f, 0}, 0.1f}));
    EXPECT_FALSE(render::insideViewVolume(*camera, 2.0f, {{60, 0, 4.5f}, 0.1f}));
}

TEST_F(VisibilityTest, MaskAndLayerCullDistancesDecide) {
    const Sphere at40{{0, 0, 40}, 1.0f};
    EXPECT_TRUE(render::cameraSees(*camera, 5, at40));
    // Clears bit 5 alone, so the same sphere on layer 4 stays visible.
    camera->cullingMask = ~(1u << 5);
    EXPECT_FALSE(render::cameraSees(*camera, 5, at40)) << "layer masked out";
    EXPECT_TRUE(render::cameraSees(*camera, 4, at40));
    camera->cullingMask = ~0u;
    // The nearest point of the sphere counts, not its centre: 40 - 1 = 39 is beyond 30, but 30.5 -
    // 1 = 29.5 is within.
    camera->layerCullDistances[5] = 30.0f;
    EXPECT_FALSE(render::cameraSees(*camera, 5, at40)) << "beyond the layer's distance";
    EXPECT_TRUE(render::cameraSees(*camera, 5, {{0, 0, 30.5f}, 1.0f})) << "its edge is within";
    EXPECT_TRUE(render::cameraSees(*camera, 6, at40)) << "other layers keep the far plane";
    // A layer distance can only shorten the view. The sphere starts at 149 m, inside 500 but past
    // the far plane at 100.
    camera->layerCullDistances[5] = 500.0f;
    EXPECT_FALSE(render::cameraSees(*camera, 5, {{0, 0, 150}, 1.0f})) << "never past the far plane";
}

TEST_F(VisibilityTest, RendererIsVisibleToAnyEnabledCamera) {
    MeshRenderer* ahead = cube({0, 0, 10});
    MeshRenderer* behind = cube({0, 0, -10});
    EXPECT_TRUE(ahead->isVisible());
    EXPECT_FALSE(behind->isVisible());

    Camera* rear = GameObject::create("Rear")->addComponent<Camera>();
    // A half turn about y makes this camera look along -z, towards the cube the first camera has
    // behind it.
    rear->transform().setRotation(Quat::euler(0, 180, 0));
    EXPECT_TRUE(behind->isVisible()) << "a second camera looks back";
    rear->setEnabled(false);
    EXPECT_FALSE(behind->isVisible());

    ahead->setEnabled(false);
    EXPECT_FALSE(ahead->isVisible()) << "a disabled renderer draws nothing";
    // Enabled again first, so that the next answer can come only from the inactive object and not
    // from the disabled component.
    ahead->setEnabled(true);
    ahead->gameObject().setActive(false);
    EXPECT_FALSE(ahead->isVisible());
    ahead->gameObject().setActive(true);
    // The cube is active and enabled again and the rear camera is still disabled, so the last view
    // is lost by deactivating the camera's object rather than its component.
    camera->gameObject().setActive(false);
    EXPECT_FALSE(ahead->isVisible()) << "no camera left";
}

TEST_F(VisibilityTest, ScaleAndMeshChangesMoveTheBounds) {
    // The cube spans x from 13.5 to 14.5, while the view ends near 10.3 at that depth. Scaled by 8
    // it spans 10 to 18 and crosses the edge.
    MeshRenderer* wide = cube({14, 0, 10});
    EXPECT_FALSE(wide->isVisible());
    wide->transform().setLocalScale({8, 1, 1});
    EXPECT_TRUE(wide->isVisible()) << "scaled out into the view";

    MeshRenderer* moved = cube({0, 0, 10});
    auto& mesh = *moved->getComponent<MeshFilter>()->mesh;
    // The vertices are edited in place after isVisible could already have been asked, and the
    // object itself stays at z = 10: local z of about -30 puts them near world z = -20.
    for (Vec3& v : mesh.vertices) v += Vec3(0, 0, -30);
    EXPECT_FALSE(moved->isVisible()) << "its vertices now lie behind the camera";
    mesh.triangles.clear();
    // Moves the vertices back into view, so the empty triangle list is the only reason left for
    // the answer to be no.
    for (Vec3& v : mesh.vertices) v += Vec3(0, 0, 30);
    EXPECT_FALSE(moved->isVisible()) << "nothing to draw";
}

// Rays through the view: the middle looks straight ahead, the edges half the field of view
// aside (wider by the aspect across), and orthographic rays run parallel from the view plane.
TEST_F(VisibilityTest, ViewportRaysRunThroughTheMiddleAndAlongTheEdgesOfTheView) {
    camera->transform().setPosition({1, 2, 3});
    camera->transform().setEulerAngles({0, 90, 0});  // looking along +x
    Vec3 origin, direction;
    camera->viewportPointToRay({0.5f, 0.5f}, origin, direction);
    // A perspective ray starts at the camera's own position, not on the near plane.
    EXPECT_NEAR(Vec3::distance(origin, {1, 2, 3}), 0.0f, 1e-5f);
    EXPECT_NEAR(direction.x, 1.0f, 1e-5f);

    camera->viewportPointToRay({0.5f, 1.0f}, origin, direction);  // top edge: half the field above
    EXPECT_NEAR(std::atan2(direction.y, direction.x) * kRad2Deg, 30.0f, 1e-3f);
    camera->viewportPointToRay({1.0f, 0.5f}, origin, direction);  // right edge, wider by the aspect
    // The aspect scales the tangent, not the angle: atan(0.577 * 16 / 9) is about 45.7 degrees,
    // where 30 * 16 / 9 would give 53.3.
    const float halfWidth = std::atan(std::tan(30.0f * kDeg2Rad) * 16.0f / 9.0f) * kRad2Deg;
    EXPECT_NEAR(std::atan2(-direction.z, direction.x) * kRad2Deg, halfWidth, 1e-3f) << "right of +x is -z";
    EXPECT_NEAR(direction.magnitude(), 1.0f, 1e-5f);

    camera->orthographic = true;
    camera->orthographicSize = 4.0f;
    camera->viewportPointToRay({0.5f, 1.0f}, origin, direction);
    // The top of the view plane is the camera's height plus the orthographic size, 2 + 4 = 6. The
    // direction stays +x, because only the origin moves across the plane.
    EXPECT_NEAR(origin.y, 6.0f, 1e-5f);
    EXPECT_NEAR(direction.x, 1.0f, 1e-5f);
}

// A point on a viewport ray projects back onto the same viewport point, at its distance ahead.
TEST_F(VisibilityTest, WorldPointsProjectBackOntoTheViewportPointOfTheirRay) {
    camera->transform().setPosition({1, 2, 3});
    camera->transform().setEulerAngles({10, 70, 0});
    for (const bool ortho : {false, true}) {
        camera->orthographic = ortho;
        for (const Vec2 viewport : {Vec2{0.5f, 0.5f}, Vec2{0.1f, 0.9f}, Vec2{1.0f, 0.25f}}) {
            Vec3 origin, direction;
            camera->viewportPointToRay(viewport, origin, direction);
            // The direction has unit length, so this point lies 12 m along the ray. Both
            // projections must bring it back to the viewport point it came from.
            const Vec3 seen = camera->worldToViewportPoint(origin + direction * 12.0f);
            EXPECT_NEAR(seen.x, viewport.x, 1e-4f) << ortho;
            EXPECT_NEAR(seen.y, viewport.y, 1e-4f) << ortho;
            EXPECT_GT(seen.z, 0.0f);
        }
    }
    // One metre behind the camera the depth is negative. The loop has left the camera
    // orthographic, so this holds the sign for that projection.
    EXPECT_LT(camera->worldToViewportPoint(camera->transform().position() - camera->transform().forward()).z, 0.0f);
}

}  // namespace
}  // namespace skid
