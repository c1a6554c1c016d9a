// The nitro tank: refill, top-ups, firing and the flames.
#include "game/driving/nitro.h"
#include "game/state/state_fixture.h"

namespace skid {
namespace {

// Runs one nitro tank, with a gauge and a button but no car, through filling and firing. The
// amount is full at 1, and top-ups gather in addingNitro before they flow into nitroAmount frame
// by frame. ClickNitro() turns GO on if there is nitro left, and GO goes off again when the tank
// runs dry.
class NitroTest : public testing::StateTest {
protected:
    nitro* tank = nullptr;
    UiImage* gauge = nullptr;
    UiImage* button = nullptr;

    NitroTest() {
        world().build([&] {
            gauge = GameObject::create("gauge")->addComponent<UiImage>();
            button = GameObject::create("button")->addComponent<UiImage>();
            tank = GameObject::create("MoveOn")->addComponent<nitro>();
            tank->fillNitro = gauge;
            tank->NITROBUTTON = button;
            tank->minusSpeed = 0.5f;
            tank->addSpeed = 1.0f;
        });
    }
};

TEST_F(NitroTest, StartsFullWithItsDisplaysHidden) {
    EXPECT_FLOAT_EQ(tank->nitroAmount, 1.0f);
    EXPECT_FLOAT_EQ(tank->firstWait, 0.3f);
    EXPECT_FALSE(gauge->gameObject().activeSelf());
    EXPECT_FALSE(button->gameObject().activeSelf());
}

TEST_F(NitroTest, FiringDrainsUntilEmptyAndAnEmptyTankDoesNotFire) {
    tank->ClickNitro();
    EXPECT_TRUE(tank->GO);
    // The cap of 400 frames makes a tank that never drains fail the next check instead of hanging
    // the test.
    for (int i = 0; i < 400 && tank->GO; ++i) frames(1);
    EXPECT_FALSE(tank->GO) << "stops by itself once drained";
    // The last draining step can carry the amount below zero, so the check does not ask for
    // exactly 0.
    EXPECT_LE(tank->nitroAmount, 0.0f);
    tank->ClickNitro();
    EXPECT_FALSE(tank->GO) << "an empty tank does not fire";
    frames(1);
    EXPECT_FALSE(button->enabled()) << "the button is off while the tank is empty";
}

TEST_F(NitroTest, TopUpsAddUpAndStopExactlyAtFull) {
    tank->AddNitroValue(0.07f);  // a knock
    tank->AddNitroValue(0.5f);   // a 2500-point drift adds to it
    tank->AddNitroValue(0.0f);   // a drift banked at 0 points changes nothing
    // Nothing has flowed yet because no frame has run: 0.07 + 0.5 + 0 waits as 0.57.
    EXPECT_FLOAT_EQ(tank->addingNitro, 0.57f);

    tank->nitroAmount = 0.999f;
    frames(1);  // flows in and passes 1
    EXPECT_GT(tank->nitroAmount, 0.999f);
    frames(1);
    EXPECT_FLOAT_EQ(tank->nitroAmount, 1.0f);
    EXPECT_FLOAT_EQ(tank->addingNitro, 0.0f) << "the rest of the top-up is dropped";
}

TEST_F(NitroTest, NoPassiveRefillInTheFirstMomentsOrWithoutACar) {
    tank->nitroAmount = 0.5f;
    seconds(1.0f);
    EXPECT_FLOAT_EQ(tank->nitroAmount, 0.5f) << "no car on the ground, no refill";
    // The initial wait of 0.3 has run out within the second, so it is not what keeps the amount at
    // 0.5.
    EXPECT_LE(tank->firstWait, 0.0f);
}

TEST_F(NitroTest, FlamesFadeInWhileFiringAndOutAfter) {
    auto* flame = GameObject::create("nitro1")->addComponent<ParticleEmitter>();
    tank->nitro1 = flame;
    // Starting from transparent means that the alpha seen later can only come from the fade while
    // firing.
    tank->NitroColor.a = 0.0f;
    tank->ClickNitro();
    frames(10);
    EXPECT_GT(flame->startColor.a, 0.3f);
    EXPECT_TRUE(flame->emitting);
    tank->ExitNitro();
    frames(40);
    EXPECT_LE(flame->startColor.a, 0.0f);
    EXPECT_FALSE(flame->emitting);
}

}  // namespace
}  // namespace skid
