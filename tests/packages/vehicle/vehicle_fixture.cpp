/*
 * Builds the flat ground and the cars that the vehicle tests drive, and steps the world while they
 * watch. The constructor lays the ground, so a test can add cars at once. It then sets the pedals
 * and calls a stepping helper, which runs whole frames and hands control back to the test's
 * callback after each one. Cars and ground belong to the current world, so newWorld leaves earlier
 * pointers to them unusable.
 */
#include "packages/vehicle/vehicle_fixture.h"

#include <memory>

#include "content/cars/car_profile.h"
#include "content/cars/cars.h"

namespace skid::testing {

namespace {
// Seconds per physics step, 50 steps to the second.
constexpr float kFixedStep = 0.02f;
constexpr float kQuadMeters = 100.0f;
constexpr float kGroundWidth = 600.0f;
constexpr float kGroundLength = 12000.0f;
constexpr float kGroundEndZ = 6000.0f;
}  // namespace

VehicleTest::VehicleTest() { addGround(); }

// Hooks are set through a free function and not on the world, so they are cleared here to keep one
// test's hooks from reaching the next.
VehicleTest::~VehicleTest() { setVehicleHooks(nullptr); }

void VehicleTest::newWorld() {
    // The old world goes first, so two worlds never exist side by side.
    world_.reset();
    world_ = std::make_unique<World>();
    addGround();
}

void VehicleTest::addGround() {
    world().clock().fixedDeltaTime = kFixedStep;
    // A triangle mesh: rays against boxes hundreds of metres wide come back centimetres off.
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "test ground";
    // 600 m and 12000 m in 100 m quads give 6 by 120, which is 7 * 121 = 847 vertices and 1440
    // triangles.
    const int across = static_cast<int>(kGroundWidth / kQuadMeters), along = static_cast<int>(kGroundLength / kQuadMeters);
    // Inclusive bounds, since a row of n quads needs n + 1 vertices.
    for (int j = 0; j <= along; ++j)
        for (int i = 0; i <= across; ++i)
            mesh->vertices.push_back({-kGroundWidth * 0.5f + i * kQuadMeters, 0.0f, kGroundEndZ - j * kQuadMeters});
    for (int j = 0; j < along; ++j) {
        for (int i = 0; i < across; ++i) {
            // Each row holds across + 1 vertices. For j = 1 and i = 2, a is 1 * 7 + 2 = 9, b is
            // 10, and the next row gives c = 16 and d = 17.
            const auto a = static_cast<std::uint32_t>(j * (across + 1) + i), b = a + 1;
            const auto c = a + static_cast<std::uint32_t>(across + 1), d = c + 1;
            // Rows run towards -z: a, b front; c, d behind. Clockwise seen from above.
            mesh->triangles.insert(mesh->triangles.end(), {a, b, d, a, d, c});
        }
    }
    mesh->recalculateNormals();
    world().build([&] {
        ground_ = GameObject::create("Test Ground");
        ground_->addComponent<MeshCollider>()->setMesh(mesh);
    });
}

// Assembles body, collision box, four wheels and controller in code, so the package tests do not
// depend on catalogue data.
VehicleController* VehicleTest::addTestCar(const TestCar& setup) {
    VehicleController* car = nullptr;
    world().build([&] {
        GameObject* root = GameObject::create("Test Car");
        root->transform().setPositionAndRotation(setup.position, Quat::euler(setup.eulerDegrees));
        auto* body = root->addComponent<Rigidbody>();
        body->setMass(1200.0f);
        body->setCenterOfMass({0.0f, 0.45f, 0.0f});
        body->setIsKinematic(setup.kinematic);
        auto* box = root->addComponent<BoxCollider>();
        // Centred at 0.8 m and 0.9 m high, the box spans 0.35 to 1.25 m, which leaves the wheels
        // to carry the car.
        box->setCenter({0.0f, 0.8f, 0.0f});
        box->setSize({1.8f, 0.9f, 4.2f});

        GameObject* holder = GameObject::create("Wheel Colliders");
        holder->transform().setParent(&root->transform(), false);
        const char* names[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
        for (int i = 0; i < 4; ++i) {
            // The index gives the corner: 0 and 1 are front, even numbers are left. Tests rely on
            // 2 and 3 being the rear.
            const bool front = i < 2, left = i % 2 == 0;
            GameObject* w = GameObject::create(names[i]);
            w->transform().setParent(&holder->transform(), false);
            // Strut top: wheel centre at rest plus the travel left above it.
            w->transform().setLocalPosition({left ? -0.78f : 0.78f, 0.34f + 0.2f - 0.084f, front ? 1.3f : -1.3f});
            auto* wheel = w->addComponent<VehicleWheel>();
            wheel->steers = front;
            wheel->powered = !front;
            wheel->handbraked = !front;
        }
        // Added last, when all four wheels are already in place.
        car = root->addComponent<VehicleController>();
        car->maxspeed = setup.maxspeedKmh;
        car->engineTorqueNewtonMeters = 360.0f;
    });
    return car;
}

VehicleController* VehicleTest::addCatalogueCar(int id, Vec3 position) {
    VehicleController* car = nullptr;
    world().build([&] {
        GameObject* root = content::buildCar(id);
        // Physics is equipped before the controller is looked up and before the car is moved to
        // its start.
        content::equipCarPhysics(*root, content::carProfile(id));
        root->transform().setPosition(position);
        car = root->getComponent<VehicleController>();
    });
    return car;
}

SkidMarkManager* VehicleTest::addSkidMarks() {
    SkidMarkManager* marks = nullptr;
    world().build([&] { marks = GameObject::create("Skid Marks")->addComponent<SkidMarkManager>(); });
    return marks;
}

// Writes all four inputs, so one left out of the call goes back to 0: pedals(car, 1.0f) also
// releases the brakes and centres the steering.
void VehicleTest::pedals(VehicleController& car, float gas, float brake, float steer, float handbrake) {
    car.gasInput = gas;
    car.brakeInput = brake;
    car.steerInput = steer;
    car.handbrakeInput = handbrake;
}

// The condition is checked after each frame, so at least one frame runs even if it already holds.
// Success returns the world clock's time at that frame, and a negative result means the limit ran
// out.
float VehicleTest::runUntil(const std::function<bool()>& done, float limitSeconds) {
    const int limit = static_cast<int>(limitSeconds / kFrame);
    for (int i = 0; i < limit; ++i) {
        frames(1);
        if (done()) return static_cast<float>(world().clock().time);
    }
    return -1.0f;
}

void VehicleTest::runFor(float seconds, const std::function<void()>& each) {
    // Adding 0.5 rounds to the nearest frame count, so a quotient just under a whole number does
    // not lose a frame.
    const int count = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < count; ++i) {
        frames(1);
        each();
    }
}

bool VehicleTest::reachSpeed(VehicleController& car, float kmh, float limitSeconds) {
    // Full gas stays on after the return, so the caller sets the pedals for what follows. The
    // other three inputs are cleared.
    pedals(car, 1.0f);
    return runUntil([&] { return car.speed >= kmh; }, limitSeconds) >= 0.0f;
}

float VehicleTest::rollDegrees(const VehicleController& car) {
    const float roll = car.transform().eulerAngles().z;
    // Folds the angle so that leaning either way reads as positive: 350 degrees becomes 10, while
    // 10 stays 10.
    return roll > 180.0f ? 360.0f - roll : roll;
}

}  // namespace skid::testing
