// The sun in a real window: faces turned differently shade differently, and what stands in its
// light shades the ground behind it, by a shadow map on the high profile and a blob on the low.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/gl/camera_matrices.h"
#include "platform/physics.h"
#include "render_fixture.h"

namespace skid {
namespace {

/// A box of `size` centred on its origin, each face with its own outward normal, clockwise
/// seen from outside.
std::shared_ptr<Mesh> boxMesh(Vec3 size) {
    auto mesh = std::make_shared<Mesh>();
    const Vec3 half = size * 0.5f;
    for (Vec3 n : {Vec3::up(), Vec3::down(), Vec3::left(), Vec3::right(), Vec3::forward(), Vec3::back()}) {
        const Vec3 up = std::fabs(n.y) > 0.5f ? Vec3::forward() : Vec3::up();
        const Vec3 right = Vec3::cross(n, up);
        const auto scaled = [&](Vec3 v) { return Vec3{v.x * half.x, v.y * half.y, v.z * half.z}; };
        const Vec3 c = scaled(n), r = scaled(right), u = scaled(up);
        const auto base = static_cast<std::uint32_t>(mesh->vertices.size());
        mesh->vertices.insert(mesh->vertices.end(), {c - r - u, c - r + u, c + r + u, c + r - u});
        mesh->normals.insert(mesh->normals.end(), 4, n);
        mesh->triangles.insert(mesh->triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    return mesh;
}

class LightingTest : public RenderTest {
protected:
    void sun(Vec3 towardsSun) {
        auto* light = GameObject::create("Sun")->addComponent<Light>();
        light->transform().setRotation(Quat::lookRotation(-towardsSun.normalized()));
    }
    /// A camera at `eye` looking at `target`.
    Camera* lookAt(Vec3 eye, Vec3 target) {
        Camera* c = camera(CameraClear::SolidColor, 0);
        c->transform().setPositionAndRotation(eye, Quat::lookRotation((target - eye).normalized()));
        return c;
    }
    /// Brightness of the screen where world point `p` shows.
    float brightnessAt(const Camera& view, Vec3 p) const {
        const Transform& t = view.transform();
        const Mat4 vp = gl::projectionFor(view, view.viewAspect()) * gl::viewMatrix(t.position(), t.rotation());
        float clip[4];
        for (int r = 0; r < 4; ++r) clip[r] = vp.m[0][r] * p.x + vp.m[1][r] * p.y + vp.m[2][r] * p.z + vp.m[3][r];
        const Color c = screen(0.5f + 0.5f * clip[0] / clip[3], 0.5f - 0.5f * clip[1] / clip[3]);
        return (c.r + c.g + c.b) / 3.0f;
    }
    /// A grey floor 40 m across at height 0 with a collider, and a 1 m box standing on it.
    GameObject* floorAndBox() {
        MeshRenderer* floor = meshObject({0, -0.05f, 8}, boxMesh({40, 0.1f, 40}), Color::gray());
        floor->gameObject().addComponent<BoxCollider>()->setSize({40, 0.1f, 40});
        return &meshObject({0, 0.5f, 8}, boxMesh({1, 1, 1}), Color::white())->gameObject();
    }
};

TEST_F(LightingTest, ALitCubeShowsAShadePerVisibleFace) {
    sun({0.6f, 0.75f, -0.25f});
    Camera* view = lookAt({1.8f, 2.2f, 0}, {0, 0, 4});
    meshObject({0, 0, 4}, boxMesh({1.5f, 1.5f, 1.5f}), Color::gray());
    frame();
    const float top = brightnessAt(*view, {0, 0.75f, 4}), front = brightnessAt(*view, {0, 0, 3.25f}),
                side = brightnessAt(*view, {0.75f, 0, 4});
    std::vector<float> shades{top, front, side};
    std::sort(shades.begin(), shades.end());
    EXPECT_GT(shades[1] - shades[0], 0.08f) << top << " " << front << " " << side;
    EXPECT_GT(shades[2] - shades[1], 0.08f) << top << " " << front << " " << side;
    EXPECT_GT(shades[0], 0.1f) << "the face turned from the sun still shows in the sky's light";
}

TEST_F(LightingTest, ABoxShadesTheGroundBehindItByMapOrBlob) {
    const struct {
        ShadowQuality quality;
        const char* what;
    } cases[] = {{ShadowQuality::ShadowMap, "shadow map"}, {ShadowQuality::Blobs, "blob"}};
    sun({-1.0f, 1.6f, 0.0f});  // from the left: the shadow falls to the right of the box
    Camera* view = lookAt({0, 5, 2}, {0, 0, 8});
    GameObject* box = floorAndBox();
    box->addComponent<BlobShadow>()->sizeM = {2.6f, 2.6f};
    for (const auto& c : cases) {
        QualitySettings::setShadows(c.quality);
        frame();
        const float shaded = brightnessAt(*view, {0.85f, 0, 8.2f}), beside = brightnessAt(*view, {-2.2f, 0, 8.2f}),
                    far = brightnessAt(*view, {3.5f, 0, 8.2f});
        EXPECT_LT(shaded, beside - 0.08f) << c.what;
        EXPECT_NEAR(far, beside, 0.02f) << c.what << ": nothing shades the open floor";
        EXPECT_EQ(stats().shadowCasters > 0, c.quality == ShadowQuality::ShadowMap) << c.what;
    }
}

TEST_F(LightingTest, BlobsFadeAsTheirObjectRises) {
    QualitySettings::setShadows(ShadowQuality::Blobs);
    sun({0.0f, 1.0f, -0.2f});
    Camera* view = lookAt({0, 6, 3}, {0, 0, 8});
    GameObject* box = floorAndBox();
    auto* blob = box->addComponent<BlobShadow>();
    blob->sizeM = {3.0f, 3.0f};
    blob->fadeHeightM = 4.0f;
    float previous = 0.0f;
    for (float height : {0.5f, 2.5f, 6.0f}) {
        box->transform().setPosition({0, height, 8});
        Physics::syncTransforms();
        frame();
        const float ground = brightnessAt(*view, {1.2f, 0, 8});
        EXPECT_GT(ground, previous) << "at " << height << " m the blob is fainter";
        previous = ground;
    }
    EXPECT_NEAR(previous, brightnessAt(*view, {5.0f, 0, 8}), 0.02f) << "gone above its fade height";
}

}  // namespace
}  // namespace skid
