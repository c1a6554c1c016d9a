// The free ride's horizon is dressed: at frame 300, in every column of the picture something
// (hills, trees, buildings) stands just above the horizon, so nowhere does the sky run down to
// the ground. "Sky" is what the same camera sees with nothing in the scene drawn.
#include <gtest/gtest.h>

#include <cstdlib>

#include "free_ride_window.h"
#include "platform/image.h"
#include "platform/render.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace skid {
namespace {

constexpr int kWidth = 640, kHeight = 360;
// Both pictures come from the same camera at the same moment, so bare sky matches to the bit;
// a pale wall in front of the sky still differs by more than this.
constexpr int kSameColour = 3;

class HorizonTest : public testing::FreeRideWindowTest {
protected:
    HorizonTest() : FreeRideWindowTest("horizon test", kWidth, kHeight) {}

    /// Row from the top where the camera's view crosses the horizontal at column `x`.
    static float horizonRow(const Camera& camera, int x, int height) {
        float lo = 0.0f, hi = 1.0f;
        for (int i = 0; i < 30; ++i) {
            const float mid = 0.5f * (lo + hi);
            Vec3 origin, direction;
            camera.viewportPointToRay({(x + 0.5f) / kWidth, mid}, origin, direction);
            (direction.y > 0.0f ? hi : lo) = mid;
        }
        return (1.0f - lo) * static_cast<float>(height);
    }
};

int difference(const Image& a, const Image& b, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * a.width + x) * 4;
    return std::abs(a.rgba[i] - b.rgba[i]) + std::abs(a.rgba[i + 1] - b.rgba[i + 1]) + std::abs(a.rgba[i + 2] - b.rgba[i + 2]);
}

TEST_F(HorizonTest, NoColumnOfSkyRunsDownToTheGroundAtFrame300) {
    frames(299);
    // The HUD would stand in front of the horizon in both pictures alike.
    for (GameObject* go : world().objects())
        if (go->getComponent<Canvas>()) go->setActive(false);
    Time::setTimeScale(0.0f);
    frames(1);
    const Image dressed = renderer->readPixels();
    Camera* camera = GameObject::findWithTag("MainCamera")->getComponent<Camera>();
    ASSERT_TRUE(camera);
    const std::uint32_t mask = camera->cullingMask;
    camera->cullingMask = 0;
    frames(1);
    const Image sky = renderer->readPixels();
    camera->cullingMask = mask;
    ASSERT_EQ(dressed.width, sky.width);

    int bare = 0, firstBare = -1;
    for (int x = 0; x < dressed.width; ++x) {
        const int row = static_cast<int>(horizonRow(*camera, x, dressed.height)) - 2;
        ASSERT_GT(row, 0) << "the horizon is in the picture";
        ASSERT_LT(row, dressed.height);
        if (difference(dressed, sky, x, row) <= kSameColour) {
            ++bare;
            if (firstBare < 0) firstBare = x;
        }
    }
    EXPECT_EQ(bare, 0) << "columns where the sky meets the ground, the first at x = " << firstBare;
}

}  // namespace
}  // namespace skid
