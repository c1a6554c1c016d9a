/*
 * Assembles the on-foot character from coloured boxes and hands its joints to a WalkCycle.
 * figureLook gives a look's sizes and colours, buildMeshes turns them into a leg, an arm and a
 * body mesh, and buildLook hangs those on pivots at the hips and shoulders. Both looks are built
 * up front under one "Figure" object and switching only changes which is active, so buildFigure
 * has to run before showFigure can find anything. The meshes and the material are shared by all
 * figures.
 */
#include "content/world/figure.h"

#include <array>
#include <memory>

#include "content/meshes/mesh_builder.h"
#include "game/driving/walk_cycle.h"
#include "platform/render.h"

namespace skid::content {

namespace {

// Indexed by FigureKind and also the object names showFigure searches for, so the order must
// follow the enum.
constexpr const char* kLookNames[] = {"Man", "Woman"};

void block(MeshBuilder& b, Vec3 centre, Vec3 half, Color c) { b.box(centre, {half.x, 0, 0}, {0, half.y, 0}, {0, 0, half.z}, c); }

/// The limbs and body of one look, each in its own pivot's frame.
struct FigureMeshes {
    // Legs and arms hang down from y = 0 at the hip or shoulder, so turning the object swings the
    // limb about its joint; the body rises from y = 0 at the hips.
    std::shared_ptr<Mesh> leg, arm, body;
};

FigureMeshes buildMeshes(const FigureLook& k) {
    FigureMeshes m;
    MeshBuilder b;
    const float leg = k.hipHeightM;
    block(b, {0, -leg * 0.47f, 0}, {0.085f, leg * 0.47f, 0.095f}, k.legs);
    // The sole lands hipHeightM below the pivot, which puts the feet at the look's y = 0. With
    // 0.92 the leg box ends at -0.865 and the shoe spans -0.82 to -0.92, so the two overlap and
    // show no gap.
    block(b, {0, -leg + 0.05f, 0.04f}, {0.075f, 0.05f, 0.13f}, k.shoes);
    m.leg = std::make_shared<Mesh>(b.build("figure leg"));

    const float arm = k.armM;
    block(b, {0, -arm * 0.24f, 0}, {0.06f, arm * 0.26f, 0.07f}, k.top);
    block(b, {0, -arm * 0.68f, 0}, {0.05f, arm * 0.22f, 0.055f}, k.skin);
    block(b, {0, -arm + 0.05f, 0}, {0.05f, 0.05f, 0.05f}, k.skin);
    m.arm = std::make_shared<Mesh>(b.build("figure arm"));

    // The body from the hips up: torso, neck, head with a face that shows where it looks, hair.
    const float t = k.torsoM, s = k.shoulderHalfM;
    block(b, {0, t * 0.5f, 0}, {s, t * 0.5f, 0.12f}, k.top);
    block(b, {0, 0.02f, 0}, {s * 0.95f, 0.04f, 0.125f}, k.legs);
    if (k.skirt) block(b, {0, -0.1f, 0}, {s * 1.08f, 0.15f, 0.145f}, k.legs);
    block(b, {0, t + 0.05f, 0}, {0.055f, 0.05f, 0.055f}, k.skin);
    const float head = t + 0.2f;
    block(b, {0, head, 0.01f}, {0.105f, 0.12f, 0.11f}, k.skin);
    // The eyes stick out 5 mm past the face, whose front is at z = 0.12, so the figure looks along
    // +z.
    for (float x : {-0.045f, 0.045f}) block(b, {x, head + 0.02f, 0.12f}, {0.018f, 0.018f, 0.005f}, Color::fromBytes(30, 30, 34));
    block(b, {0, head + 0.11f, -0.01f}, {0.115f, 0.035f, 0.12f}, k.hair);
    if (k.longHair)
        block(b, {0, head - 0.06f, -0.1f}, {0.12f, 0.2f, 0.035f}, k.hair);
    else
        block(b, {0, head + 0.01f, -0.1f}, {0.11f, 0.09f, 0.03f}, k.hair);
    m.body = std::make_shared<Mesh>(b.build("figure body"));
    return m;
}

const FigureMeshes& meshes(FigureKind kind) {
    static const std::array<FigureMeshes, 2> all{buildMeshes(figureLook(FigureKind::Man)),
                                                 buildMeshes(figureLook(FigureKind::Woman))};
    return all[static_cast<std::size_t>(kind)];
}

GameObject* part(const char* name, Transform& parent, Vec3 local, const std::shared_ptr<Mesh>& mesh) {
    static const auto material = std::make_shared<Material>("Figure");
    GameObject* go = GameObject::create(name);
    go->transform().setParent(&parent, false);
    go->transform().setLocalPosition(local);
    go->addComponent<MeshFilter>()->mesh = mesh;
    go->addComponent<MeshRenderer>()->materials.push_back(material);
    return go;
}

GameObject* buildLook(FigureKind kind, Transform& figure) {
    const FigureLook k = figureLook(kind);
    const FigureMeshes& m = meshes(kind);
    GameObject* look = GameObject::create(kLookNames[static_cast<int>(kind)]);
    look->transform().setParent(&figure, false);
    auto* cycle = look->addComponent<WalkCycle>();
    cycle->leftLeg = &part("LegL", look->transform(), {-k.hipHalfWidthM, k.hipHeightM, 0}, m.leg)->transform();
    cycle->rightLeg = &part("LegR", look->transform(), {k.hipHalfWidthM, k.hipHeightM, 0}, m.leg)->transform();
    GameObject* body = part("Body", look->transform(), {0, k.hipHeightM, 0}, m.body);
    cycle->body = &body->transform();
    // The sleeve is 0.06 m half wide, so 0.065 leaves 5 mm between it and the torso: a 0.22 m
    // shoulder puts the arm's centre at 0.285.
    const float shoulder = k.torsoM - 0.06f, armX = k.shoulderHalfM + 0.065f;
    // The arms are children of the body, so they follow its movement, while the legs hang from the
    // look itself and do not.
    cycle->leftArm = &part("ArmL", body->transform(), {-armX, shoulder, 0}, m.arm)->transform();
    cycle->rightArm = &part("ArmR", body->transform(), {armX, shoulder, 0}, m.arm)->transform();
    return look;
}

}  // namespace

FigureLook figureLook(FigureKind kind) {
    FigureLook k;
    k.shoes = Color::fromBytes(34, 32, 32);
    // The man keeps the struct's default proportions, so changing those defaults reshapes him
    // alone; the woman overrides each of them.
    if (kind == FigureKind::Man) {
        k.skin = Color::fromBytes(224, 172, 130);
        k.hair = Color::fromBytes(60, 40, 25);
        k.top = Color::fromBytes(230, 70, 50);
        k.legs = Color::fromBytes(40, 60, 120);
        return k;
    }
    k.hipHeightM = 0.88f;
    k.hipHalfWidthM = 0.1f;
    k.shoulderHalfM = 0.18f;
    k.torsoM = 0.52f;
    k.armM = 0.62f;
    k.skirt = true;
    k.longHair = true;
    k.skin = Color::fromBytes(236, 190, 152);
    k.hair = Color::fromBytes(150, 84, 40);
    k.top = Color::fromBytes(40, 170, 160);
    k.legs = Color::fromBytes(110, 50, 130);
    return k;
}

GameObject* buildFigure(Transform& walker, FigureKind kind) {
    GameObject* figure = GameObject::create("Figure");
    figure->transform().setParent(&walker, false);
    for (FigureKind k : {FigureKind::Man, FigureKind::Woman}) buildLook(k, figure->transform())->setActive(k == kind);
    return figure;
}

bool showFigure(GameObject& walker, FigureKind kind) {
    Transform* figure = walker.transform().find("Figure");
    if (!figure) return false;
    for (FigureKind k : {FigureKind::Man, FigureKind::Woman})
        if (Transform* look = figure->find(kLookNames[static_cast<int>(k)])) look->gameObject().setActive(k == kind);
    return true;
}

}  // namespace skid::content
