// Drifts in the real free-ride world: the car's own wheels feed the scorer, headless.
#include "content/content.h"
#include "content/world/free_ride_world.h"
#include "game/driving/nitro.h"
#include "game/driving/select_car.h"
#include "game/scoring/drift_amount.h"
#include "game/state/level_line.h"
#include "game/state/wallet.h"
#include "platform/physics.h"
#include "platform/time.h"
#include "platform/vehicle.h"
#include "support/free_ride_fixture.h"

namespace skid {
namespace {

// Plays hand-brake slides in the free-ride world and checks what the scorer makes of them. The
// constructor looks up the scorer and the nitro tank, then moves the loaded car to the bowl.
// handbrakeDrift writes the car's inputs before each frame and calls the test's lambda after it,
// so short-lived scorer states are caught as they happen. The outcomes are a drift banked into
// coins, experience and nitro, a drift lost to a crash, and a bank of zero points that must leave
// a pickup's refill alone.
class DriftScenarioTest : public testing::FreeRideWorldTest {
protected:
    // The jump park's spawn point, the nearest to the bowl.
    static constexpr int kNearBowlSpawn = 0;

    DriftScenarioTest() : FreeRideWorldTest(kNearBowlSpawn) {
        drift = GameObject::find("Drifting")->getComponent<DriftAmount>();
        tank = GameObject::find("MoveOn")->getComponent<nitro>();
        // Let the car settle where it spawned before it is moved; it is set down 0.6 m above the
        // bowl's centre height.
        frames(30);
        // Start from the bowl's south edge, facing across it.
        loader->car->transform().setPositionAndRotation(
            content::freeRideLayout().bowlCentre + Vec3(0.0f, 0.6f, -25.0f), Quat::identity());
        frames(5);
    }

    // Gas for 1.6 s, then a hand-brake flick into a full-lock power slide for `slideSeconds`,
    // then easy gas; `each` runs after every frame.
    template <class Each>
    void handbrakeDrift(float slideSeconds, float totalSeconds, Each each) {
        const float slideFrom = 1.0f, flick = 0.4f;
        // Game seconds: the map runs at play speed.
        const float gamePerFrame = kFrame * Time::timeScale();
        // The scale is read once, so the frame count and t stay in step only while play speed
        // holds. A higher scale means fewer frames for the same totalSeconds of game time.
        for (int i = 0; i < static_cast<int>(totalSeconds / gamePerFrame); ++i) {
            const float t = static_cast<float>(i) * gamePerFrame;
            VehicleController& c = car();
            c.gasInput = 1.0f;
            c.steerInput = 0.0f;
            c.handbrakeInput = 0.0f;
            if (t > slideFrom && t < slideFrom + slideSeconds) {
                c.steerInput = 1.0f;
                // With slideSeconds at 2, full lock lasts from 1.0 to 3.0 s and the hand brake
                // only from 1.0 to 1.4 s; from 3.0 s the wheel is straight and the gas drops to
                // 0.3.
                c.handbrakeInput = t < slideFrom + flick ? 1.0f : 0.0f;
            } else if (t >= slideFrom + slideSeconds) {
                c.gasInput = 0.3f;
            }
            frames(1);
            each();
        }
    }

    DriftAmount* drift = nullptr;
    nitro* tank = nullptr;
};

TEST_F(DriftScenarioTest, AHandbrakeDriftInTheBowlBanksCoinsExperienceAndNitro) {
    const int coinsBefore = wallet::coins();
    tank->nitroAmount = 0.2f;
    bool scored = false, smoked = false;
    float topUp = 0.0f;
    // The flags latch and topUp keeps a maximum, because the run goes on after the bank and the
    // end state alone would not show these moments.
    handbrakeDrift(2.0f, 9.0f, [&] {
        scored = scored || drift->canBeDrifting;
        smoked = smoked || !car().wheels()[2]->smoke->particles().empty();
        topUp = std::max(topUp, tank->addingNitro);
    });
    EXPECT_TRUE(scored) << "the gauge filled and the drift scored";
    EXPECT_TRUE(drift->stopCalculate) << "and it was banked";
    const int earned = wallet::coins() - coinsBefore;
    EXPECT_GT(earned, 5);
    EXPECT_EQ(prefs().getInt("coins"), wallet::coins()) << "saved at once";
    EXPECT_EQ(drift->allScore, wallet::coins());
    // Ten experience points per coin is a lower bound: 6 coins earned ask for at least 60.
    EXPECT_GE(LevelLine::nowExp, static_cast<float>(earned * 10)) << "the points became experience";
    EXPECT_GT(topUp, 0.0f) << "the nitro meter was topped up";
    EXPECT_TRUE(smoked) << "the sliding rear tyres smoked";
    EXPECT_GT(loader->car->transform().up().y, 0.8f) << "still on its wheels";
}

TEST_F(DriftScenarioTest, HittingAWallWhileDriftingThrowsTheDriftAway) {
    const int coinsBefore = wallet::coins();
    bool wallPlaced = false, failed = false;
    int coinsAtFail = -1;
    handbrakeDrift(6.0f, 9.0f, [&] {
        // Waits until more than 30 points are pending, so the crash has something to lose;
        // wallPlaced keeps it to one wall.
        if (!wallPlaced && drift->canBeDrifting && drift->addScore > 30.0f) {
            // A concrete block right in the sliding car's path.
            GameObject* wall = GameObject::create("Wall");
            const Transform& t = loader->car->transform();
            const Vec3 v = loader->car->velocity();
            const Vec3 ahead = Vec3(v.x, 0.0f, v.z).normalized();
            // Height is dropped from the velocity so the wall stands upright. Its 12 m side lies
            // across the path and its 1 m side along it, which puts the near face about 3 m ahead
            // of the car's position.
            wall->transform().setPositionAndRotation(t.position() + ahead * 3.5f + Vec3(0, 1.0f, 0),
                                                     Quat::lookRotation(ahead, Vec3::up()));
            wall->addComponent<BoxCollider>()->setSize({12.0f, 3.0f, 1.0f});
            wallPlaced = true;
        }
        // Coins are read on the first frame the drift is stopped with nothing pending; the run
        // continues to 9 s, and a later drift could pay out.
        if (wallPlaced && !failed && drift->stopCalculate && drift->addScore == 0.0f) {
            failed = true;
            coinsAtFail = wallet::coins();
        }
    });
    ASSERT_TRUE(wallPlaced) << "the drift got going before the wall went up";
    EXPECT_TRUE(failed) << "the crash threw the pending drift away";
    EXPECT_EQ(coinsAtFail, coinsBefore) << "nothing of it reached the wallet";
}

TEST_F(DriftScenarioTest, APickupsRefillSurvivesADriftBankedAtZeroPoints) {
    tank->nitroAmount = 0.2f;
    GameObject* pickup = GameObject::find("NitroPickup0");
    ASSERT_NE(pickup, nullptr);
    loader->car->transform().setPosition(pickup->transform().position() + Vec3(0.0f, 0.6f, 0.0f));
    for (int i = 0; i < 10 && tank->addingNitro <= 0.0f; ++i) frames(1);
    ASSERT_GT(tank->addingNitro, 0.5f) << "the pickup refills the tank";
    // A slide that never filled the gauge drains away and banks 0 points.
    drift->driftAmount = 20.0f;
    // Sets up an open drift by hand: some gauge, not yet stopped, and not allowed to score.
    drift->stopCalculate = false;
    drift->canDrift = false;
    for (int i = 0; i < 120 && !drift->stopCalculate; ++i) frames(1);
    ASSERT_TRUE(drift->stopCalculate) << "the drift was banked";
    // The limit is below the 0.5 seen at pickup because the refill keeps draining into the tank
    // while the drift runs out.
    EXPECT_GT(tank->addingNitro, 0.3f) << "the bank left the refill pending";
    seconds(0.5f);
    EXPECT_GT(tank->nitroAmount, 0.7f) << "the refill keeps flowing in";
}

}  // namespace
}  // namespace skid
