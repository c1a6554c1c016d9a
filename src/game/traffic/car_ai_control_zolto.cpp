/*
 * Drives a traffic car by turning its target into one Move() call per physics step. The step picks
 * a speed from caution(), shifts the aim point sideways, then derives throttle and steering from
 * the two. Collisions and hits don't steer directly: they leave a deadline, an offset or a cleared
 * m_Driving for the next step to read.
 */
#include "game/traffic/car_ai_control_zolto.h"

#include <algorithm>
#include <cmath>

#include "game/state/sfx_play.h"
#include "game/traffic/car_controller_zolto.h"
#include "platform/random.h"
#include "platform/time.h"

namespace skid {

namespace {
constexpr float kDegrees = 57.29578f;
// Zero stays zero, so a car met dead ahead causes no sideways offset.
float signOf(float v) { return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f); }
}  // namespace

void CarAIControlZolto::awake() {
    if (GameObject* effects = GameObject::find("sfxPlay")) sfx = effects->getComponent<sfxPlay>();
    m_CarControllerZolto = getComponent<CarControllerZolto>();
    m_Rigidbody = getComponent<Rigidbody>();
    // A random place in the noise for each car, so that cars don't wander in step.
    m_RandomPerlin = Random::value() * 100.0f;
}

void CarAIControlZolto::SetTarget(Transform& target) {
    m_Target = &target;
    m_Driving = true;
}

float CarAIControlZolto::caution(float cornerDegrees, float spinDegrees, float targetDistanceM) const {
    switch (m_BrakeCondition) {
        case BrakeCondition::TargetDirectionDifference:
            // The larger angle decides: a 20 degree bend with a spin of 10 and a limit of 50 gives
            // 0.4.
            return mathf::inverseLerp(0.0f, m_CautiousMaxAngle, std::max(spinDegrees, cornerDegrees));
        case BrakeCondition::TargetDistance:
            // The distance limits are reversed so that caution grows on approach: with a limit of
            // 100 m, a target 25 m away gives 0.75.
            return std::max(mathf::inverseLerp(0.0f, m_CautiousMaxAngle, spinDegrees),
                            mathf::inverseLerp(m_CautiousMaxDistance, 0.0f, targetDistanceM));
        case BrakeCondition::NeverBrake:
            break;
    }
    return 0.0f;
}

void CarAIControlZolto::fixedUpdate() {
    CarControllerZolto* car = m_CarControllerZolto.get();
    if (!car) return;
    Transform* target = m_Target.get();
    if (!target || !m_Driving) {
        car->Move(0.0f, 0.0f, -1.0f, 1.0f);
        return;
    }
    Transform& t = transform();
    const float maxSpeed = car->MaxSpeed();
    const float current = car->CurrentSpeed();
    const Rigidbody* body = m_Rigidbody.get();
    const bool physical = body && car->physical();
    Vec3 heading = t.forward();
    // Above a tenth of top speed the direction of travel counts, so a sliding car is judged by
    // where it goes; below that, by where it points.
    if (physical && body->velocity().magnitude() > 0.1f * maxSpeed) heading = body->velocity();
    const float spin = car->angularSpeed() * m_CautiousAngularVelocityFactor;
    const Vec3 toTarget = target->position() - t.position();
    // With a top speed of 50, a factor of 0.05 and caution 0.4, the desired speed is 50 - 0.4 *
    // 47.5 = 31.
    float desired = mathf::lerp(maxSpeed, maxSpeed * m_CautiousSpeedFactor,
                                caution(Vec3::angle(target->forward(), heading), spin, toTarget.magnitude()));

    const float now = static_cast<float>(Time::time());
    float shift;
    if (now < m_AvoidOtherCarTime) {
        desired *= m_AvoidOtherCarSlowdown;
        shift = m_AvoidPathOffset;
    } else {
        // Noise of 0..1 is stretched to -1..1: 0.75 becomes 0.5, half the wander distance to the
        // target's right.
        shift = (mathf::perlinNoise(now * m_LateralWanderSpeed, m_RandomPerlin) * 2.0f - 1.0f) * m_LateralWanderDistance;
    }
    const Vec3 aim = target->position() + target->right() * shift;

    // With the default gains, being 10 too slow gives 0.4 throttle, while being 1 too fast already
    // brakes fully.
    const float gain = desired < current ? m_BrakeSensitivity : m_AccelSensitivity;
    float accel = mathf::clamp((desired - current) * gain, -1.0f, 1.0f);
    // Scales the throttle to between 0.9 and 1 of its value at the default amount.
    accel *= (1.0f - m_AccelWanderAmount) +
             mathf::perlinNoise(now * m_AccelWanderSpeed, m_RandomPerlin) * m_AccelWanderAmount;

    const Vec3 local = t.inverseTransformPoint(aim);
    const float targetAngle = std::atan2(local.x, local.z) * kDegrees;
    // At the default sensitivity 10 degrees gives half steering and 20 or more gives full. The
    // sign of the speed flips it when the car rolls backwards.
    const float steer = mathf::clamp(targetAngle * m_SteerSensitivity, -1.0f, 1.0f) * mathf::sign(current);
    car->Move(steer, accel, accel, 0.0f);
    if (m_StopWhenTargetReached && local.magnitude() < m_ReachTargetThreshold) m_Driving = false;
}

void CarAIControlZolto::onCollisionStay(const Collision& collision) {
    const Rigidbody* other = collision.rigidbody;
    if (!other || !other->getComponent<CarAIControlZolto>()) return;
    Transform& t = transform();
    // Renewed on each step of contact, so avoidance lasts one second beyond the last touch.
    m_AvoidOtherCarTime = static_cast<float>(Time::time()) + 1.0f;
    const Vec3 local = t.inverseTransformPoint(other->transform().position());
    const bool ahead = Vec3::angle(t.forward(), other->transform().position() - t.position()) < 90.0f;
    // Only the car behind slows down, which lets the two separate.
    m_AvoidOtherCarSlowdown = ahead ? 0.5f : 1.0f;
    // A car on the right has a positive local x, so the offset is negative and moves the aim point
    // to the target's left.
    m_AvoidPathOffset = m_LateralWanderDistance * -signOf(std::atan2(local.x, local.z));
}

void CarAIControlZolto::CarHited() {
    if (alreadyHit) return;
    m_Driving = false;
    if (Random::range(0, 3) == 0 && !hornSFX.empty() && sfx)
        sfx->play(hornSFX[static_cast<std::size_t>(Random::range(0, static_cast<int>(hornSFX.size())))]);
    alreadyHit = true;
}

}  // namespace skid
