// A world with a flat test ground and cars to drive on it. The ground is 600 m wide and runs
// from z = 6000 back to z = -6000.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/physics.h"
#include "platform/vehicle.h"
#include "support/world_fixture.h"

namespace skid::testing {

/// The car the package tests drive when no catalogue car is needed: a 1200 kg rear-driven coupe.
struct TestCar {
    Vec3 position{0.0f, 0.0f, 0.0f};
    Vec3 eulerDegrees{0.0f, 0.0f, 0.0f};
    float maxspeedKmh = 200.0f;
    bool kinematic = false;
};

class VehicleTest : public WorldTest {
protected:
    VehicleTest();
    ~VehicleTest() override;

    /// Throws the world away and starts an empty one with a fresh ground.
    void newWorld();
    VehicleController* addTestCar(const TestCar& setup = {});
    /// Catalogue car `id`, equipped the way the game equips it, standing at `position`.
    VehicleController* addCatalogueCar(int id, Vec3 position = {});
    SkidMarkManager* addSkidMarks();

    static void pedals(VehicleController& car, float gas, float brake = 0.0f, float steer = 0.0f,
                       float handbrake = 0.0f);
    /// Steps frames until `done` holds; the game seconds it took, or -1 after `limitSeconds`.
    float runUntil(const std::function<bool()>& done, float limitSeconds);
    /// Steps `seconds`, calling `each` after every frame.
    void runFor(float seconds, const std::function<void()>& each);
    /// Accelerates from rest to `kmh` at full gas; false when not reached within the limit.
    bool reachSpeed(VehicleController& car, float kmh, float limitSeconds = 40.0f);

    static float rollDegrees(const VehicleController& car);
    GameObject* ground() const { return ground_; }

private:
    void addGround();
    GameObject* ground_ = nullptr;
};

}  // namespace skid::testing
