// Information points when more than the player's car is involved: other cars, two points at
// once, a car replaced during the fly-over, and the rewind afterwards.
#include <algorithm>

#include "game/driving/rewind_manager.h"
#include "info_fixture.h"
#include "platform/rewind.h"

namespace skid {
namespace {

using testing::InfoPickupTest;

// Sets up cases where the loader's current car, the car in the trigger and the hidden car are not
// the same, and follows who starts a fly-over and who is brought back. A point reacts to the
// loader's car while inCar is set, and from then on the car it moved is the one it returns. The
// last test joins this to the rewind, whose recording must not contain the time spent underground.
TEST_F(InfoPickupTest, OnlyThePlayersDrivenCarStartsAFlyOver) {
    InfoPickup* info = buildPoint({0, 0, 0});
    loader->inCar = false;
    placeCar(*car, inside);
    EXPECT_TRUE(info->returned) << "a parked car";
    placeCar(*car, away);
    loader->inCar = true;
    Rigidbody* traffic = nullptr;
    world().build([&] { traffic = floatingCar("traffic", {30, 1, 0}, "Untagged"); });
    placeCar(*traffic, inside);
    EXPECT_TRUE(info->returned) << "a traffic car";
    placeCar(*car, inside);
    EXPECT_FALSE(info->returned);
}

TEST_F(InfoPickupTest, TwoPointsEnteredInOneStepPlayOneFlyOverAndTheCarComesBack) {
    InfoPickup* a = buildPoint({0, 0, 0});
    InfoPickup* b = buildPoint({1, 0, 0});
    // The car at x = 0.5 is inside both cubes, which span -2 to 2 and -1 to 3, so both triggers
    // see it in the same step.
    placeCar(*car, inside);
    ASSERT_NE(a->returned, b->returned) << "exactly one plays";
    // Which point wins is left open; the test only needs the one that is playing.
    InfoPickup* playing = a->returned ? b : a;
    ASSERT_GT(framesUntil([&] { return playing->returned; }, 600), 0);
    expectCarAt(inside, Quat::identity());
    placeCar(*car, away);
    frames(2);
    EXPECT_TRUE(a->returned && b->returned);
    EXPECT_FALSE(car->isKinematic());
}

TEST_F(InfoPickupTest, TheCarMovedAwayIsTheOneBroughtBackEvenWhenThePlayerHasAnotherOrLostIt) {
    InfoPickup* info = buildPoint({0, 0, 0});
    Rigidbody* second = nullptr;
    world().build([&] { second = floatingCar("car1", {30, 1, 0}); });
    placeCar(*car, inside);
    // The point must bring back the car it hid, not whatever the loader holds at the end, or the
    // first car would stay underground and the second would be pulled here.
    loader->car = second;  // the player took another car during the fly-over
    skip->Skip();
    expectCarAt(inside, Quat::identity());
    EXPECT_FALSE(car->isKinematic());
    EXPECT_LT(Vec3::distance(second->transform().position(), {30, 1, 0}), 1e-3f);

    placeCar(*car, away);
    // Without this wait the point would still be disarmed and would ignore the second car.
    seconds(InfoPickup::kReArmSeconds + 0.1f);
    placeCar(*second, inside);
    ASSERT_FALSE(info->returned);
    // The hidden car vanishes during the fly-over. Ending it must still restore the HUD and player
    // camera although there is no car to put back.
    GameObject::destroy(&second->gameObject());
    frames(1);
    skip->Skip();
    EXPECT_TRUE(info->returned);
    EXPECT_TRUE(hud->activeSelf());
    EXPECT_TRUE(playerCamera->gameObject().activeSelf());
}

TEST_F(InfoPickupTest, RewindingRightAfterAFlyOverNeverTakesTheCarBackUnderground) {
    RewindManager* rewind = nullptr;
    world().build([&] {
        GameObject::create("TimeRewind")->addComponent<TimeRewindManager>();
        car->gameObject().addComponent<RewindRecorder>();
        rewind = GameObject::create("Rewind")->addComponent<RewindManager>();
        rewind->moveon = loader;
    });
    InfoPickup* info = buildPoint({0, 0, 0});
    // One second of driving on the surface gives the recorder something from before the fly-over
    // to play back.
    seconds(1.0f);
    placeCar(*car, inside);
    ASSERT_GT(framesUntil([&] { return info->returned; }, 600), 0);
    placeCar(*car, away);
    frames(2);
    rewind->rewindOn();
    float lowest = car->transform().position().y;
    // The lowest height is followed through each of the 180 frames because a dip underground could
    // be over by the last one.
    for (int i = 0; i < 180; ++i) {
        frames(1);
        lowest = std::min(lowest, car->transform().position().y);
    }
    rewind->rewindOff();
    EXPECT_GT(lowest, -10.0f);
}

}  // namespace
}  // namespace skid
