// A jump in the real free-ride world: off the ramp at full gas, an up swipe with the mouse in
// the air, a forward flip seen by the rotation rigs and paid when the car lands.
#include <cmath>
#include <string>
#include <vector>

#include "content/content.h"
#include "content/world/free_ride_world.h"
#include "content/world/stunt_rigs.h"
#include "game/driving/select_car.h"
#include "game/scoring/flight_bonus.h"
#include "game/scoring/tricks.h"
#include "game/scoring/forward_spin_pos.h"
#include "game/state/wallet.h"
#include "platform/input.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "platform/vehicle.h"
#include "support/free_ride_fixture.h"

namespace skid {
namespace {

// Spawn point 0 faces the jump.
class StuntScenarioTest : public testing::FreeRideWorldTest {
protected:
    StuntScenarioTest() {
        scorer = GameObject::find("Tricks")->getComponent<tricks>();
    }
    void drive(int n) {
        for (int i = 0; i < n; ++i) {
            car().gasInput = 1.0f;
            frames(1);
        }
    }
    // A mouse drag straight up the window.
    void swipeUp() { drag({640.0f, 200.0f}, {0.0f, 300.0f}, 1); }

    tricks* scorer = nullptr;
};

TEST_F(StuntScenarioTest, AnUpSwipeOffTheRampFlipsTheCarAndTheLandingPays) {
    drive(90);  // on its wheels and away
    ASSERT_FALSE(car().groundedAll);
    // Nitro on the run-up, for a flight long enough to come round and land on the wheels.
    const auto& layout = content::freeRideLayout();
    const float lipZ = layout.rampFoot.z + layout.rampLengthM;
    const Transform& t = loader->car->transform();
    InputState& input = world().input();
    input.setKey(Key::LeftShift, true);
    int frame = 0;
    for (; frame < 600 && t.position().z < layout.rampFoot.z; ++frame) drive(1);
    input.setKey(Key::LeftShift, false);
    for (; frame < 600 && !(car().groundedAll && t.position().z > lipZ - 1.0f); ++frame) drive(1);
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

TEST_F(StuntScenarioTest, ACarLyingOnItsRoofIsNotFlying) {
    frames(30);
    auto* bonus = GameObject::find("FlightBonus")->getComponent<FlightBonus>();
    Transform& t = loader->car->transform();
    // Dropped on its roof: no wheel reaches the ground, the body rests on it.
    t.setPositionAndRotation(t.position() + Vec3(0.0f, 1.5f, 0.0f), t.rotation() * Quat::angleAxis(180.0f, Vec3::forward()));
    seconds(0.7f);  // down on its roof
    const float dropBonus = bonus->score;
    seconds(2.0f);
    EXPECT_FALSE(car().groundedAll) << "resting on the ground is not flying";
    EXPECT_FLOAT_EQ(scorer->inAirTime, 0.0f) << "the flight ended at the touch";
    ASSERT_LT(t.up().y, -0.9f) << "still on its roof";
    EXPECT_FLOAT_EQ(bonus->score, dropBonus) << "no flight bonus while lying there";
    EXPECT_EQ(bonus->bonusText->text, "");
    const int awarded = scorer->stuntsAwarded;
    loader->ResetCar();
    seconds(1.0f);
    EXPECT_EQ(scorer->stuntsAwarded, awarded) << "no BIG JUMP when it is righted";
}

// A whole turn of the car held high in the air, pose by pose, as a player's swipes would turn
// it: `turn` gives the car's rotation (before its heading) at t from 0 to 1.
struct AirTurn {
    const char* name;
    Quat (*turn)(float t);
    const char* stunt;
};

Quat about(Vec3 axis, float degrees) { return Quat::angleAxis(degrees, axis); }
// Up to 15° about the other axis, changing sign between the two passes through 90°.
float wobble(float t) { return 15.0f * std::sin(t * 2.0f * kPi); }
// Turns about the car's right axis (forward flip) and its forward axis (left roll).
const Vec3 kFlip = Vec3::right(), kRoll = Vec3::forward();
// A real turn about both: both turn rates together, a whole turn's worth of each.
const float kBothTurnDegrees = 360.0f * std::sqrt(2.0f);

const AirTurn kAirTurns[] = {
    {"forward flip, wobbling roll", [](float t) { return about(kFlip, 360 * t) * about(kRoll, wobble(t)); },
     "FORWARD FLIP"},
    {"forward flip of a car rolled 15°", [](float t) { return about(kRoll, 15) * about(kFlip, 360 * t); },
     "FORWARD FLIP"},
    {"back flip about a tilted axis", [](float t) { return about(kFlip * -1.0f + kRoll * 0.27f, 360 * t); },
     "BACK FLIP"},
    {"left roll, wobbling pitch", [](float t) { return about(kRoll, 360 * t) * about(kFlip, wobble(t)); },
     "LEFT SPIN"},
    {"right roll of a car pitched 15°", [](float t) { return about(kFlip, -15) * about(kRoll, -360 * t); },
     "RIGHT SPIN"},
    {"forward flip and left roll", [](float t) { return about(kFlip + kRoll, kBothTurnDegrees * t); }, "POP FLIP"},
    {"back flip and right roll", [](float t) { return about(kFlip + kRoll, -kBothTurnDegrees * t); },
     "GAZELLE FLIP"},
};

TEST_F(StuntScenarioTest, ATurnAboutOneAxisWithWobbleIsThatStuntAloneAndBothAxesAComboAtAnyHeading) {
    frames(30);
    const Vec3 ground = loader->car->transform().position();
    const Vec3 high = ground + Vec3(0.0f, 60.0f, 0.0f);
    Rigidbody& body = *loader->car;
    auto hold = [&](Quat pose, Vec3 at) {
        body.transform().setPositionAndRotation(at, pose);
        body.setVelocity(Vec3::zero());
        body.setAngularVelocity(Vec3::zero());
        frames(1);
    };
    for (const AirTurn& c : kAirTurns) {
        for (float heading : {0.0f, 90.0f, 180.0f, 270.0f}) {
            SCOPED_TRACE(std::string(c.name) + " at heading " + std::to_string(static_cast<int>(heading)));
            const Quat yaw = about(Vec3::up(), heading);
            for (GameObject* go : world().objects())
                if (go->name() == content::kStuntLabelTemplate) GameObject::destroy(go);
            for (int i = 0; i < 20; ++i) hold(yaw, ground);  // every flight starts on the wheels
            for (int i = 0; i < 5; ++i) hold(yaw, high);
            ASSERT_TRUE(car().groundedAll) << "in the air";
            constexpr int kTurnFrames = 60;
            
            for (int i = 0; i <= kTurnFrames; ++i) {
                hold(yaw * c.turn(static_cast<float>(i) / kTurnFrames), high);

            }
            for (int i = 0; i < 30; ++i) hold(yaw * c.turn(1.0f), high);  // the decision window closes
            std::vector<std::string> named;
            for (GameObject* go : world().objects())
                if (go->name() == content::kStuntLabelTemplate && !go->destroyPending())
                    named.push_back(go->getComponent<Text>()->text);
            EXPECT_EQ(named, std::vector<std::string>{c.stunt});
        }
    }
}

}  // namespace
}  // namespace skid
