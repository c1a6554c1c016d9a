// The traffic car's driver: steers at its target, slows for bends, wanders a little, steers
// away from other traffic it rubs against and stops when told to.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio.h"
#include "platform/object.h"
#include "platform/physics.h"

namespace skid {

class CarControllerZolto;
class sfxPlay;

class CarAIControlZolto : public Behaviour {
public:
    enum class BrakeCondition { NeverBrake = 0, TargetDirectionDifference = 1, TargetDistance = 2 };

    // --- scene values ---
    /// Share of the top speed kept when fully cautious.
    float m_CautiousSpeedFactor = 0.05f;
    /// Bend or spin angle of full caution, degrees.
    float m_CautiousMaxAngle = 50.0f;
    /// Target distance at which caution starts (TargetDistance), m.
    float m_CautiousMaxDistance = 100.0f;
    /// How much the car's own spin counts as a bend.
    float m_CautiousAngularVelocityFactor = 30.0f;
    float m_SteerSensitivity = 0.05f;
    float m_AccelSensitivity = 0.04f;
    float m_BrakeSensitivity = 2.0f;
    /// Sideways wander of the aim point, m, and its speed.
    float m_LateralWanderDistance = 1.0f;
    float m_LateralWanderSpeed = 0.1f;
    /// Wander of the throttle, 0..1, and its speed.
    float m_AccelWanderAmount = 0.1f;
    float m_AccelWanderSpeed = 0.1f;
    BrakeCondition m_BrakeCondition = BrakeCondition::TargetDirectionDifference;
    Handle<Transform> m_Target;
    bool m_Driving = true;
    bool m_StopWhenTargetReached = false;
    float m_ReachTargetThreshold = 2.0f;
    std::vector<std::shared_ptr<AudioClip>> hornSFX;

    // --- state ---
    float m_RandomPerlin = 0.0f;
    /// Game time until which another car is avoided, s.
    float m_AvoidOtherCarTime = 0.0f;
    float m_AvoidOtherCarSlowdown = 1.0f;
    float m_AvoidPathOffset = 0.0f;
    bool alreadyHit = false;
    Handle<CarControllerZolto> m_CarControllerZolto;
    Handle<Rigidbody> m_Rigidbody;
    Handle<sfxPlay> sfx;

    void SetTarget(Transform& target);
    /// The hit reaction: the car stops for good, with a one-in-three chance of a horn.
    void CarHited();

    void awake() override;
    void fixedUpdate() override;
    void onCollisionStay(const Collision& collision) override;

    /// Caution 0..1 for a bend of `cornerDegrees` at `targetDistanceM`, spinning at
    /// `spinDegrees` (angular speed already scaled by its factor).
    float caution(float cornerDegrees, float spinDegrees, float targetDistanceM) const;
};

}  // namespace skid
