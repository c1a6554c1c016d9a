#include <algorithm>
#include <cmath>

#include "platform/physics.h"
#include "platform/vehicle.h"
#include "tyre_model.h"
#include "wheel_physics.h"

namespace skid {

namespace {
// Past full compression the bump stop is this many times stiffer than the spring.
constexpr float kBumpStopStiffness = 6.0f;
// Strongest damper, as a share of quarter mass per step (see step()).
constexpr float kDamperStepShare = 0.4f;
// Wheel-spin substeps per physics step: a light wheel against a loaded tyre needs ~250 Hz.
constexpr int kWheelSubsteps = 5;
// Share of the sideways slide a tyre may take out in one step (see step()).
constexpr float kSidewaysStopShare = 0.5f;
// Skid marks float this far above the road so they do not flicker into it.
constexpr float kMarkLift = 0.02f;

float brakeTowardsZero(float omega, float maxChange) {
    if (std::fabs(omega) <= maxChange) return 0.0f;
    return omega - std::copysign(maxChange, omega);
}

// The ray starts inside the car's own body; when it reports the car, look along the whole ray
// for the first thing that is not the car.
bool groundUnder(const Rigidbody& body, const RayQuery& ray, RaycastHit& hit) {
    if (!hit.collider) return false;
    if (hit.rigidbody != &body) return true;
    for (const RaycastHit& h : Physics::raycastAll(ray.origin, ray.direction, ray.maxDistance)) {
        if (h.rigidbody == &body) continue;
        hit = h;
        return true;
    }
    return false;
}
}  // namespace

void VehicleWheel::start() {
    number = transform().siblingIndex();
    vehicleHooks().onWheelStart(*this);
}

void VehicleWheel::lateUpdate() {
    GameObject* model = wheelModel.get();
    if (!model) return;
    const Quat turn = Quat::euler(spinDegrees_, steerDegrees_, 0.0f);
    model->transform().setPositionAndRotation(WheelPhysics::centre(*this), transform().rotation() * turn);
}

Vec3 WheelPhysics::centre(const VehicleWheel& w) {
    const float drop = std::max(w.suspensionDistanceMeters, 0.0f) - w.compression_;
    return w.transform().position() - w.transform().up() * drop;
}

RayQuery WheelPhysics::ray(const VehicleWheel& w, const Rigidbody& body) {
    const float travel = std::max(w.suspensionDistanceMeters, 0.01f);
    const float radius = std::max(w.radiusMeters, 0.05f);
    return {w.transform().position(), -body.transform().up(), travel + radius};
}

void WheelPhysics::clear(VehicleWheel& w) {
    w.grounded_ = false;
    w.ground_.reset();
    w.compression_ = 0.0f;
    w.angularVelocity_ = 0.0f;
    w.slipRatio_ = 0.0f;
    w.load_ = 0.0f;
    w.sidewaysSlip = 0.0f;
    w.forwardSlip = 0.0f;
    w.lastSkidMark_ = -1;
}

void WheelPhysics::step(VehicleWheel& w, Rigidbody& body, const TyreTuning& tyres,
                        const WheelCommand& cmd, float dt, RaycastHit hit) {
    const Transform& car = body.transform();
    const Vec3 up = car.up();
    const Vec3 anchor = w.transform().position();
    const float travel = std::max(w.suspensionDistanceMeters, 0.01f);
    const float radius = std::max(w.radiusMeters, 0.05f);
    const float inertia = 0.5f * std::max(w.massKg, 1.0f) * radius * radius;
    w.steerDegrees_ = cmd.steerDegrees;

    if (!groundUnder(body, {anchor, -up, travel + radius}, hit)) {
        const float omega = w.angularVelocity_ + cmd.driveTorque * dt / inertia;
        WheelPhysics::clear(w);
        w.angularVelocity_ = brakeTowardsZero(omega, cmd.brakeTorque * dt / inertia);
        w.spinDegrees_ = mathf::repeat(w.spinDegrees_ + w.angularVelocity_ * dt * kRad2Deg, 360.0f);
        return;
    }

    // Suspension along the car's up axis, pushing at the top of the strut.
    const float compression = travel + radius - hit.distance;
    const Vec3 groundVelocity = hit.rigidbody ? hit.rigidbody->getPointVelocity(hit.point) : Vec3::zero();
    const float compressionSpeed = Vec3::dot(groundVelocity - body.getPointVelocity(anchor), up);
    float spring = w.springNewtonsPerMeter * std::min(compression, travel);
    if (compression > travel) spring += w.springNewtonsPerMeter * kBumpStopStiffness * (compression - travel);
    // An explicit 50 Hz step sets a light car ringing in roll when its dampers are too strong
    // for its quarter mass; hold them under that.
    const float damper = std::min(w.damperNewtonSecondsPerMeter, kDamperStepShare * body.mass() * 0.25f / dt);
    const float load = std::max(0.0f, spring + damper * compressionSpeed);
    body.addForceAtPosition(up * load, anchor, ForceMode::Force);

    // Tyre frame on the road plane.
    const Vec3 n = hit.normal;
    const Vec3 heading = Quat::angleAxis(cmd.steerDegrees, up) * car.forward();
    const Vec3 forward = Vec3::projectOnPlane(heading, n).normalized();
    const Vec3 side = Vec3::cross(n, forward).normalized();
    const Vec3 v = body.getPointVelocity(hit.point) - groundVelocity;

    TyreInput in;
    in.loadNewtons = load;
    in.grip = cmd.grip;
    in.sidewaysGrip = cmd.sidewaysGrip;
    in.slideShareFactor = cmd.slideShareFactor;
    in.forwardSpeed = Vec3::dot(v, forward);
    in.sidewaysSpeed = Vec3::dot(v, side);
    in.surfaceSpeed = w.angularVelocity_ * radius;
    // Wheel spin runs in substeps against the road, which stands still meanwhile (the car is far
    // heavier than the wheel); each substep is implicit in the tyre's local stiffness. The car
    // gets the mean force.
    const float h = dt / kWheelSubsteps;
    float omega = w.angularVelocity_;
    const TyreContact contact = tyreContact(tyres, in);
    TyreOutput out = tyreForces(tyres, in, contact);
    float forwardSum = 0.0f, sidewaysSum = 0.0f;
    for (int i = 0; i < kWheelSubsteps; ++i) {
        const float soften = 1.0f / (1.0f + h * out.forwardStiffness * radius * radius / inertia);
        omega += h * (cmd.driveTorque - out.forwardForce * radius) / inertia * soften;
        omega = brakeTowardsZero(omega, cmd.brakeTorque * h / inertia * soften);
        in.surfaceSpeed = omega * radius;
        out = tyreForces(tyres, in, contact);
        forwardSum += out.forwardForce;
        sidewaysSum += out.sidewaysForce;
    }
    const float forwardForce = forwardSum / kWheelSubsteps;

    // At a crawl the tyre is stiffer than a 50 Hz step can carry: never push harder than takes
    // out half the sideways slide of this wheel's share of the car within the step.
    const float gravity = std::max(Physics::gravity().magnitude(), 0.1f);
    const float stopSideways = kSidewaysStopShare * load / gravity * std::fabs(in.sidewaysSpeed) / dt;
    const float sideways = mathf::clamp(sidewaysSum / kWheelSubsteps, -stopSideways, stopSideways);

    const float comHeight = Vec3::dot(body.worldCenterOfMass() - hit.point, up);
    const Vec3 at = hit.point + up * (comHeight * (1.0f - mathf::clamp01(cmd.rollShare)));
    body.addForceAtPosition(forward * forwardForce + side * sideways, at, ForceMode::Force);

    w.grounded_ = true;
    w.contactPoint_ = hit.point;
    w.contactNormal_ = n;
    w.ground_ = hit.collider;
    w.compression_ = std::min(compression, travel);
    w.angularVelocity_ = omega;
    w.slipRatio_ = out.slipRatio;
    w.load_ = load;
    w.forwardSlip = out.forwardSlip;
    w.sidewaysSlip = out.sidewaysSlip;
    w.spinDegrees_ = mathf::repeat(w.spinDegrees_ + omega * dt * kRad2Deg, 360.0f);
}

void WheelPhysics::skid(VehicleWheel& w, SkidMarkManager& marks, float bodySpeed) {
    const float start = std::max(w.startSlipValue, 0.01f);
    const bool sliding = w.grounded_ && bodySpeed > 1.0f &&
                         (w.sidewaysSlip > start || w.forwardSlip > 2.0f * start);
    w.drift = sliding;
    if (w.smoke) {
        w.smoke->emitting = sliding;
        if (sliding) w.smoke->transform().setPosition(w.contactPoint_ + w.contactNormal_ * w.radiusMeters * 0.3f);
    }
    if (!sliding) {
        w.lastSkidMark_ = -1;
        return;
    }
    const float excess = std::max(w.sidewaysSlip / start, w.forwardSlip / (2.0f * start)) - 1.0f;
    const float intensity = mathf::clamp01(0.4f + 0.6f * excess);
    w.lastSkidMark_ = marks.addSkidMark(w.contactPoint_ + w.contactNormal_ * kMarkLift, w.contactNormal_,
                                        intensity, w.lastSkidMark_);
}

}  // namespace skid
