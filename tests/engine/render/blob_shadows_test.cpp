// The low profile's blob shadows: one fan per shadowed object the cameras can see, on the
// ground below it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/blob_shadows.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "support/world_fixture.h"

namespace skid {
namespace {

// Centre, inner ring and rim of one fan.
constexpr std::size_t kBlobVertices = 1 + 2 * 16;

class BlobShadowsTest : public testing::WorldTest {
protected:
    BlobShadowsTest() {
        GameObject* ground = GameObject::create("ground");
        ground->transform().setPosition({0, -0.5f, 0});
        ground->addComponent<BoxCollider>()->setSize({400, 1, 400});
        camera = GameObject::create("camera")->addComponent<Camera>();
        camera->transform().setPosition({0, 3, 0});  // looking along +z
        camera->farClip = 200.0f;
    }

    BlobShadow* blobAt(Vec3 position) {
        GameObject* car = GameObject::create("car");
        car->transform().setPosition(position);
        return car->addComponent<BlobShadow>();
    }

    std::size_t laid(const std::vector<const BlobShadow*>& blobs) {
        frames(1);
        Mesh mesh;
        render::buildBlobShadows(blobs, {camera}, mesh);
        EXPECT_EQ(mesh.vertices.size() % kBlobVertices, 0u);
        return mesh.vertices.size() / kBlobVertices;
    }

    Camera* camera = nullptr;
};

TEST_F(BlobShadowsTest, OnlyBlobsACameraMaySeeAreLaid) {
    const BlobShadow* ahead = blobAt({0, 0, 20});
    const BlobShadow* behind = blobAt({0, 0, -20});
    const BlobShadow* beyondFarClip = blobAt({0, 0, 260});
    // Its object is out of view, but the blob's edge reaches into it.
    const BlobShadow* besideTheView = blobAt({0, 0, -1.5f});
    EXPECT_EQ(laid({ahead, behind, beyondFarClip, besideTheView}), 2u);
    EXPECT_EQ(laid({behind, beyondFarClip}), 0u);
}

TEST_F(BlobShadowsTest, ADisabledBlobOrOneTooHighIsNotLaid) {
    BlobShadow* disabled = blobAt({0, 0, 20});
    disabled->setEnabled(false);
    const BlobShadow* high = blobAt({0, 5, 20});
    EXPECT_EQ(laid({disabled, high}), 0u);
    disabled->setEnabled(true);
    EXPECT_EQ(laid({disabled, high}), 1u);
}

}  // namespace
}  // namespace skid
