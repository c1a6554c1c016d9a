// The traffic cars' own simple car: four raycast wheels while it is near the player, a cheap
// glide along its heading, out of the physics world, while it is far.
#pragma once

#include <array>

#include "platform/object.h"
#include "platform/physics.h"

namespace skid {

/// A wheel of a traffic car, on a child named "FLCollider", "FRCollider", "RLCollider" or
/// "RRCollider": the top of its suspension. Disabling it takes the wheel off the road.
class ZoltoWheel : public Behaviour {
public:
    /// Where the wheel's ray hit last step; false in the air or while the car is kinematic.
    bool grounded = false;
    float compressionM = 0.0f;
};

class CarControllerZolto : public Behaviour {
public:
    /// Names of the four wheel children, front left first.
    static constexpr const char* kWheelNames[4] = {"FLCollider", "FRCollider", "RLCollider", "RRCollider"};

    // --- scene values ---
    float maxSpeedKmh = 60.0f;
    /// Pull at full throttle and deceleration at full foot brake, m/s².
    float accelerationMps2 = 3.0f;
    float brakeMps2 = 8.0f;
    /// Extra deceleration of the hand brake, m/s².
    float handbrakeMps2 = 6.0f;
    float maxSteerDegrees = 32.0f;
    float wheelbaseM = 2.6f;
    float wheelRadiusM = 0.33f;
    float suspensionTravelM = 0.2f;
    float springNPerM = 30000.0f;
    float damperNsPerM = 3000.0f;
    /// Sideways grip as a share of the load on a wheel.
    float gripShare = 1.1f;
    /// Rolling and air resistance, m/s² of deceleration per m/s.
    float dragPerSecond = 0.02f;
    /// Seconds between ground probes while kinematic.
    float groundProbeSeconds = 0.25f;

    // --- the driver's interface ---
    /// Top speed, km/h.
    float MaxSpeed() const { return maxSpeedKmh; }
    /// Forward speed, km/h (negative when rolling backwards).
    float CurrentSpeed() const;
    /// steering -1..1, accel 0..1 (negative is read as the foot brake), footbrake -1..0 (-1 full),
    /// handbrake 0..1; applied at the next physics steps.
    void Move(float steering, float accel, float footbrake, float handbrake);
    /// How fast the car turns, rad/s.
    float angularSpeed() const;
    /// The brake input of the last Move, 0..1.
    float brakeInput() const { return brake_; }

    /// Full physics with wheel rays (true) or the cheap glide (false), in which the car is out of
    /// the physics world and moves its own transform. The switch keeps the car's pose, speed and
    /// turn rate.
    void setPhysical(bool physical);
    bool physical() const { return physical_; }
    /// Height of the car's origin above the road while it rests on its springs, m.
    float rideHeightM() const;

    void awake() override;
    void fixedUpdate() override;

private:
    void stepPhysical(Rigidbody& body, float dt);
    void glide(float dt);
    /// Puts the body and its colliders into the physics world or takes them out.
    void setBodyPresent(bool present);
    float driveAcceleration(float forwardMps) const;

    Handle<Rigidbody> body_;
    std::array<Handle<ZoltoWheel>, 4> wheels_;
    float steer_ = 0.0f, accel_ = 0.0f, brake_ = 0.0f, handbrake_ = 0.0f;
    bool physical_ = true;
    // Kinematic glide state.
    float glideMps_ = 0.0f;
    float yawRateDegrees_ = 0.0f;
    float groundY_ = 0.0f;
    float probeWait_ = 0.0f;
};

}  // namespace skid
