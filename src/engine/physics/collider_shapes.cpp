/*
 * Turns a collider's settings and its object's world scale into a Bullet shape with its volume,
 * stored in the record's geometry. buildShape empties that geometry, notes the scale and builds by
 * collider kind; meshes go on to buildMesh, which makes either a triangle mesh or a convex hull.
 * The scale is worked into sizes and vertices, so colliderPose carries just position and rotation,
 * and a change of scale calls for a new build.
 */
#include "engine/physics/collider_shapes.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/bullet_math.h"
#include "platform/debug.h"

namespace skid {

namespace {

// Bullet misbehaves with zero-sized shapes; a millimetre keeps flat boxes usable.
constexpr float kMinExtentMeters = 0.001f;
// Hulls grow by their margin; a centimetre keeps them close to the mesh and GJK stable.
constexpr float kHullMarginMeters = 0.01f;

Vec3 absolute(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Relies on buildShape having emptied the geometry and set builtScale. On an unusable mesh it
// returns with the shape still null.
void buildMesh(ColliderRecord& record, const MeshCollider& collider, bool allowConcave) {
    ColliderShape& g = record.geometry;
    const Mesh* mesh = collider.mesh().get();
    if (!mesh || mesh->triangleCount() == 0 || !mesh->valid()) {
        Debug::logWarning("MeshCollider on " + collider.gameObject().name() + " has no usable mesh");
        return;
    }
    // The scale keeps its sign here, unlike in the primitive shapes, so a mesh scaled by -1 on one
    // axis comes out mirrored.
    const Vec3 scale = g.builtScale;
    g.vertices.reserve(mesh->vertices.size() * 3);
    for (Vec3 v : mesh->vertices) {
        g.vertices.push_back(v.x * scale.x);
        g.vertices.push_back(v.y * scale.y);
        g.vertices.push_back(v.z * scale.z);
    }
    const int vertexCount = static_cast<int>(mesh->vertices.size());
    if (allowConcave && !collider.convex()) {
        g.indices.assign(mesh->triangles.begin(), mesh->triangles.end());
        // Bullet's index-vertex array points into g.indices and g.vertices without copying them,
        // so both must stay alive and unmoved for as long as the shape exists.
        g.triangles = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(mesh->triangleCount()), g.indices.data(), 3 * static_cast<int>(sizeof(int)), vertexCount,
            g.vertices.data(), 3 * static_cast<int>(sizeof(btScalar)));
        g.shape = std::make_unique<btBvhTriangleMeshShape>(g.triangles.get(), true, true);
        g.rayGrid = std::make_unique<TriangleGrid>(g.vertices.data(), g.indices.data(),
                                                   static_cast<int>(mesh->triangleCount()));
        g.concave = true;
        return;
    }
    if (!collider.convex())
        Debug::logWarning("MeshCollider on " + collider.gameObject().name() +
                          " is not convex but moves or is a trigger: using its convex hull");
    auto hull =
        std::make_unique<btConvexHullShape>(g.vertices.data(), vertexCount, 3 * static_cast<int>(sizeof(btScalar)));
    // Drops points that are not needed for the hull, which leaves fewer to scan in each support
    // query.
    hull->optimizeConvexHull();
    hull->setMargin(kHullMarginMeters);
    btVector3 lo, hi;
    hull->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 extent = hi - lo;
    // This is the volume of the box around the hull, not of the hull itself: a pyramid counts for
    // about three times what it fills.
    g.volumeCubicMeters = extent.x() * extent.y() * extent.z();
    g.shape = std::move(hull);
    g.vertices.clear();  // the hull keeps its own copy
}

}  // namespace

Vec3 colliderCenter(const Collider& collider) {
    switch (collider.kind()) {
        case Collider::Kind::Box: return static_cast<const BoxCollider&>(collider).center();
        case Collider::Kind::Sphere: return static_cast<const SphereCollider&>(collider).center();
        case Collider::Kind::Capsule: return static_cast<const CapsuleCollider&>(collider).center();
        case Collider::Kind::Mesh: break;
    }
    return {};
}

btTransform colliderPose(const Collider& collider) {
    const Transform& t = collider.transform();
    const Vec3 center = colliderCenter(collider);
    // A zero centre uses the object's position directly. Any other centre goes through the
    // transform, so the object's scale and rotation move it as well.
    const Vec3 position = center == Vec3::zero() ? t.position() : t.transformPoint(center);
    return toBt(position, t.rotation());
}

void buildShape(ColliderRecord& record, bool allowConcave) {
    ColliderShape& g = record.geometry;
    // Clearing first means that a mesh found unusable leaves no shape behind instead of the
    // previous one.
    g = ColliderShape{};
    g.builtScale = record.collider->transform().lossyScale();
    const Vec3 s = absolute(g.builtScale);
    switch (record.collider->kind()) {
        case Collider::Kind::Box: {
            // Negative sizes and scales count by their magnitude: size (2, 1, -4) at scale (-1, 2,
            // 0.5) gives (2, 2, 2), so half extents of 1 and a volume of 8.
            const Vec3 size = absolute(Vec3::scale(static_cast<const BoxCollider&>(*record.collider).size(), s));
            const btVector3 half(std::max(size.x * 0.5f, kMinExtentMeters), std::max(size.y * 0.5f, kMinExtentMeters),
                                 std::max(size.z * 0.5f, kMinExtentMeters));
            g.shape = std::make_unique<btBoxShape>(half);
            g.volumeCubicMeters = 8.0f * half.x() * half.y() * half.z();
            break;
        }
        case Collider::Kind::Sphere: {
            // A sphere cannot be stretched, so the largest axis decides: radius 0.5 at scale (1,
            // 3, 2) becomes 1.5.
            const float r = std::max(std::fabs(static_cast<const SphereCollider&>(*record.collider).radius()) *
                                         std::max({s.x, s.y, s.z}),
                                     kMinExtentMeters);
            g.shape = std::make_unique<btSphereShape>(r);
            g.volumeCubicMeters = 4.0f / 3.0f * kPi * r * r * r;
            break;
        }
        case Collider::Kind::Capsule: {
            const auto& c = static_cast<const CapsuleCollider&>(*record.collider);
            const int axis = c.direction();
            // The two axes other than the capsule's own; for axis 1 these are 2 and 0. The larger
            // one scales the radius.
            const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
            const float r = std::max(std::fabs(c.radius()) * across, kMinExtentMeters);
            // The collider's height includes both caps, while Bullet wants the straight part
            // alone. At scale 1, height 2 and radius 0.5 leave 1; height 0.6 would leave -0.4 and
            // is raised to 0, which makes a sphere.
            const float cylinder = std::max(std::fabs(c.height()) * s[axis] - 2.0f * r, 0.0f);
            if (axis == 0)
                g.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
            else if (axis == 2)
                g.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
            else
                g.shape = std::make_unique<btCapsuleShape>(r, cylinder);
            g.volumeCubicMeters = kPi * r * r * cylinder + 4.0f / 3.0f * kPi * r * r * r;
            break;
        }
        case Collider::Kind::Mesh:
            buildMesh(record, static_cast<const MeshCollider&>(*record.collider), allowConcave);
            break;
    }
    // Lets a query get from a shape straight back to its record, as overlapSphere does. The record
    // must therefore stay at its address while the shape is in use.
    if (g.shape) g.shape->setUserPointer(&record);
}

}  // namespace skid
