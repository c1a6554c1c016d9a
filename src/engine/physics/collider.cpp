// The collider components: settings that rebuild the shape, and their place in the lifecycle.
#include <algorithm>

#include "engine/physics/bullet_math.h"
#include "engine/physics/physics_world.h"
#include "platform/debug.h"

namespace skid {

// Walks from the collider's own object up to the root and returns the first active and enabled
// body, so a nearer one wins over one further up and disabled ones are passed over. Null means
// that no such body moves this collider.
Rigidbody* owningRigidbody(const Collider& collider) {
    for (const Transform* t = &collider.transform(); t; t = t->parent())
        for (Rigidbody* rb : t->gameObject().getComponents<Rigidbody>())
            if (rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

// The record exists from construction on, so the methods here test its world pointer and not the
// record itself.
Collider::Collider(Kind kind) : kind_(kind), record_(std::make_unique<ColliderRecord>(*this)) {}

Collider::~Collider() {
    // The world is null until the first enable, so a collider that was never enabled has nothing
    // to release.
    if (record_->world) record_->world->releaseCollider(*record_);
}

void Collider::onEnable() {
    // Taken on the first enable and kept through later disables. Until then the setters just store
    // their value, as there is no world to mark.
    if (!record_->world) record_->world = &World::current()->physics();
    record_->world->enableCollider(*record_);
}

void Collider::onDisable() {
    if (record_->world) record_->world->disableCollider(*record_);
}

void Collider::setIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    // A mesh may change between hull and triangles, so the shape is rebuilt too.
    shapeChanged();
}

void Collider::setMaterial(PhysicMaterial material) {
    material_ = material;
    // False keeps the built shape, where shapeChanged passes true to have it rebuilt.
    if (record_->world) record_->world->markDirty(*record_, false);
}

void Collider::shapeChanged() {
    if (record_->world) record_->world->markDirty(*record_, true);
}

Rigidbody* Collider::attachedRigidbody() const { return owningRigidbody(*this); }

Bounds Collider::bounds() const {
    const ColliderRecord& r = *record_;
    // A disabled collider gives zero-sized bounds at its object's position.
    if (!r.world || !r.enabled) return {transform().position(), {}};
    // Must come before the shape and pose are read, since pending setting changes may replace
    // both.
    r.world->syncTransforms();
    if (!r.geometry.shape) return {transform().position(), {}};
    btTransform pose = r.object.getWorldTransform();
    // Inside a compound the pose is the body's pose times the child's local one. The index found
    // in children is used for the compound too, so both lists must keep the same order.
    if (r.inCompound) {
        const auto& children = r.body->children;
        const int index = static_cast<int>(std::find(children.begin(), children.end(), &r) - children.begin());
        pose = r.body->body.getWorldTransform() * r.body->compound.getChildTransform(index);
    }
    btVector3 lo, hi;
    r.geometry.shape->getAabb(pose, lo, hi);
    // Bounds takes a centre and half extents: corners at 1 and 5 on an axis give centre 3 and
    // extent 2.
    return {toVec3((lo + hi) * btScalar(0.5)), toVec3((hi - lo) * btScalar(0.5))};
}

void BoxCollider::setCenter(Vec3 local) {
    center_ = local;
    shapeChanged();
}

void BoxCollider::setSize(Vec3 local) {
    size_ = local;
    shapeChanged();
}

void SphereCollider::setCenter(Vec3 local) {
    center_ = local;
    shapeChanged();
}

void SphereCollider::setRadius(float local) {
    radius_ = local;
    shapeChanged();
}

void CapsuleCollider::setCenter(Vec3 local) {
    center_ = local;
    shapeChanged();
}

void CapsuleCollider::setRadius(float local) {
    radius_ = local;
    shapeChanged();
}

void CapsuleCollider::setHeight(float local) {
    height_ = local;
    shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
    // A bad axis leaves the old direction and shape in place. buildShape uses the value as an
    // index into the scale, so it has to stay within 0 to 2.
    if (axis < 0 || axis > 2) {
        Debug::logWarning("CapsuleCollider on " + gameObject().name() + ": direction must be 0, 1 or 2, got " +
                          std::to_string(axis));
        return;
    }
    direction_ = axis;
    shapeChanged();
}

void MeshCollider::setMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    shapeChanged();
}

void MeshCollider::setConvex(bool convex) {
    convex_ = convex;
    shapeChanged();
}

}  // namespace skid
