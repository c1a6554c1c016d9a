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
        forget(index);
        marks_[index] = mark;
    } else {
        marks_.push_back(mark);
        links_.push_back({});
    }
    // A mark continuing itself (its own recycled slot) starts a strip.
    if (mark.previous >= 0 && mark.previous != index) {
        links_[index].nextSibling = links_[mark.previous].firstSuccessor;
        links_[mark.previous].firstSuccessor = index;
        writeQuad(index);
    }
    dirty_ = true;
    return index;
}

void SkidMarkManager::forget(int slot) {
    // The strip no longer joins this slot to what it continued, nor what continued it to it.
    removeQuad(slot);
    for (int s = links_[slot].firstSuccessor; s >= 0; s = links_[s].nextSibling) removeQuad(s);
    links_[slot].firstSuccessor = -1;
    const int previous = marks_[slot].previous;
    if (previous >= 0 && previous != slot) {
        int* link = &links_[previous].firstSuccessor;
        while (*link >= 0 && *link != slot) link = &links_[*link].nextSibling;
        if (*link == slot) *link = links_[slot].nextSibling;
    }
    links_[slot].nextSibling = -1;
}

void SkidMarkManager::writeQuad(int slot) {
    Mesh& m = *mesh_;
    const Mark& to = marks_[slot];
    const Mark& from = marks_[to.previous];
    const float half = widthMeters * 0.5f;
    const Vec3 across = Vec3::cross(to.normal, to.point - from.point).normalized() * half;
    const Color dark{color.r, color.g, color.b, color.a * from.intensity};
    const Color head{color.r, color.g, color.b, 0.0f};
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    // A strip is one ribbon: a quad starts on the corners its predecessor's quad ends on,
    // turned halfway between the two, so no gap or overlap shows at the joint. Each end of
    // a strip fades out; the head brightens again when the strip goes on.
    const int joined = links_[to.previous].quad;
    Vec3 fromLeft = from.point - across, fromRight = from.point + across;
    if (joined >= 0) {
        const auto at = static_cast<std::size_t>(joined) * 4;
        const Vec3 before = (m.vertices[at + 3] - m.vertices[at + 2]) * 0.5f;
        Vec3 mitre = before + across;
        mitre = mitre.sqrMagnitude() > 1e-8f ? mitre.normalized() * half : across;
        fromLeft = from.point - mitre;
        fromRight = from.point + mitre;
        m.vertices[at + 2] = fromLeft;
        m.vertices[at + 3] = fromRight;
        m.colors[at + 2] = m.colors[at + 3] = dark;
    }
    const Color tail = joined >= 0 ? dark : head;
    links_[slot].quad = static_cast<int>(quadMarks_.size());
    quadMarks_.push_back(slot);
    m.vertices.insert(m.vertices.end(), {fromLeft, fromRight, to.point - across, to.point + across});
    m.normals.insert(m.normals.end(), {from.normal, from.normal, to.normal, to.normal});
    m.colors.insert(m.colors.end(), {tail, tail, head, head});
    m.uv.insert(m.uv.end(), {Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), Vec2(1, 1)});
    // Clockwise seen from above (left-handed): the quad is back-left, back-right,
    // front-left, front-right.
    m.triangles.insert(m.triangles.end(), {base + 2, base + 3, base + 1, base + 2, base + 1, base});
}

void SkidMarkManager::removeQuad(int slot) {
    const int quad = links_[slot].quad;
    if (quad < 0) return;
    links_[slot].quad = -1;
    // The last quad fills the gap; its triangles keep their pattern, so only its corners move.
    Mesh& m = *mesh_;
    const int last = static_cast<int>(quadMarks_.size()) - 1;
    if (quad != last) {
        const auto to = static_cast<std::size_t>(quad) * 4, from = static_cast<std::size_t>(last) * 4;
        std::copy_n(m.vertices.begin() + from, 4, m.vertices.begin() + to);
        std::copy_n(m.normals.begin() + from, 4, m.normals.begin() + to);
        std::copy_n(m.colors.begin() + from, 4, m.colors.begin() + to);
        std::copy_n(m.uv.begin() + from, 4, m.uv.begin() + to);
        quadMarks_[quad] = quadMarks_[last];
        links_[quadMarks_[quad]].quad = quad;
    }
    quadMarks_.pop_back();
    m.vertices.resize(m.vertices.size() - 4);
    m.normals.resize(m.normals.size() - 4);
    m.colors.resize(m.colors.size() - 4);
    m.uv.resize(m.uv.size() - 4);
    m.triangles.resize(m.triangles.size() - 6);
}

const Mesh& SkidMarkManager::mesh() {
    if (!dirty_) return *mesh_;
    dirty_ = false;
    ++mesh_->revision;
    return *mesh_;
}

}  // namespace skid
