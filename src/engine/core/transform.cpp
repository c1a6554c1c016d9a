/*
 * Keeps a tree of local poses and derives world poses from it on demand. World position, rotation,
 * matrix and inverse are cached behind bits in cached_, and computing one for a child fills the
 * value it needs in the parent. Setters convert a world value to a local one through the parent,
 * then call moved(). Reparenting also carries follower counts along and tells the current world.
 */
#include <algorithm>

#include "engine/core/moved_transforms.h"
#include "engine/core/world.h"

namespace skid {

namespace {
Vec3 safeDivide(Vec3 a, Vec3 b) {
    // A zero divisor gives 0 instead of infinity or NaN, so a parent flattened on one axis leaves
    // a finite local scale.
    auto d = [](float x, float y) { return y == 0.0f ? 0.0f : x / y; };
    return {d(a.x, b.x), d(a.y, b.y), d(a.z, b.z)};
}
}  // namespace

Transform::~Transform() {
    // Leaves the moved set before the memory goes, so the set keeps no dangling pointer.
    if (movedIn_) movedIn_->remove(*this);
}

void Transform::noteMoved() {
    if (World* w = World::current()) w->movedTransforms().add(*this);
}

Vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    if (!(cached_ & kPosition)) {
        worldPosition_ = parent_->localToWorldMatrix().multiplyPoint(localPosition_);
        cached_ |= kPosition;
    }
    return worldPosition_;
}

void Transform::setPosition(Vec3 worldPosition) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(worldPosition) : worldPosition;
    moved();
}

Quat Transform::rotation() const {
    if (!(cached_ & kRotation)) {
        worldRotation_ = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
        cached_ |= kRotation;
    }
    return worldRotation_;
}

void Transform::setRotation(Quat worldRotation) {
    // Removes the parent's rotation from the left: with the parent at 90 degrees and a target of
    // 120 about the same axis, the local angle is 30. Normalizing stops rounding errors from
    // building up over repeated calls.
    localRotation_ = (parent_ ? parent_->rotation().inverse() * worldRotation : worldRotation).normalized();
    moved();
}

Vec3 Transform::lossyScale() const {
    // Multiplies axis by axis and ignores rotations between levels, so skew from a rotated,
    // unevenly scaled parent is not represented. It is not cached; the cost grows with depth.
    return parent_ ? Vec3::scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::setPositionAndRotation(Vec3 worldPosition, Quat worldRotation) {
    // As setPosition then setRotation, with the subtree forgotten once.
    if (parent_) {
        localPosition_ = parent_->inverseTransformPoint(worldPosition);
        localRotation_ = (parent_->rotation().inverse() * worldRotation).normalized();
    } else {
        localPosition_ = worldPosition;
        localRotation_ = worldRotation.normalized();
    }
    moved();
}

// Returns a reference to the cached matrix, which is overwritten when recomputed after a move;
// copy it to keep an old pose.
const Mat4& Transform::localToWorldMatrix() const {
    if (!(cached_ & kMatrix)) {
        const Mat4 local = Mat4::trs(localPosition_, localRotation_, localScale_);
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        cached_ |= kMatrix;
    }
    return world_;
}

const Mat4& Transform::worldToLocalMatrix() const {
    if (!(cached_ & kInverse)) {
        worldInverse_ = localToWorldMatrix().inverse();
        cached_ |= kInverse;
    }
    return worldInverse_;
}

void Transform::countSubtreeFollowers(int count) const {
    // A negative count wraps when cast to unsigned, and the addition wraps back: 5 plus the cast
    // of -2 gives 3.
    for (const Transform* t = this; t; t = t->parent_) t->subtreeFollowers_ += static_cast<std::uint32_t>(count);
}

void Transform::forgetWorld() {
    // A child keeps values only while its parent does, so the walk stops where nothing is kept.
    cached_ = 0;
    for (Transform* child : children_)
        if (child->cached_ != 0) child->forgetWorld();
}

void Transform::translate(Vec3 delta, Space space) {
    setPosition(position() + (space == Space::Self ? transformDirection(delta) : delta));
}

void Transform::rotate(Vec3 eulerDegrees, Space space) {
    const Quat r = Quat::euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        setLocalRotation(localRotation_ * r);
    else
        setRotation(r * rotation());
}

void Transform::rotateAround(Vec3 worldPoint, Vec3 axis, float degrees) {
    const Quat r = Quat::angleAxis(degrees, axis);
    // Swings the offset from the point: around the origin, (1, 0, 0) turned 180 degrees about y
    // lands on (-1, 0, 0). The next line turns the object by the same amount.
    setPosition(worldPoint + r * (position() - worldPoint));
    setRotation(r * rotation());
}

void Transform::lookAt(Vec3 worldTarget, Vec3 worldUp) {
    const Vec3 direction = worldTarget - position();
    // A target closer than about 1e-6 units gives no usable direction, so the rotation stays.
    if (direction.sqrMagnitude() < 1e-12f) return;
    setRotation(Quat::lookRotation(direction, worldUp));
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

// A transform counts as a child of itself, which is how setParent() also refuses to make it its
// own parent.
bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // A cycle would make the walks up parent_, as in root(), endless.
    if (newParent && newParent->isChildOf(*this)) {
        if (World* w = World::current())
            w->log().write(LogLevel::Error, "cannot parent " + owner_->name() + " under its own child " +
                                                newParent->gameObject().name());
        return;
    }
    // Read while the old parent is still linked; after the switch these would give the pose under
    // the new one.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    if (parent_) {
        std::erase(parent_->children_, this);
        // Every old ancestor loses this subtree's followers here, and every new one gains them
        // below.
        if (subtreeFollowers_ != 0) parent_->countSubtreeFollowers(-static_cast<int>(subtreeFollowers_));
    }
    parent_ = newParent;
    if (parent_) {
        parent_->children_.push_back(this);
        if (subtreeFollowers_ != 0) parent_->countSubtreeFollowers(static_cast<int>(subtreeFollowers_));
    }
    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
        // Undoes the new parent's scale: world scale 6 under a parent of 2 becomes 3.
        localScale_ = parent_ ? safeDivide(worldScale, parent_->lossyScale()) : worldScale;
    }
    moved();  // the world pose of the subtree, when the local one stays
    if (World* w = World::current()) {
        w->onHierarchyChanged();
        // Activity depends on the ancestors, so a new parent can switch this subtree on or off.
        w->onActiveChanged(*owner_);
    }
}

Transform* Transform::child(int index) const {
    return index >= 0 && index < childCount() ? children_[static_cast<std::size_t>(index)] : nullptr;
}

// Follows names separated by slashes through direct children. The first child with a matching name
// is taken without backtracking, so a later sibling of the same name is not tried. An empty path
// gives null.
Transform* Transform::find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children_)
            if (c->gameObject().name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return at == this ? nullptr : const_cast<Transform*>(at);
}

int Transform::siblingIndex() const {
    if (parent_) {
        auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
        return static_cast<int>(it - parent_->children_.begin());
    }
    // Roots are ordered by creation.
    int index = 0;
    // Counts the parentless objects created before this one; without a world the answer is 0.
    if (World* w = World::current())
        for (GameObject* o : w->objects()) {
            if (&o->transform() == this) return index;
            if (!o->transform().parent()) ++index;
        }
    return 0;
}

void Transform::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& list = parent_->children_;
    std::erase(list, this);
    // The index applies to the list without this child: moving A to 2 in A, B, C gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
    if (World* w = World::current()) w->onHierarchyChanged();
}

void Transform::setAsLastSibling() {
    // childCount() is one past the last place once this child is taken out; setSiblingIndex()
    // clamps it.
    if (parent_) setSiblingIndex(parent_->childCount());
}

}  // namespace skid
