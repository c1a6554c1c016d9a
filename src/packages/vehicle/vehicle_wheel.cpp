#include <algorithm>
#include <cmath>
#include <span>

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
// Wheel-spin substeps per physics step. Each substep is implicit in the tyre's stiffness, so a
// light wheel against a loaded tyre stays stable at 100 Hz; one substep alone lags too far
// behind a locking or spinning wheel.
constexpr int kWheelSubsteps = 2;
// Share of the sideways slide a tyre may take out in one step (see step()).
constexpr float kSidewaysStopShare = 0.5f;
// Skid marks float this far above the road so they do not flicker into it.
constexpr float kMarkLift = 0.02f;

// A remembered contact stays true only on ground that does not move.
bool reuseGround(const Collider* ground) { return ground && !ground->attachedRigidbody(); }
}  // namespace

void VehicleWheel::start() {
    number = transform().siblingIndex();
    // From here on the smoke is only told when the wheel starts or stops sliding.
    if (ParticleEmitter* e = smoke.get()) e->emitting = false;
    smoking_ = false;
    vehicleHooks().onWheelStart(*this);
}

void VehicleWheel::lateUpdate() {
    GameObject* model = wheelModel.get();
    if (!model) return;
    const Quat turn = Quat::euler(spinDegrees_, steerDegrees_, 0.0f);
    Transform& m = model->transform();
    const Transform& strut = transform();
    const Transform* strutParent = strut.parent();
    const Transform* modelParent = m.parent();
    const auto unit = [](const Transform& t) { return t.localScale() == Vec3::one(); };
    if (strutParent && modelParent && strutParent->parent() == modelParent->parent() && unit(strut) &&
        unit(*strutParent) && unit(*modelParent)) {
        // Strut and model hang from one car part (as cars are built): worked out in that part's
        // frame from local poses alone, the car's own motion costs nothing here.
        const Quat strutRotation = strutParent->localRotation() * strut.localRotation();
        const Vec3 strutPosition = strutParent->localPosition() + strutParent->localRotation() * strut.localPosition();
        const Vec3 centre = strutPosition - strutRotation * Vec3::up() * WheelPhysics::drop(*this);
        const Quat toModel = modelParent->localRotation().inverse();
        m.setLocalPosition(toModel * (centre - modelParent->localPosition()));
        m.setLocalRotation(toModel * strutRotation * turn);
        return;
    }
    m.setPositionAndRotation(WheelPhysics::centre(*this), strut.rotation() * turn);
}

float WheelPhysics::drop(const VehicleWheel& w) { return std::max(w.suspensionDistanceMeters, 0.0f) - w.compression_; }

Vec3 WheelPhysics::centre(const VehicleWheel& w) { return w.transform().position() - w.transform().up() * drop(w); }

RayQuery WheelPhysics::ray(const VehicleWheel& w, const Rigidbody& body, Vec3 bodyUp) {
    const float travel = std::max(w.suspensionDistanceMeters, 0.01f);
    const float radius = std::max(w.radiusMeters, 0.05f);
    return {w.transform().position(), -bodyUp, travel + radius, &body};
}

bool WheelPhysics::reuseContact(VehicleWheel& w, const RayQuery& ray, RaycastHit& hit) {
    const bool reuse = w.noRays && !w.rayReused_ && w.grounded_ && reuseGround(w.ground_.get());
    w.rayReused_ = false;
    if (!reuse) return false;
    const float facing = Vec3::dot(ray.direction, w.contactNormal_);
    if (facing > -0.1f) return false;
    const float distance = Vec3::dot(w.contactPoint_ - ray.origin, w.contactNormal_) / facing;
    if (distance < 0.0f || distance > ray.maxDistance) return false;
    hit = {};
    hit.point = ray.origin + ray.direction * distance;
    hit.normal = w.contactNormal_;
    hit.distance = distance;
    hit.collider = w.ground_.get();
    hit.transform = &hit.collider->transform();
    w.rayReused_ = true;
    return true;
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
    w.rayReused_ = false;
}

namespace {
/// A grounded wheel between its contact and its push on the body.
struct Grounded {
    VehicleWheel* wheel = nullptr;
    Vec3 anchor, point, normal, forward, side;
    float load = 0.0f, compression = 0.0f, travel = 0.0f, rollShare = 0.0f;
    Collider* ground = nullptr;
};

// The wheel's suspension load and tyre frame on what its ray hit, and its tyre's input but
// for the spin.
Grounded contact(VehicleWheel& w, const Rigidbody& body, Vec3 bodyForward, const WheelCommand& cmd, float dt,
                 const RayQuery& ray, const RaycastHit& hit, float travel, float radius, TyreSpin& spin) {
    const Vec3 up = -ray.direction;
    Grounded g;
    g.wheel = &w;
    g.anchor = ray.origin;
    g.travel = travel;
    // Suspension along the car's up axis, pushing at the top of the strut.
    g.compression = travel + radius - hit.distance;
    const Vec3 groundVelocity = hit.rigidbody ? hit.rigidbody->getPointVelocity(hit.point) : Vec3::zero();
    const float compressionSpeed = Vec3::dot(groundVelocity - body.getPointVelocity(g.anchor), up);
    float spring = w.springNewtonsPerMeter * std::min(g.compression, travel);
    if (g.compression > travel) spring += w.springNewtonsPerMeter * kBumpStopStiffness * (g.compression - travel);
    // An explicit 50 Hz step sets a light car ringing in roll when its dampers are too strong
    // for its quarter mass; hold them under that.
    const float damper = std::min(w.damperNewtonSecondsPerMeter, kDamperStepShare * body.mass() * 0.25f / dt);
    g.load = std::max(0.0f, spring + damper * compressionSpeed);

    // Tyre frame on the road plane.
    g.point = hit.point;
    g.normal = hit.normal;
    g.ground = hit.collider;
    g.rollShare = cmd.rollShare;
    const Vec3 heading = Quat::angleAxis(cmd.steerDegrees, up) * bodyForward;
    g.forward = Vec3::projectOnPlane(heading, g.normal).normalized();
    g.side = Vec3::cross(g.normal, g.forward).normalized();
    const Vec3 v = body.getPointVelocity(hit.point) - groundVelocity;

    spin.in.loadNewtons = g.load;
    spin.in.grip = cmd.grip;
    spin.in.sidewaysGrip = cmd.sidewaysGrip;
    spin.in.slideShareFactor = cmd.slideShareFactor;
    spin.in.forwardSpeed = Vec3::dot(v, g.forward);
    spin.in.sidewaysSpeed = Vec3::dot(v, g.side);
    spin.driveTorque = cmd.driveTorque;
    spin.brakeTorque = cmd.brakeTorque;
    return g;
}
}  // namespace

void WheelPhysics::step(const std::array<VehicleWheel*, 4>& wheels, Rigidbody& body, const TyreTuning& tyres,
                        const std::array<WheelCommand, 4>& commands, float dt, const std::array<RayQuery, 4>& rays,
                        std::array<RaycastHit, 4>& hits) {
    const Vec3 up = body.transform().up(), forward = body.transform().forward();
    std::array<Grounded, 4> grounded;
    std::array<TyreSpin, 4> spins;
    std::size_t count = 0;
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        VehicleWheel& w = *wheels[i];
        const WheelCommand& cmd = commands[i];
        const float travel = std::max(w.suspensionDistanceMeters, 0.01f);
        const float radius = std::max(w.radiusMeters, 0.05f);
        const float inertia = 0.5f * std::max(w.massKg, 1.0f) * radius * radius;
        w.steerDegrees_ = cmd.steerDegrees;
        if (!hits[i].collider) {
            const float omega = w.angularVelocity_ + cmd.driveTorque * dt / inertia;
            WheelPhysics::clear(w);
            w.angularVelocity_ = brakeTowardsZero(omega, cmd.brakeTorque * dt / inertia);
            w.spinDegrees_ = mathf::repeat(w.spinDegrees_ + w.angularVelocity_ * dt * kRad2Deg, 360.0f);
            continue;
        }
        TyreSpin& spin = spins[count];
        grounded[count++] = contact(w, body, forward, cmd, dt, rays[i], hits[i], travel, radius, spin);
        spin.radius = radius;
        spin.inertia = inertia;
        spin.omega = w.angularVelocity_;
        spin.in.surfaceSpeed = w.angularVelocity_ * radius;
    }

    // Wheel spin runs in substeps against the road; the car gets the mean force.
    spinTyres(tyres, std::span(spins).first(count), dt, kWheelSubsteps);

    // Each wheel pushes in turn, spring first, as the body sums its forces in that order.
    const float gravity = std::max(Physics::gravity().magnitude(), 0.1f);
    const Vec3 centreOfMass = body.worldCenterOfMass();
    std::array<PointForce, 8> pushes;
    std::size_t pushed = 0;
    for (std::size_t k = 0; k < count; ++k) {
        const Grounded& g = grounded[k];
        const TyreSpin& spin = spins[k];
        pushes[pushed++] = {up * g.load, g.anchor};
        // At a crawl the tyre is stiffer than a 50 Hz step can carry: never push harder than takes
        // out half the sideways slide of this wheel's share of the car within the step.
        const float stopSideways = kSidewaysStopShare * g.load / gravity * std::fabs(spin.in.sidewaysSpeed) / dt;
        const float sideways = mathf::clamp(spin.sidewaysForce, -stopSideways, stopSideways);
        const float comHeight = Vec3::dot(centreOfMass - g.point, up);
        const Vec3 at = g.point + up * (comHeight * (1.0f - mathf::clamp01(g.rollShare)));
        pushes[pushed++] = {g.forward * spin.forwardForce + g.side * sideways, at};

        VehicleWheel& w = *g.wheel;
        w.grounded_ = true;
        w.contactPoint_ = g.point;
        w.contactNormal_ = g.normal;
        // Rebinding the handle touches the ground's shared count; mostly it is the same ground.
        if (!(w.ground_ == g.ground)) w.ground_ = g.ground;
        w.compression_ = std::min(g.compression, g.travel);
        w.angularVelocity_ = spin.omega;
        w.slipRatio_ = spin.out.slipRatio;
        w.load_ = g.load;
        w.forwardSlip = spin.out.forwardSlip;
        w.sidewaysSlip = spin.out.sidewaysSlip;
        w.spinDegrees_ = mathf::repeat(w.spinDegrees_ + spin.omega * dt * kRad2Deg, 360.0f);
    }
    body.addForcesAtPositions(std::span(pushes).first(pushed));
}

void WheelPhysics::skid(VehicleWheel& w, SkidMarkManager& marks, float bodySpeed) {
    const float start = std::max(w.startSlipValue, 0.01f);
    const bool sliding = !w.noSlip && w.grounded_ && bodySpeed > 1.0f &&
                         (w.sidewaysSlip > start || w.forwardSlip > 2.0f * start);
    w.drift = sliding;
    const bool smoking = sliding && !w.noSmoke;
    ParticleEmitter* smoke = smoking || w.smoking_ ? w.smoke.get() : nullptr;
    if (smoke) {
        smoke->emitting = smoking;
        if (smoking) smoke->transform().setPosition(w.contactPoint_ + w.contactNormal_ * w.radiusMeters * 0.3f);
    }
    w.smoking_ = smoking;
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
