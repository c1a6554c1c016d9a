// A jump in the real free-ride world: off the ramp at full gas, an up swipe with the mouse in
// the air, a forward flip seen by the rotation rigs and paid when the car lands.
#include "content/content.h"
#include "game/driving/select_car.h"
#include "game/scoring/tricks.h"
#include "game/state/keys.h"
#include "game/state/state_fixture.h"
#include "game/state/wallet.h"
#include "platform/vehicle.h"

namespace skid {
namespace {

class StuntScenarioTest : public testing::StateTest {
protected:
    StuntScenarioTest() {
        content::registerContent();
        Config::freeRide = true;
        Config::mapNumber = 0;  // facing the jump
        keys::finishTutorial().set();
        world().loadSceneNow(content::kFreeRideScene);
        loader = GameObject::find("MoveOn")->getComponent<SelectCar>();
        scorer = GameObject::find("Tricks")->getComponent<tricks>();
    }
    VehicleController& car() { return *loader->car->getComponent<VehicleController>(); }
    void drive(int n) {
        for (int i = 0; i < n; ++i) {
            car().gasInput = 1.0f;
            frames(1);
        }
    }
    // A mouse drag straight up the window.
    void swipeUp() { drag({640.0f, 200.0f}, {0.0f, 300.0f}, 1); }

    SelectCar* loader = nullptr;
    tricks* scorer = nullptr;
};

TEST_F(StuntScenarioTest, AnUpSwipeOffTheRampFlipsTheCarAndTheLandingPays) {
    drive(90);  // on its wheels and away
    ASSERT_FALSE(car().groundedAll);
    int frame = 0;
    for (; frame < 600 && !car().groundedAll; ++frame) drive(1);
    ASSERT_TRUE(car().groundedAll) << "left the ramp";
    const int coinsAtTakeOff = wallet::coins();

    swipeUp();
    swipeUp();  // one alone turns too slowly for this jump
    bool flipped = false;
    for (frame = 0; frame < 300 && car().groundedAll; ++frame) {
        frames(1);
        flipped = flipped || scorer->forwardFlip;
    }
    ASSERT_FALSE(car().groundedAll) << "landed";
    frames(30);
    EXPECT_TRUE(flipped) << "the pitch rig counted a forward flip";
    EXPECT_GE(scorer->stuntsAwarded, 1);
    EXPECT_TRUE(logged("SPAWN SCORE ")) << "the stunt points were paid at landing";
    EXPECT_GT(wallet::coins(), coinsAtTakeOff);
    EXPECT_EQ(scorer->score, 0) << "nothing is left to pay";
}

}  // namespace
}  // namespace skid
