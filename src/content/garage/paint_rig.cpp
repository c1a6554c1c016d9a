#include "content/garage/paint_rig.h"

#include "content/meshes/mesh_builder.h"
#include "content/paint/paint_assets.h"
#include "content/paint/paint_pictures.h"
#include "content/scene_parts.h"
#include "platform/ui.h"

namespace skid::content {

namespace {
// The canvas camera looks along +z at the container's origin from this far in front of it;
// the quad lies behind every stamp, which each come a little nearer than the one before.
constexpr float kCameraBackM = 0.5f;
constexpr float kQuadBehindM = 0.1f;

void onLayer(GameObject& go, int layer) { go.setLayer(layer); }

/// One unit square facing the canvas camera, uv 0..1 over it, centred on its object.
std::shared_ptr<Mesh> canvasQuad() {
    MeshBuilder quad;
    quad.quad({-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}, {0.0f, 0.0f, -1.0f},
              Color::white(), {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}});
    return std::make_shared<Mesh>(quad.build("CanvasQuad"));
}
}  // namespace

PaintRig buildPaintRig(Transform& parent, const PaintRigValues& values) {
    PaintRig rig;
    rig.root = child("CanvasRig", parent, values.originM);
    Transform& root = rig.root->transform();
    onLayer(*rig.root, values.layer);

    GameObject* quad = child("CanvasQuad", root, {0.0f, 0.0f, kQuadBehindM});
    onLayer(*quad, values.layer);
    quad->addComponent<MeshFilter>()->mesh = canvasQuad();
    rig.quad = quad->addComponent<MeshRenderer>();
    rig.quad->materials.push_back(std::make_shared<Material>("canvas"));

    GameObject* container = child("BrushContainer", root);
    onLayer(*container, values.layer);
    rig.container = &container->transform();

    GameObject* cursor = child("BrushCursor", root);
    onLayer(*cursor, values.layer);
    rig.cursor = cursor->addComponent<SpriteRenderer>();
    rig.cursorPaint = Sprite::create(cursorPicture());
    const float stamp = PaintSizes{}.brushUnits;
    rig.cursor->size = {stamp, stamp};

    // Templates sit outside the container, whose children the bake destroys.
    GameObject* templates = child("DecalTemplates", root);
    rig.decals = buildDecalTemplates(templates->transform());

    GameObject* camera = child("CanvasCamera", root, {0.0f, 0.0f, -kCameraBackM});
    rig.canvasCam = camera->addComponent<Camera>();
    rig.canvasCam->orthographic = true;
    rig.canvasCam->orthographicSize = 0.5f;
    rig.canvasCam->nearClip = 0.01f;
    rig.canvasCam->farClip = 1.0f;
    rig.canvasCam->cullingMask = 1u << values.layer;
    rig.canvasCam->clearFlags = CameraClear::SolidColor;
    rig.canvasCam->backgroundColor = Color::white();
    // Filled when the canvas first draws: a garage visit without painting keeps its 4 MB.
    const int side = values.canvasSizePx;
    rig.canvasTexture = std::make_shared<Texture2D>(side, side, [side] {
        return Image{side, side, std::vector<std::uint8_t>(static_cast<std::size_t>(side) * side * 4, 255)};
    });
    rig.canvasTexture->name = "LiveCanvas";
    rig.canvasCam->targetTexture = rig.canvasTexture;
    camera->addComponent<SpriteCanvas>();
    return rig;
}

}  // namespace skid::content
