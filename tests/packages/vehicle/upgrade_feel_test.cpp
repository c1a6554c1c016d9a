// Upgrades are felt on the road: a fully upgraded engine gets a catalogue car to 100 km/h
// clearly sooner, on the flat test ground with the game's own hooks.
#include "packages/vehicle/vehicle_fixture.h"
#include "game/driving/vehicle_hooks.h"
#include "game/state/config.h"
#include "game/state/keys.h"

namespace skid::testing {
namespace {

class UpgradeFeelTest : public VehicleTest, public ::testing::WithParamInterface<int> {
protected:
    /// Game seconds from rest to 100 km/h with the engine at `level`.
    float zeroToHundred(int level) {
        newWorld();
        installGameVehicleHooks();
        Config::car = GetParam();
        keys::stats(0, GetParam()).set(level);
        VehicleController* car = addCatalogueCar(GetParam());
        frames(30);
        return runUntil([&] { pedals(*car, 1.0f); return car->speed >= 100.0f; }, 30.0f);
    }
};

// Front, rear and all-wheel drive: the two-wheel-drive cars are the ones the tyres hold back.
TEST_P(UpgradeFeelTest, EngineLevelTenIsAtLeastFifteenPercentQuickerToAHundred) {
    const float stock = zeroToHundred(1), tuned = zeroToHundred(10);
    ASSERT_GT(stock, 0.0f);
    ASSERT_GT(tuned, 0.0f);
    EXPECT_LT(tuned, stock * 0.85f) << "stock " << stock << " s, tuned " << tuned << " s";
}

INSTANTIATE_TEST_SUITE_P(Cars, UpgradeFeelTest, ::testing::Values(0, 1, 6, 10));

}  // namespace
}  // namespace skid::testing
