#include <algorithm>
#include <cstdint>

#include "platform/render.h"
#include "platform/vehicle.h"

namespace skid {

namespace {
Handle<SkidMarkManager> activeManager;
}  // namespace

SkidMarkManager* SkidMarkManager::active() { return activeManager.get(); }

void SkidMarkManager::awake() {
    mesh_->name = "skid marks";
    auto* filter = getComponent<MeshFilter>();
    if (!filter) filter = gameObject().addComponent<MeshFilter>();
    filter->mesh = mesh_;
    auto* renderer = getComponent<MeshRenderer>();
    if (!renderer) renderer = gameObject().addComponent<MeshRenderer>();
    if (renderer->materials.empty()) {
        auto material = std::make_shared<Material>("skid marks");
        material->setColor(Color::white());
        renderer->materials.push_back(std::move(material));
    }
}

void SkidMarkManager::onEnable() { activeManager = this; }

void SkidMarkManager::onDisable() {
    if (activeManager.get() == this) activeManager.reset();
}

void SkidMarkManager::lateUpdate() {
    if (dirty_) mesh();
}

int SkidMarkManager::addSkidMark(Vec3 point, Vec3 normal, float intensity, int lastIndex) {
    const int capacity = std::max(maxMarks, 2);
    const bool continues = lastIndex >= 0 && lastIndex < static_cast<int>(marks_.size());
    if (continues && Vec3::distance(marks_[lastIndex].point, point) < minSpacingMeters) return lastIndex;
    Mark mark{point, normal.normalized(), mathf::clamp01(intensity), continues ? lastIndex : -1, ++serial_};
    if (next_ >= capacity) next_ = 0;
    const int index = next_++;
    if (index < static_cast<int>(marks_.size())) {
        marks_[index] = mark;
    } else {
        marks_.push_back(mark);
    }
    dirty_ = true;
    return index;
}

const Mesh& SkidMarkManager::mesh() {
    if (!dirty_) return *mesh_;
    dirty_ = false;
    Mesh& m = *mesh_;
    m.vertices.clear();
    m.normals.clear();
    m.colors.clear();
    m.uv.clear();
    m.triangles.clear();
    const float half = widthMeters * 0.5f;
    for (const Mark& to : marks_) {
        if (to.previous < 0) continue;
        const Mark& from = marks_[to.previous];
        // A predecessor laid after this mark is a recycled slot, not part of this strip.
        if (from.serial >= to.serial) continue;
        const Vec3 along = to.point - from.point;
        const Vec3 across = Vec3::cross(to.normal, along).normalized() * half;
        const auto base = static_cast<std::uint32_t>(m.vertices.size());
        m.vertices.insert(m.vertices.end(), {from.point - across, from.point + across, to.point - across, to.point + across});
        m.normals.insert(m.normals.end(), {from.normal, from.normal, to.normal, to.normal});
        const Color a{color.r, color.g, color.b, color.a * from.intensity};
        const Color b{color.r, color.g, color.b, color.a * to.intensity};
        m.colors.insert(m.colors.end(), {a, a, b, b});
        m.uv.insert(m.uv.end(), {Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), Vec2(1, 1)});
        // Clockwise seen from above (left-handed): the quad is back-left, back-right,
        // front-left, front-right.
        m.triangles.insert(m.triangles.end(), {base + 2, base + 3, base + 1, base + 2, base + 1, base});
    }
    ++m.revision;
    return m;
}

}  // namespace skid
