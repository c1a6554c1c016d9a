/*
 * Collects the sprites and meshes an orthographic camera draws and paints them as flat triangles
 * into an image. gatherCanvasItems turns each drawable object into an item holding its matrix,
 * look, depth and pixel bounds, sorted farthest first. CanvasItem::draw has no depth test, so
 * items must be painted in that order for nearer ones to cover farther ones. Both steps place
 * points through CanvasView::project, so the bounds and the painted pixels follow the same
 * mapping.
 */
#include "engine/render/canvas_items.h"

#include <algorithm>
#include <cstring>

#include "engine/core/world.h"
#include "platform/render.h"

namespace skid::render {

namespace {

struct DVec3 {
    double x = 0, y = 0, z = 0;
};

// Needs a unit quaternion. A quarter turn about y, with y and w both √½, takes (0, 0, 1) to (1, 0,
// 0).
DVec3 rotate(const Quat& q, DVec3 v) {
    // v + 2w(u x v) + 2u x (u x v), with u the vector part of q.
    const double ux = q.x, uy = q.y, uz = q.z, w = q.w;
    const double cx = uy * v.z - uz * v.y, cy = uz * v.x - ux * v.z, cz = ux * v.y - uy * v.x;
    const double ccx = uy * cz - uz * cy, ccy = uz * cx - ux * cz, ccz = ux * cy - uy * cx;
    return {v.x + 2 * (w * cx + ccx), v.y + 2 * (w * cy + ccy), v.z + 2 * (w * cz + ccz)};
}

// The world position of a transform's origin in double: stamps laid a millionth of a unit
// apart stay in order even where float world coordinates cannot tell them apart.
DVec3 worldOrigin(const Transform& transform) {
    const Vec3 p = transform.localPosition();
    DVec3 out{p.x, p.y, p.z};
    // Climbs from the nearest parent to the root, applying scale, rotation and then translation at
    // each level. A local (1, 0, 0) under an unrotated parent at (5, 0, 0) with scale 2 ends at
    // (7, 0, 0).
    for (const Transform* parent = transform.parent(); parent; parent = parent->parent()) {
        const Vec3 s = parent->localScale(), t = parent->localPosition();
        out = rotate(parent->localRotation(), {out.x * s.x, out.y * s.y, out.z * s.z});
        out = {out.x + t.x, out.y + t.y, out.z + t.z};
    }
    return out;
}

// Compares bits, not values: 0 and -0 count as different, so a doubtful case reads as a change.
bool sameMatrix(const Mat4& a, const Mat4& b) { return std::memcmp(a.m, b.m, sizeof a.m) == 0; }

}  // namespace

// orthographicSize is half the view's height, and view depth is dropped. With size 5 on 200 by 100
// pixels, the half width is 10, so a view point (5, 0) lands at pixel (150, 50).
RasterVertex CanvasView::project(Vec3 world, Vec2 uv) const {
    const Vec3 v = rotation.inverse() * (world - position);
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    const float x = (v.x / (orthographicSize * aspect) + 1.0f) * 0.5f * static_cast<float>(width);
    const float y = (v.y / orthographicSize + 1.0f) * 0.5f * static_cast<float>(height);
    return {x, y, uv};
}

// Textures and meshes are compared by identity plus revision, which also catches content edited in
// place. The bounds and the view take no part, so a moved camera must be noticed by other means.
bool CanvasItem::sameLook(const CanvasItem& o) const {
    return id == o.id && depth == o.depth && sameMatrix(localToWorld, o.localToWorld) && tint == o.tint &&
           size == o.size && texture == o.texture && textureRevision == o.textureRevision && mesh == o.mesh &&
           meshRevision == o.meshRevision;
}

void CanvasItem::draw(Image& target, const CanvasView& view, const PixelRect& clip) const {
    const Image* image = texture ? &texture->image() : nullptr;
    const auto corner = [&](Vec3 local, Vec2 uv) { return view.project(localToWorld.multiplyPoint(local), uv); };
    if (!mesh) {
        const float hx = size.x * 0.5f, hy = size.y * 0.5f;
        const RasterVertex a = corner({-hx, -hy, 0}, {0, 0}), b = corner({-hx, hy, 0}, {0, 1});
        const RasterVertex c = corner({hx, hy, 0}, {1, 1}), d = corner({hx, -hy, 0}, {1, 0});
        // The two triangles share the diagonal from a to c and together cover the quad.
        fillTriangle(target, a, b, c, image, tint, clip);
        fillTriangle(target, a, c, d, image, tint, clip);
        return;
    }
    const bool hasUv = mesh->uv.size() == mesh->vertices.size();
    const auto& idx = mesh->triangles;
    // Leftover indices that do not make up a full triangle are ignored.
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
        RasterVertex v[3];
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t i = idx[t + static_cast<std::size_t>(k)];
            // An index out of range ends the whole draw; triangles painted before it remain.
            if (i >= mesh->vertices.size()) return;
            v[k] = corner(mesh->vertices[i], hasUv ? mesh->uv[i] : Vec2{});
        }
        // Without one UV per vertex the image is left out and the tint alone fills the triangle.
        fillTriangle(target, v[0], v[1], v[2], hasUv ? image : nullptr, tint, clip);
    }
}

std::vector<CanvasItem> gatherCanvasItems(const World& world, const Camera& camera, const CanvasView& view) {
    std::vector<CanvasItem> items;
    const PixelRect whole{0, 0, view.width, view.height};
    const Vec3 forward = view.rotation * Vec3::forward();
    const DVec3 eye = worldOrigin(camera.transform());
    for (GameObject* go : world.objects()) {
        if (!go->activeInHierarchy() || !camera.drawsLayer(go->layer())) continue;
        const auto* sprite = go->getComponent<SpriteRenderer>();
        // An enabled sprite wins over a mesh on the same object; the mesh components are looked up
        // only without one.
        const auto* renderer = sprite && sprite->enabled() ? nullptr : go->getComponent<MeshRenderer>();
        const auto* filter = renderer && renderer->enabled() ? go->getComponent<MeshFilter>() : nullptr;
        const bool drawsSprite = sprite && sprite->enabled();
        const bool drawsMesh = filter && filter->mesh && filter->mesh->triangleCount() > 0 && filter->mesh->valid();
        if (!drawsSprite && !drawsMesh) continue;

        CanvasItem item;
        item.id = go->instanceId();
        const DVec3 o = worldOrigin(go->transform());
        item.depth = (o.x - eye.x) * forward.x + (o.y - eye.y) * forward.y + (o.z - eye.z) * forward.z;
        // Depth is that of the object's origin along the view direction, so an object is kept or
        // dropped whole by its origin. Both clip distances are inclusive.
        if (item.depth < view.nearClip || item.depth > view.farClip) continue;
        item.localToWorld = go->transform().localToWorldMatrix();
        const auto corner = [&](Vec3 local) { return view.project(item.localToWorld.multiplyPoint(local), {}); };
        if (drawsSprite) {
            item.tint = sprite->color;
            item.size = sprite->size;
            if (sprite->sprite) item.texture = sprite->sprite->texture;
            const float hx = item.size.x * 0.5f, hy = item.size.y * 0.5f;
            const RasterVertex a = corner({-hx, -hy, 0}), b = corner({-hx, hy, 0}), c = corner({hx, hy, 0}), d = corner({hx, -hy, 0});
            item.bounds = triangleBounds(a, b, c, whole).unite(triangleBounds(a, c, d, whole));
        } else {
            const Material* material = renderer->material(0);
            item.tint = material ? material->color() : Color::white();
            if (material) item.texture = material->mainTexture();
            item.mesh = filter->mesh;
            item.meshRevision = item.mesh->revision;
            const Bounds box = item.mesh->bounds();
            const Vec3 lo = box.min(), hi = box.max();
            for (int k = 0; k < 8; ++k) {
                // The bits of k pick the corner: k = 5 takes high x, low y and high z. The
                // projection keeps straight lines straight, so the eight projected corners enclose
                // the whole mesh. Each corner goes in as a triangle of one point to reuse
                // triangleBounds.
                const RasterVertex p = corner({k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z});
                item.bounds = item.bounds.unite(triangleBounds(p, p, p, whole));
            }
        }
        // Recorded for both kinds of item, so sameLook can tell when the texture's content
        // changes.
        if (item.texture) item.textureRevision = item.texture->revision();
        if (!item.bounds.empty()) items.push_back(std::move(item));
    }
    // Farther first; objects() is in creation order, so equal depths keep it.
    std::stable_sort(items.begin(), items.end(), [](const CanvasItem& a, const CanvasItem& b) { return a.depth > b.depth; });
    return items;
}

}  // namespace skid::render
