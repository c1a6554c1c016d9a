// The one steering wheel of a driving scene; the player car's cabin takes it.
#include <cmath>

#include "content/cars/cars.h"
#include "content/meshes/mesh_builder.h"

namespace skid::content {

namespace {

constexpr float kRimRadiusM = 0.17f;
constexpr float kRimThicknessM = 0.03f;
constexpr int kRimSegments = 16;
constexpr float kPi = 3.14159265f;

Vec3 rimPoint(float angle) { return {kRimRadiusM * std::cos(angle), kRimRadiusM * std::sin(angle), 0.0f}; }

/// A rim in the xy plane round the hub, three spokes and the hub; the column runs along +z.
Mesh makeSteeringWheelMesh() {
    const Color rim{0.08f, 0.08f, 0.09f, 1.0f};
    const Color metal{0.55f, 0.55f, 0.58f, 1.0f};
    MeshBuilder b;
    for (int i = 0; i < kRimSegments; ++i) {
        const float from = 2.0f * kPi * static_cast<float>(i) / kRimSegments;
        const float to = 2.0f * kPi * static_cast<float>(i + 1) / kRimSegments;
        b.bar(rimPoint(from), rimPoint(to), kRimThicknessM, rim);
    }
    for (float angle : {0.0f, kPi, 1.5f * kPi}) b.bar({}, rimPoint(angle), kRimThicknessM * 0.6f, metal);
    b.box({}, {0.04f, 0, 0}, {0, 0.04f, 0}, {0, 0, 0.025f}, rim);
    return b.build("SteeringWheel");
}

}  // namespace

GameObject* buildSteerPrefab() {
    GameObject* wheel = GameObject::create("SteerPrefab");
    // Render-only: no collider, so driving physics never meets it.
    wheel->addComponent<MeshFilter>()->mesh = std::make_shared<Mesh>(makeSteeringWheelMesh());
    auto look = std::make_shared<Material>("steering wheel");
    look->setColor(Color::white());
    wheel->addComponent<MeshRenderer>()->materials.push_back(std::move(look));
    return wheel;
}

}  // namespace skid::content
