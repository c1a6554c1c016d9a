// Rigid bodies, colliders, contacts and scene queries as the game sees them.
// Units: metres, kilograms, seconds, radians for angular rates. The physics world steps once per
// fixed step (Time::fixedDeltaTime); contact and trigger callbacks run right after each step.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/math.h"
#include "platform/mesh.h"
#include "platform/object.h"

namespace skid {

class PhysicsWorld;
struct BodyRecord;
struct ColliderRecord;
class Rigidbody;

/// Surface response of a collider. A contact uses the average of both sides.
struct PhysicMaterial {
    float friction = 0.6f;    // Coulomb coefficient: 0 ice .. ~1 rubber on asphalt
    float bounciness = 0.0f;  // restitution: 0 no bounce .. 1 elastic
};

/// A shape on an object. It moves with the nearest enabled Rigidbody on its object or above it
/// (several colliders form one compound body); without one it is static. A trigger reports
/// overlaps instead of colliding. Disabling the collider or its object takes it out.
/// Shapes are sized from the object's world scale when built, i.e. when the collider is enabled
/// or one of its settings changes.
class Collider : public Behaviour {
public:
    enum class Kind { Box, Sphere, Capsule, Mesh };
    ~Collider() override;

    Kind kind() const { return kind_; }
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger);
    const PhysicMaterial& material() const { return material_; }
    /// On a compound body the material of its first collider (creation order) applies.
    void setMaterial(PhysicMaterial material);
    /// The body this collider moves with, or null for a static collider.
    Rigidbody* attachedRigidbody() const;
    /// World-space box around the shape; zero-sized at the object while not simulated.
    Bounds bounds() const;

protected:
    explicit Collider(Kind kind);
    /// Rebuilds the shape before the next step or query.
    void shapeChanged();

private:
    friend class PhysicsWorld;
    void onEnable() override;
    void onDisable() override;

    Kind kind_;
    bool isTrigger_ = false;
    PhysicMaterial material_;
    std::unique_ptr<ColliderRecord> record_;
};

class BoxCollider final : public Collider {
public:
    BoxCollider() : Collider(Kind::Box) {}
    /// Centre in the object's local space.
    Vec3 center() const { return center_; }
    void setCenter(Vec3 local);
    /// Edge lengths in local units (scaled by the object), default 1 m cube.
    Vec3 size() const { return size_; }
    void setSize(Vec3 local);

private:
    Vec3 center_;
    Vec3 size_ = Vec3::one();
};

class SphereCollider final : public Collider {
public:
    SphereCollider() : Collider(Kind::Sphere) {}
    Vec3 center() const { return center_; }
    void setCenter(Vec3 local);
    /// Local radius, scaled by the largest axis of the object's scale. Default 0.5.
    float radius() const { return radius_; }
    void setRadius(float local);

private:
    Vec3 center_;
    float radius_ = 0.5f;
};

/// A cylinder with hemispherical ends along one local axis.
class CapsuleCollider final : public Collider {
public:
    CapsuleCollider() : Collider(Kind::Capsule) {}
    Vec3 center() const { return center_; }
    void setCenter(Vec3 local);
    float radius() const { return radius_; }
    void setRadius(float local);
    /// End to end including both caps; never shorter than the diameter. Default 2.
    float height() const { return height_; }
    void setHeight(float local);
    /// Axis of the capsule: 0 = x, 1 = y (default), 2 = z.
    int direction() const { return direction_; }
    void setDirection(int axis);

private:
    Vec3 center_;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

/// A triangle mesh in the object's local space. Non-convex meshes are static only (roads,
/// terrain); `convex` wraps the vertices in a hull, which bodies can carry.
class MeshCollider final : public Collider {
public:
    MeshCollider() : Collider(Kind::Mesh) {}
    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    void setMesh(std::shared_ptr<Mesh> mesh);
    bool convex() const { return convex_; }
    void setConvex(bool convex);

private:
    std::shared_ptr<Mesh> mesh_;
    bool convex_ = false;
};

enum class ForceMode {
    Force,           // N, acts over the next physics step only
    Acceleration,    // m/s² (rad/s² for torque) over the next step, whatever the mass
    Impulse,         // N·s, at once
    VelocityChange,  // m/s (rad/s for torque), at once, whatever the mass
};

/// A force at a world point, for Rigidbody::addForcesAtPositions.
struct PointForce {
    Vec3 force;
    Vec3 worldPoint;
};

enum class RigidbodyInterpolation {
    None,         // the transform snaps to the pose of the last physics step
    Interpolate,  // the transform is blended between the last two steps each frame
};

/// Puts its object (and the colliders on it and below it) under the physics simulation.
/// After each step the body's pose is written into the transform; moving the transform from
/// game code teleports the body.
class Rigidbody : public Behaviour {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    /// Kilograms, > 0 (a car is ~1200). Default 1.
    void setMass(float kg);
    /// Linear damping per second: v *= 1 / (1 + drag * dt) each step. Default 0.
    float drag() const { return drag_; }
    void setDrag(float perSecond);
    /// Angular damping per second, same law as drag. Default 0.05.
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float perSecond);
    /// Moved only by game code (movePosition/moveRotation); pushes dynamic bodies.
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);
    /// Spin limit in rad/s. Default 7.
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void setMaxAngularVelocity(float radiansPerSecond);
    RigidbodyInterpolation interpolation() const { return interpolation_; }
    void setInterpolation(RigidbodyInterpolation mode) { interpolation_ = mode; }

    /// World-space velocity of the centre of mass, m/s.
    Vec3 velocity() const;
    void setVelocity(Vec3 metersPerSecond);
    /// World-space angular velocity, rad/s (axis times rate, left-hand rule).
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 radiansPerSecond);
    /// Centre of mass in the object's local frame (metres, unscaled). Computed from the
    /// colliders' volumes until set.
    Vec3 centerOfMass() const;
    void setCenterOfMass(Vec3 local);
    /// Returns to the centre of mass computed from the colliders.
    void resetCenterOfMass();
    Vec3 worldCenterOfMass() const;
    /// Pose of the object as simulated (the transform may be interpolated).
    Vec3 position() const;
    Quat rotation() const;
    /// Kinematic bodies reach this pose during the next step, pushing what is in the way;
    /// dynamic bodies are teleported there.
    void movePosition(Vec3 worldPosition);
    void moveRotation(Quat worldRotation);

    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    /// Force in the object's local axes.
    void addRelativeForce(Vec3 localForce, ForceMode mode = ForceMode::Force);
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(Vec3 localTorque, ForceMode mode = ForceMode::Force);
    /// Force at a world point: also turns the body unless the point is the centre of mass.
    void addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
    /// addForceAtPosition(force, worldPoint) for each in turn, the body checked and woken once.
    void addForcesAtPositions(std::span<const PointForce> forces);
    /// Velocity of the body's material at a world point, m/s.
    Vec3 getPointVelocity(Vec3 worldPoint) const;

    /// Stops the body and lets it rest until something touches it or it is woken.
    void sleep();
    void wakeUp();
    bool isSleeping() const;

private:
    friend class PhysicsWorld;
    void onEnable() override;
    void onDisable() override;
    /// True when forces can reach the body; logs `what` when they cannot.
    bool canPush(const char* what) const;

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    float maxAngularVelocity_ = 7.0f;
    RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
    std::unique_ptr<BodyRecord> record_;
};

struct ContactPoint {
    Vec3 point;
    /// Unit normal pointing from the other collider towards this one.
    Vec3 normal;
    /// Negative while the shapes overlap, metres.
    float separation = 0.0f;
};

/// A contact as one side sees it, reported after the physics step.
struct Collision {
    Collider* collider = nullptr;      // the other collider
    GameObject* gameObject = nullptr;  // the other collider's object
    Rigidbody* rigidbody = nullptr;    // the other body, null when static
    Collider* thisCollider = nullptr;  // ours (one of a compound body's colliders)
    /// Other body's velocity minus ours, m/s, both from before the step.
    Vec3 relativeVelocity;
    /// Impulse the contact gave us during the step, N·s; zero on exit.
    Vec3 impulse;
    /// Empty on exit.
    std::vector<ContactPoint> contacts;
};

/// One ray of Physics::raycastEach.
struct RayQuery {
    Vec3 origin;
    Vec3 direction;
    float maxDistance = kInfinity;
    /// A body the ray passes through, such as the car casting it from inside itself.
    const Rigidbody* passThrough = nullptr;
};

struct RaycastHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0.0f;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    /// The body's transform when the collider has one, else the collider's.
    Transform* transform = nullptr;
    /// Triangle of a non-convex MeshCollider, else -1.
    int triangleIndex = -1;
    /// Mesh uv at the hit, interpolated over the triangle; zero for other shapes. Worked out
    /// when asked (few callers want it), from where the collider is then.
    Vec2 textureCoord() const;
};

/// The physics world of the running scene. Queries see at once what game code did to bodies,
/// triggers and colliders (moved, added, enabled, changed); a static collider moved through its
/// transform counts from the next step, or at once after syncTransforms().
class Physics {
public:
    /// A layer mask that accepts every layer.
    static constexpr int kAllLayers = -1;
    /// Rays and casts this long stand in for "unbounded": 10 km keeps hit distances precise.
    static constexpr float kMaxQueryDistance = 10000.0f;

    /// m/s², default (0, -9.81, 0); a change applies to every body from the next step.
    static Vec3 gravity();
    static void setGravity(Vec3 metersPerSecondSquared);
    /// Layers 0..31: ignored pairs neither collide nor trigger each other. A body collides on
    /// the layer of its Rigidbody's object; triggers and queries use each collider's own layer.
    static void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool getIgnoreLayerCollision(int layerA, int layerB);

    /// Nearest hit along the ray within maxDistance on the layers of `layerMask`.
    static bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = kAllLayers, bool queryTriggers = false);
    /// raycast for each of a few rays close together, in one broadphase walk: hits[i] gets the
    /// nearest hit of rays[i], its collider null where there is none. hits needs rays' size.
    static void raycastEach(std::span<const RayQuery> rays, std::span<RaycastHit> hits, int layerMask = kAllLayers,
                            bool queryTriggers = false);
    /// Every collider the ray crosses (nearest hit of each), nearest first.
    static std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                              int layerMask = kAllLayers, bool queryTriggers = false);
    /// Nearest hit of a sphere of `radius` swept along the ray; colliders it starts in are missed.
    static bool sphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit,
                           float maxDistance = kInfinity, int layerMask = kAllLayers, bool queryTriggers = false);
    /// Colliders touching the sphere, ordered by instance id.
    static std::vector<Collider*> overlapSphere(Vec3 center, float radius, int layerMask = kAllLayers,
                                                bool queryTriggers = false);
    /// Takes in every transform game code moved, static colliders included.
    static void syncTransforms();
};

}  // namespace skid
