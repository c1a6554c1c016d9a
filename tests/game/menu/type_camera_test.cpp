// The camera behind the game-type screen, in the real "Garages" scene: it eases after a spot that
// circles the showroom car, so it swings round to it when the screen comes up and keeps after it.
#include "content/content.h"
#include "game/garage/main_menu.h"
#include "game/state/config.h"
#include "support/world_fixture.h"

namespace skid {
namespace {

class TypeCameraTest : public testing::WorldTest {
protected:
    TypeCameraTest() {
        content::registerContent();
        Config::personSkip = true;
        Config::rewardShow = true;
    }
};

TEST_F(TypeCameraTest, TheCameraEasesAfterItsCirclingSpotWhileTheScreenIsUp) {
    world().loadSceneNow(content::kGaragesScene);
    frames(2);
    MainMenu& menu = *MainMenu::instance;
    GameObject* spot = GameObject::find("TypeCameraSpot");
    ASSERT_NE(spot, nullptr);
    Transform& camera = menu.cam2->transform();
    const Vec3 parked = camera.position();
    frames(120);  // the spot circles on while the screen is down; the camera waits
    EXPECT_EQ(camera.position(), parked);
    ASSERT_GT(Vec3::distance(parked, spot->transform().position()), 0.5f) << "the spot moved on";

    menu.openType();
    frames(60);
    const Vec3 now = spot->transform().position();
    const float gap = Vec3::distance(camera.position(), now);
    EXPECT_LT(gap, Vec3::distance(parked, now) * 0.7f) << "it swings round towards the spot";
    EXPECT_GT(gap, 0.1f) << "eased, not snapped";
    frames(120);
    EXPECT_LT(Vec3::distance(camera.position(), spot->transform().position()), 1.5f) << "and keeps after it";
}

}  // namespace
}  // namespace skid
