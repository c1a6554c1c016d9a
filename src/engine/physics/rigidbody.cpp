// The Rigidbody component: settings, velocities and forces on its Bullet body.
#include <cmath>

#include "engine/physics/bullet_math.h"
#include "engine/physics/physics_world.h"
#include "platform/debug.h"

namespace skid {

namespace {

// Gate for the float setters: NaN and infinities fail, the minimum itself passes. On false the
// caller leaves its field alone, so a setMass(0) against the minimum 1e-7 logs a warning and the
// old mass stays.
bool validSetting(const Rigidbody& rb, const char* name, float value, float minimum) {
    if (std::isfinite(value) && value >= minimum) return true;
    Debug::logWarning("Rigidbody on " + rb.gameObject().name() + ": " + name + " " + std::to_string(value) +
                      " is out of range, kept the old value");
    return false;
}

}  // namespace

// The record and its Bullet body exist from construction, before any world is known. That is why
// the velocity methods use the body without a check, while calls on record_->world test it for
// null first.
Rigidbody::Rigidbody() : record_(std::make_unique<BodyRecord>(*this)) {}

// Runs while record_ is still alive, so the world can let go of the body before the record is
// destroyed with the other members.
Rigidbody::~Rigidbody() {
    if (record_->world) record_->world->releaseBody(*record_);
}

void Rigidbody::onEnable() {
    // Looked up only while the record has no world; later enables go back to the one already
    // stored.
    if (!record_->world) record_->world = &World::current()->physics();
    record_->world->enableBody(*record_);
}

void Rigidbody::onDisable() {
    if (record_->world) record_->world->disableBody(*record_);
}

void Rigidbody::setDrag(float perSecond) {
    // An unchanged value returns before the range check, so repeated sets neither warn nor mark
    // the body dirty.
    if (perSecond == drag_ || !validSetting(*this, "drag", perSecond, 0.0f)) return;
    drag_ = perSecond;
    if (record_->world) record_->world->markDirty(*record_, false);
}

void Rigidbody::setAngularDrag(float perSecond) {
    if (perSecond == angularDrag_ || !validSetting(*this, "angularDrag", perSecond, 0.0f)) return;
    angularDrag_ = perSecond;
    if (record_->world) record_->world->markDirty(*record_, false);
}

void Rigidbody::setMaxAngularVelocity(float radiansPerSecond) {
    // Read by every step, nothing to rebuild.
    if (validSetting(*this, "maxAngularVelocity", radiansPerSecond, 0.0f)) maxAngularVelocity_ = radiansPerSecond;
}

void Rigidbody::setMass(float kg) {
    // The minimum keeps the mass above zero, which Bullet would take to mean a static body.
    if (kg == mass_ || !validSetting(*this, "mass", kg, 1e-7f)) return;
    mass_ = kg;
    // Per-collider masses feed the inertia: rebuild as for a shape change.
    if (record_->world) record_->world->markDirty(*record_, true);
}

void Rigidbody::setIsKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    if (record_->world) record_->world->markDirty(*record_, false);
}

void Rigidbody::setUseGravity(bool use) {
    if (use == useGravity_) return;
    useGravity_ = use;
    if (record_->world) record_->world->markDirty(*record_, false);
}

Vec3 Rigidbody::velocity() const { return toVec3(record_->body.getLinearVelocity()); }

void Rigidbody::setVelocity(Vec3 v) {
    record_->body.setLinearVelocity(toBt(v));
    // Bullet does not move a sleeping body, so a real velocity has to wake it. Setting zero leaves
    // a sleeping body asleep.
    if (v != Vec3::zero()) record_->body.activate();
}

Vec3 Rigidbody::angularVelocity() const { return toVec3(record_->body.getAngularVelocity()); }

void Rigidbody::setAngularVelocity(Vec3 w) {
    record_->body.setAngularVelocity(toBt(w));
    if (w != Vec3::zero()) record_->body.activate();
}

Vec3 Rigidbody::centerOfMass() const {
    // Applies pending changes first, so a setCenterOfMass or setMass just before this call is
    // reflected in the result.
    if (record_->world) record_->world->updateStructure();
    return toVec3(record_->comFrame.getOrigin());
}

void Rigidbody::setCenterOfMass(Vec3 local) {
    record_->customCenterOfMass = true;
    record_->centerOfMass = local;
    if (record_->world) record_->world->markDirty(*record_, true);
}

void Rigidbody::resetCenterOfMass() {
    // Only the flag is cleared; the stored centre stays in the record but no longer counts as
    // custom.
    record_->customCenterOfMass = false;
    if (record_->world) record_->world->markDirty(*record_, true);
}

Vec3 Rigidbody::worldCenterOfMass() const {
    if (record_->world) record_->world->updateStructure();
    // Outside the simulation the pose comes from the Transform, with scale left out: at (10, 0,
    // 0), unrotated, a local centre (0, 0.5, 0) gives (10, 0.5, 0).
    if (!record_->inWorld) return transform().position() + transform().rotation() * centerOfMass();
    return toVec3(record_->body.getCenterOfMassPosition());
}

Vec3 Rigidbody::position() const {
    if (!record_->inWorld) return transform().position();
    // The Bullet body's origin is the centre of mass, so the inverse frame leads back to the
    // object's origin. With a local centre (0, 0.5, 0) and an unrotated body at (10, 1.5, 0) the
    // result is (10, 1, 0).
    return toVec3((record_->body.getWorldTransform() * record_->comFrameInverse).getOrigin());
}

Quat Rigidbody::rotation() const {
    if (!record_->inWorld) return transform().rotation();
    return rotationOf(record_->body.getWorldTransform() * record_->comFrameInverse);
}

// A body that is not enabled is moved at once through its Transform. Otherwise the target is only
// stored and queued, and a second call before the queue is handled replaces the first target.
void Rigidbody::movePosition(Vec3 p) {
    if (!record_->enabled) {
        transform().setPosition(p);
        return;
    }
    record_->hasMovePosition = true;
    record_->movePosition = p;
    record_->world->queueMove(*record_);
}

void Rigidbody::moveRotation(Quat q) {
    if (!record_->enabled) {
        transform().setRotation(q);
        return;
    }
    // Has its own flag beside the one for position, so either move can be queued without the
    // other.
    record_->hasMoveRotation = true;
    record_->moveRotation = q.normalized();
    record_->world->queueMove(*record_);
}

// Every force and torque method passes through here before touching the body. Kinematic and
// inactive bodies are refused silently; only an active, non-kinematic one whose record is not
// enabled yet logs a warning.
bool Rigidbody::canPush(const char* what) const {
    if (record_->enabled && !isKinematic_) {
        // Impulses need this body's current mass and inertia.
        record_->world->updateStructure();
        return true;
    }
    // Inactive bodies and kinematic ones ignore forces; a body still waiting for its awake
    // (created in a build) is most likely a mistake.
    if (!isKinematic_ && isActiveAndEnabled())
        Debug::logWarning(std::string(what) + " on " + gameObject().name() +
                          " ignored: its Rigidbody has not entered the simulation yet");
    return false;
}

// For a mass of 1000 with all axes free, Force 2000 and Acceleration 2 both accelerate by 2 during
// the step, while Impulse 2000 and VelocityChange 2 both change the velocity by 2 at once.
void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    if (!canPush("addForce")) return;
    btRigidBody& b = record_->body;
    switch (mode) {
        case ForceMode::Force: b.applyCentralForce(toBt(force)); break;
        case ForceMode::Acceleration: b.applyCentralForce(toBt(force * mass_)); break;
        case ForceMode::Impulse: b.applyCentralImpulse(toBt(force)); break;
        case ForceMode::VelocityChange: b.setLinearVelocity(b.getLinearVelocity() + toBt(force)); break;
    }
    b.activate();
}

void Rigidbody::addRelativeForce(Vec3 localForce, ForceMode mode) { addForce(rotation() * localForce, mode); }

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
    if (!canPush("addTorque")) return;
    btRigidBody& b = record_->body;
    const btVector3 t = toBt(torque);
    switch (mode) {
        case ForceMode::Force: b.applyTorque(t); break;
        case ForceMode::Acceleration: {
            // Torque = I·α in world axes: rotate into the body frame, scale, rotate back.
            const btMatrix3x3& basis = b.getWorldTransform().getBasis();
            // The transpose of a rotation is its inverse, and local inertia is a diagonal kept as
            // a vector, so the middle product is per axis. Unrotated, with inertia (2, 4, 8), an
            // angular acceleration (0, 1, 0) needs torque (0, 4, 0).
            b.applyTorque(basis * (b.getLocalInertia() * (basis.transpose() * t)));
            break;
        }
        case ForceMode::Impulse: b.applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange: b.setAngularVelocity(b.getAngularVelocity() + t); break;
    }
    b.activate();
}

void Rigidbody::addRelativeTorque(Vec3 localTorque, ForceMode mode) { addTorque(rotation() * localTorque, mode); }

void Rigidbody::addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
    if (!canPush("addForceAtPosition")) return;
    btRigidBody& b = record_->body;
    // Bullet takes the point relative to the centre of mass, in world axes.
    const btVector3 arm = toBt(worldPoint) - b.getCenterOfMassPosition();
    const bool massless = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    // The mass-free modes are scaled by mass and then share the two calls below. With mass 500,
    // Acceleration 3 becomes a force of 1500, and a perpendicular arm of 2 makes that a torque of
    // 3000; the resulting spin still depends on inertia.
    const btVector3 f = toBt(massless ? force * mass_ : force);
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        b.applyForce(f, arm);
    else
        b.applyImpulse(f, arm);
    b.activate();
}

// Each entry acts as ForceMode::Force, with one check and one wake for the whole batch. An empty
// span returns before both, so it does not wake the body.
void Rigidbody::addForcesAtPositions(std::span<const PointForce> forces) {
    if (forces.empty() || !canPush("addForcesAtPositions")) return;
    btRigidBody& b = record_->body;
    for (const PointForce& p : forces) b.applyForce(toBt(p.force), toBt(p.worldPoint) - b.getCenterOfMassPosition());
    b.activate();
}

Vec3 Rigidbody::getPointVelocity(Vec3 worldPoint) const {
    const btRigidBody& b = record_->body;
    // Linear velocity plus spin × arm: moving at (0, 0, 10) and turning at (0, 2, 0), a point at
    // arm (1, 0, 0) moves at (0, 0, 8).
    return toVec3(b.getVelocityInLocalPoint(toBt(worldPoint) - b.getCenterOfMassPosition()));
}

void Rigidbody::sleep() {
    if (isKinematic_) return;
    record_->body.setLinearVelocity(btVector3(0, 0, 0));
    record_->body.setAngularVelocity(btVector3(0, 0, 0));
    // Bullet ignores this request while the body's deactivation is disabled; isSleeping() then
    // stays false although the velocities are already zero.
    record_->body.setActivationState(ISLAND_SLEEPING);
}

// The true forces activation, which a plain activate() skips for static and kinematic bodies.
void Rigidbody::wakeUp() { record_->body.activate(true); }

bool Rigidbody::isSleeping() const { return record_->body.getActivationState() == ISLAND_SLEEPING; }

}  // namespace skid
