/*
 * Drives a car one physics step at a time: pedals and steering become engine torque, then a
 * command for each of the four wheels, then forces on the Rigidbody. fixedUpdate sets the order,
 * with the landing check, resistance, driver aids and skid marks after the wheels have stepped.
 * What lasts between steps, such as gearbox, gearing and steering angle, sits in ControllerState.
 * awake has to find the body and the wheels first, or no driving happens. Wheel slots 0 and 1 are
 * the front axle, 2 and 3 the rear, left before right, and the helpers index by that.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>

#include "controller_state.h"
#include "driver_aids.h"
#include "platform/debug.h"
#include "platform/time.h"
#include "wheel_physics.h"

namespace skid {

namespace {
// Share of the engine torque a wrecked car has lost.
constexpr float kWreckTorqueLoss = 0.4f;
// Rolling resistance of the tyres, as a share of the car's weight.
constexpr float kRollingResistance = 0.012f;
// Below this speed ESP stays out of parking manoeuvres.
constexpr float kEspMinSpeed = 3.0f;

// Fills `out` as front left, front right, rear left, rear right, going by where the wheels sit in
// the car's own space, so their order under the holder does not matter. Only direct children of
// the holder are looked at. On failure `out` and `wheelbase` keep their old values.
bool findWheels(VehicleController& car, std::array<Handle<VehicleWheel>, 4>& out, float& wheelbase) {
    Transform* holder = car.transform().find("Wheel Colliders");
    if (!holder) {
        Debug::logError("VehicleController on '" + car.gameObject().name() + "': no 'Wheel Colliders' child");
        return false;
    }
    std::vector<VehicleWheel*> found;
    for (Transform* child : holder->children())
        if (auto* w = child->gameObject().getComponent<VehicleWheel>()) found.push_back(w);
    if (found.size() != 4) {
        Debug::logError("VehicleController on '" + car.gameObject().name() + "': needs 4 wheels, found " +
                        std::to_string(found.size()));
        return false;
    }
    const Transform& t = car.transform();
    auto local = [&](const VehicleWheel* w) { return t.inverseTransformPoint(w->transform().position()); };
    // Front pair first (furthest forward), left before right within each pair.
    std::stable_sort(found.begin(), found.end(),
                     [&](const VehicleWheel* a, const VehicleWheel* b) { return local(a).z > local(b).z; });
    if (local(found[0]).x > local(found[1]).x) std::swap(found[0], found[1]);
    if (local(found[2]).x > local(found[3]).x) std::swap(found[2], found[3]);
    for (int i = 0; i < 4; ++i) out[i] = found[i];
    // Mean front z less mean rear z: fronts at 1.3 and rears at -1.2 give 2.5 m. The floor of 0.5
    // keeps the yaw-rate division in fixedUpdate away from zero.
    wheelbase = std::max(0.5f, (local(found[0]).z + local(found[1]).z - local(found[2]).z - local(found[3]).z) * 0.5f);
    return true;
}

// Mean radius of the powered wheels, which the gearing is made for. With no powered wheel a fixed
// radius stands in, so there is no division by zero.
float drivenRadius(const std::array<Handle<VehicleWheel>, 4>& wheels) {
    float sum = 0.0f;
    int count = 0;
    for (const auto& w : wheels)
        if (w->powered) sum += w->radiusMeters, ++count;
    return count ? sum / count : 0.34f;
}

/// The driver's pedals and wheel for this step; a car out of the driver's hands just brakes.
struct Intent {
    float gas = 0.0f, pedal = 0.0f, steer = 0.0f, handbrake = 0.0f;
    bool boost = false;
};

Intent readIntent(const VehicleController& c) {
    // All zeros here, the pedal included; the full brake for such a car is set at the end of
    // runPowertrain.
    if (!c.canControl) return {};
    return {mathf::clamp01(c.gasInput), mathf::clamp01(c.brakeInput), mathf::clamp(c.steerInput, -1.0f, 1.0f),
            mathf::clamp01(c.handbrakeInput), c.boostInput};
}

// Steps engine and gearbox once, changing the gearbox state in `s`, so it must run once per
// physics step. The wheel speeds it reads are those from before this step's wheel stepping.
PowertrainOutput runPowertrain(VehicleController& c, ControllerState& s, const Intent& in, float forwardSpeed,
                               float mass, float dt) {
    const GearingInput gearingFor{c.maxspeed, c.engineTorqueNewtonMeters, drivenRadius(c.wheels()), mass};
    // Made again only when top speed, torque, driven radius, mass or tuning has changed, so an
    // upgrade takes effect on the next step.
    if (!gearingMatches(s.gearing, c.powertrain, gearingFor)) s.gearing = makeGearing(c.powertrain, gearingFor);
    int powered = 0;
    float omega = 0.0f;
    for (const auto& w : c.wheels())
        if (w->powered) omega += w->rpm() * (2.0f * kPi / 60.0f), ++powered;
    PowertrainInput pin;
    pin.gas = in.gas;
    pin.brake = in.pedal;
    pin.forwardSpeed = forwardSpeed;
    pin.wheelAngularVelocity = powered ? omega / powered : 0.0f;
    // From km/h to m/s: a top speed of 180 gives 50, and a boost share of 1.2 lifts that to 60.
    pin.speedLimit = c.maxspeed / 3.6f * (in.boost ? c.boostTopSpeedShare : 1.0f);
    // Damage 0.5 leaves 0.8 of the torque; a full wreck keeps 0.6.
    pin.torqueFactor = 1.0f - kWreckTorqueLoss * mathf::clamp01(c.damage);
    pin.extraTorque = in.boost ? c.boostTorqueNewtonMeters : 0.0f;
    pin.dt = dt;
    PowertrainOutput out = stepPowertrain(c.powertrain, s.gearing, s.gearbox, c.engineTorqueNewtonMeters, pin);
    // Shared out: from here on the torque is per driven wheel.
    if (powered) out.wheelTorque /= powered;
    // Set after the step, so it overrides whatever brake the powertrain chose.
    if (!c.canControl) out.brake = 1.0f;
    return out;
}

/// Steps the wheels; gives back the tops of their struts, which stepping does not move.
std::array<Vec3, 4> stepWheels(VehicleController& c, Rigidbody& rb, const Intent& in, const PowertrainOutput& drive,
                               float steerDegrees, float forwardSpeed, float dt) {
    const ProfileGrip grip = profileGrip(VehicleSettings::instance().profile);
    // Stepping a wheel only adds forces, so all rays see the same world: cast them at once.
    std::array<RayQuery, 4> rays, casting;
    std::array<RaycastHit, 4> hits, cast;
    std::array<int, 4> castFor;
    std::size_t casts = 0;
    // After any reset this step: the pose the wheels push from.
    const Vec3 up = rb.transform().up();
    // Wheels whose contact can be reused skip the cast; the rest are packed to the front of
    // `casting`, with castFor remembering whose ray each is. If wheels 0 and 2 are reused, castFor
    // starts 1, 3, and the second cast result goes to hits[3].
    for (int i = 0; i < 4; ++i) {
        rays[i] = WheelPhysics::ray(*c.wheels()[i], rb, up);
        if (WheelPhysics::reuseContact(*c.wheels()[i], rays[i], hits[i])) continue;
        casting[casts] = rays[i];
        castFor[casts++] = i;
    }
    Physics::raycastEach(std::span(casting).first(casts), std::span(cast).first(casts));
    for (std::size_t k = 0; k < casts; ++k) hits[castFor[k]] = cast[k];
    std::array<VehicleWheel*, 4> wheels;
    std::array<WheelCommand, 4> commands;
    for (int i = 0; i < 4; ++i) {
        VehicleWheel& w = *c.wheels()[i];
        WheelCommand& cmd = commands[i];
        wheels[i] = &w;
        // True from the slightest pull, which already cuts grip and adds brake torque; drive is
        // cut only beyond half.
        const bool held = w.handbraked && in.handbrake > 0.0f;
        cmd.steerDegrees = w.steers ? steerDegrees : 0.0f;
        // The hand brake declutches the wheels it holds.
        if (w.powered && !(held && in.handbrake > 0.5f)) cmd.driveTorque = drive.wheelTorque;
        // The hand brake blends grip down with its pull: a profile factor of 0.6 at half pull
        // gives 0.8.
        cmd.grip = (i < 2 ? grip.front : grip.rear) * (held ? mathf::lerp(1.0f, grip.handbrake, in.handbrake) : 1.0f);
        // What the tyre could put on the road at last step's load.
        const float tyreLimit = w.loadNewtons() * c.tyres.peakFriction * cmd.grip * w.radiusMeters;
        // Needs tyreLimit, and so cmd.grip, worked out first: a held wheel is judged by its
        // lowered grip.
        if (c.TCS) cmd.driveTorque = tcsDriveTorque(c.aids, cmd.driveTorque, tyreLimit, w);
        cmd.brakeTorque = drive.brake * c.brakeTorqueNewtonMeters;
        if (c.ABS) cmd.brakeTorque = absBrakeTorque(c.aids, cmd.brakeTorque, tyreLimit, w, forwardSpeed);
        // Added after ABS, which therefore never eases the hand brake's share and leaves it able
        // to lock the wheel.
        if (held) cmd.brakeTorque += in.handbrake * c.handbrakeTorqueNewtonMeters;
        cmd.sidewaysGrip = c.sidewaysGrip;
        cmd.slideShareFactor = grip.slide;
        cmd.rollShare = c.rollShare;
    }
    WheelPhysics::step(wheels, rb, c.tyres, commands, dt, rays, hits);
    return {rays[0].origin, rays[1].origin, rays[2].origin, rays[3].origin};
}

// Anti-roll bars: the more compressed side of an axle lifts, the other is pulled down.
void applyAntiRoll(const VehicleController& c, Rigidbody& rb, Vec3 up, const std::array<Vec3, 4>& tops) {
    const float bars[2] = {c.antiRollFrontHorizontal, c.antiRollRearHorizontal};
    std::array<PointForce, 4> pushes;
    std::size_t pushed = 0;
    for (int axle = 0; axle < 2; ++axle) {
        const VehicleWheel& l = *c.wheels()[axle * 2];
        const VehicleWheel& r = *c.wheels()[axle * 2 + 1];
        // With 0.10 m on the left, 0.06 m on the right and a bar of 5000 N/m, the left is pushed
        // up and the right down by 200 N. Both pushes together add no net lift; a wheel in the air
        // gets none, and its partner's push then stands alone.
        const float force = (l.compressionMeters() - r.compressionMeters()) * bars[axle];
        if (l.isGrounded()) pushes[pushed++] = {up * force, tops[axle * 2]};
        if (r.isGrounded()) pushes[pushed++] = {up * -force, tops[axle * 2 + 1]};
    }
    rb.addForcesAtPositions(std::span(pushes).first(pushed));
}

void applyResistance(Rigidbody& rb, Vec3 velocity, float dragCoefficient, bool grounded) {
    // Drag grows with the square of speed and points against it: a coefficient of 0.4 at 50 m/s
    // gives 1000 N.
    Vec3 resist = velocity * (-dragCoefficient * velocity.magnitude());
    if (grounded) {
        const float weight = rb.mass() * Physics::gravity().magnitude();
        // Full strength from 1 m/s up, fading in proportion below, so the force goes to zero at
        // rest instead of flipping direction around it. A weight of 12000 N gives 144 N at speed
        // and 72 N at 0.5 m/s.
        resist -= velocity / std::max(velocity.magnitude(), 1.0f) * (kRollingResistance * weight);
    }
    rb.addForce(resist, ForceMode::Force);
}
}  // namespace

VehicleController::VehicleController() : state_(std::make_unique<ControllerState>()) {}
// Defined here because destroying the unique_ptr needs the complete ControllerState type.
VehicleController::~VehicleController() = default;

Rigidbody* VehicleController::body() const { return state_->body.get(); }
float VehicleController::steerAngleDegrees() const { return state_->steerDegrees; }
float VehicleController::overturnedSeconds() const { return state_->overturnedSeconds; }
AudioSource* VehicleController::engineSound() const { return state_->sounds.engine(); }
AudioSource* VehicleController::skidSound() const { return state_->sounds.skid(); }
AudioSource* VehicleController::crashSound() const { return state_->sounds.crashSource(); }

void VehicleController::awake() {
    state_->body = getComponent<Rigidbody>();
    if (!state_->body)
        Debug::logError("VehicleController on '" + gameObject().name() + "': no Rigidbody, the car will not drive");
    // The wheels are found before the sounds are made and the hook is called, so both get a
    // controller with its wheels in place.
    state_->wheelsReady = findWheels(*this, wheels_, state_->wheelbaseMeters);
    state_->sounds.create(*this);
    vehicleHooks().onControllerCreated(*this);
}

void VehicleController::start() { vehicleHooks().onControllerStart(*this); }

void VehicleController::update() {
    if (Rigidbody* rb = body()) speed = rb->velocity().magnitude() * 3.6f;
    state_->sounds.update(*this, Time::deltaTime());
}

void VehicleController::onCollisionStay(const Collision& collision) {
    // Remembered until the next fixedUpdate that reaches its landing check, which reads and clears
    // it.
    if (!collision.contacts.empty()) state_->bodyTouching = true;
}

void VehicleController::fixedUpdate() {
    ControllerState& s = *state_;
    Rigidbody* rb = body();
    if (!rb) return;
    const float dt = Time::deltaTime();
    const Vec3 up = transform().up(), forward = transform().forward();
    const Vec3 velocity = rb->velocity();
    speed = velocity.magnitude() * 3.6f;
    // Comes before the early return below, so a car with missing wheels or a kinematic body still
    // has its auto reset stepped.
    ControllerState::stepAutoReset(*this, dt);
    if (!s.wheelsReady || rb->isKinematic()) return;
    // Everything below dereferences all four handles unchecked. Clearing wheelsReady also means
    // the error is logged once, not every step.
    if (std::any_of(wheels_.begin(), wheels_.end(), [](const Handle<VehicleWheel>& w) { return !w; })) {
        Debug::logError("VehicleController on '" + gameObject().name() + "': a wheel was destroyed, the car stops driving");
        s.wheelsReady = false;
        return;
    }

    const Intent in = readIntent(*this);
    const float forwardSpeed = Vec3::dot(velocity, forward);
    // The steering lock moves from the low-speed to the high-speed angle as speed nears maxspeed,
    // both in km/h: 35 and 10 degrees give 22.5 at half speed.
    const float lock = mathf::lerp(maxSteerAngleDegrees, highSpeedSteerAngleDegrees, speed / std::max(maxspeed, 1.0f));
    // The angle moves at a limited rate, so a full key press does not snap the wheels over: 150
    // degrees per second allows 3 degrees in a 0.02 s step.
    s.steerDegrees = mathf::moveTowards(s.steerDegrees, in.steer * lock, steerSpeedDegreesPerSecond * dt);

    const PowertrainOutput drive = runPowertrain(*this, s, in, forwardSpeed, rb->mass(), dt);
    engineRPM = drive.rpm;
    engineLoad = drive.load;
    currentGear = s.gearbox.gear;
    // stepWheels is an argument, so it finishes before the anti-roll bars read the wheels'
    // compression and ground contact.
    applyAntiRoll(*this, *rb, up, stepWheels(*this, *rb, in, drive, s.steerDegrees, forwardSpeed, dt));

    int grounded = 0;
    for (const auto& w : wheels_) grounded += w->isGrounded() ? 1 : 0;
    // A flight ends at the body's first touch, whatever the wheels reach.
    const bool wasFlying = groundedAll;
    // Despite its name this is true in flight: no wheel on the ground and no body contact since
    // the last check.
    groundedAll = grounded == 0 && !s.bodyTouching;
    s.bodyTouching = false;
    if (wasFlying && !groundedAll) {
        // The velocity is from before this step's suspension pushed back: the speed it came in at.
        const float intoGround = -Vec3::dot(velocity, up);
        if (intoGround >= minimumLandingSpeed) {
            // Stored together with the counter: the camera notices that `impacts` changed and then
            // reads this speed for its shake.
            lastImpactSpeed = intoGround;
            ++impacts;
            s.sounds.land(*this, intoGround);
        }
    }
    applyResistance(*rb, velocity, s.gearing.dragCoefficient, grounded > 0);

    if (grounded > 0 && ESP && velocity.magnitude() > kEspMinSpeed) {
        // Yaw rate a car would have if its tyres followed the steering exactly: speed times
        // tan(angle) over wheelbase. At 20 m/s, 5 degrees and 2.5 m that is about 0.7 rad/s.
        // forwardSpeed is signed, so backing up turns the other way.
        const float intended = forwardSpeed * std::tan(s.steerDegrees * kDeg2Rad) / s.wheelbaseMeters;
        const float yaw = Vec3::dot(rb->angularVelocity(), up);
        // VelocityChange applies the correction directly as a change in spin, whatever the car's
        // inertia.
        rb->addTorque(up * espYawCorrection(aids, yaw, intended, dt), ForceMode::VelocityChange);
    }
    // Any pull on the hand brake switches the helper off, so it does not work against a slide the
    // driver asked for.
    if (grounded >= 3 && steeringHelper && in.handbrake <= 0.0f)
        rb->setVelocity(steeringHelperVelocity(aids, velocity, forward, up, dt));

    // Without an enabled manager no marks are laid, and the driving is unaffected.
    if (SkidMarkManager* marks = SkidMarkManager::active())
        for (const auto& w : wheels_) WheelPhysics::skid(*w, *marks, velocity.magnitude());
}

}  // namespace skid
