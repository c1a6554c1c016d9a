// A paint screen in miniature: a paintable body (a 2 x 2 m mesh facing the paint camera, its
// texture coordinates running 0..1 across it), the canvas rig far off to the side, a brush
// template, ten decals, the cursor, a button in the bottom-left corner and the painter.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/canvas_scene.h"
#include "game/paint/texture_painter.h"
#include "platform/physics.h"
#include "platform/resources.h"
#include "platform/ui.h"
#include "support/world_fixture.h"

namespace skid::testing {

/// Counts the undo button being shown.
class UndoButtonProbe : public PaintUndoHost {
public:
    // Raised once per enablReset call; the tests expect 1 after a single finished stroke or decal.
    int shown = 0;
    void enablReset() override { ++shown; }
    void GoPaint(int) override {}
};

class PainterTest : public WorldTest {
protected:
    // The mesh and pointerAtUv both use this distance, so the pointer still lands on the body if
    // it changes.
    static constexpr float kBodyZ = 5.0f;
    static constexpr float kDecalSizeImg = 0.7f;
    // In window pixels from the bottom left. The body covers about x 515 to 765 and y 235 to 485,
    // so the button never overlaps it.
    static constexpr Rect kButton{0, 0, 200, 200};

    // The scene is built first, then the transforms are synced so that raycasts find the body's
    // collider before any frame has run. The two flags are static and outlive a test, so they are
    // cleared to keep one test's stroke or overlay out of the next.
    PainterTest() {
        world().build([this] { buildScene(); });
        Physics::syncTransforms();
        TexturePainter::paintNow = false;
        TexturePainter::UIOverlay = false;
    }

    /// Window pixels of the body's texture coordinate (u, v).
    static Vec2 pointerAtUv(float u, float v) {
        // Takes the camera to be at the origin, looking along z with a 60 degree vertical field of
        // view in a 1280 x 720 window. At z = 5 the half height is about 2.887 and the half width
        // 5.132, so (0.75, 0.5) is the point x = 0.5, y = 0 and gives about pixel (702, 360).
        const float halfHeight = kBodyZ * std::tan(30.0f * kDeg2Rad), halfWidth = halfHeight * 1280.0f / 720.0f;
        const float x = u * 2.0f - 1.0f, y = v * 2.0f - 1.0f;
        return {(0.5f + x / (2.0f * halfWidth)) * 1280.0f, (0.5f + y / (2.0f * halfHeight)) * 720.0f};
    }
    /// Window pixels off the body, over nothing.
    static Vec2 offBody() { return {1200.0f, 650.0f}; }

    // Sets the pointer once and then runs n frames with it. A press or a release is therefore a
    // change of held between two calls.
    void pointer(Vec2 at, bool held, int n = 1) {
        world().input().setPointer(at, held);
        frames(n);
    }
    int containerChildren() const { return scene->container->childCount(); }
    // Needs at least one group in the container; with several it gives the first.
    Transform& onlyGroup() const { return *scene->container->child(0); }

    std::unique_ptr<CanvasScene> scene;
    TexturePainter* painter = nullptr;
    UndoButtonProbe* undo = nullptr;
    SpriteRenderer* cursor = nullptr;
    UiImage* preview = nullptr;
    // Same order as the painter's decals, so a test can compare sprites by index.
    std::vector<std::shared_ptr<Sprite>> decalSprites;

private:
    void buildScene() {
        scene = std::make_unique<CanvasScene>(64, Vec3{100, 0, 0});
        scene->material->setMainTexture(std::make_shared<Texture2D>(64, 64, Color::white()));

        auto body = std::make_shared<Mesh>();
        body->vertices = {{-1, -1, kBodyZ}, {-1, 1, kBodyZ}, {1, 1, kBodyZ}, {1, -1, kBodyZ}};
        body->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        // Both triangles wind the same way, so the whole square faces the camera. Turning one
        // round would turn half of the body away.
        body->triangles = {0, 1, 2, 0, 2, 3};
        GameObject::create("Body")->addComponent<MeshCollider>()->setMesh(body);

        GameObject* eye = GameObject::create("PaintCam");
        auto* camera = eye->addComponent<Camera>();

        // Registered before the painter is created, so the template is in place whenever a stamp
        // is needed.
        Resources::registerTemplate(TexturePainter::kBrushEntity, [] {
            auto* brush = GameObject::create("BrushEntity")->addComponent<SpriteRenderer>();
            brush->size = {0.05f, 0.05f};
            return &brush->gameObject();
        });

        std::vector<Handle<GameObject>> decals;
        // The order matters, since the tests go by index: 8 is "logo", 9 is "n10", and 3 and 5 are
        // the ones whose previews have their own shape.
        const char* names[] = {"n1", "n2", "star", "flamea", "stripe", "new11", "n7", "n8", "logo", "n10"};
        for (int i = 0; i < 10; ++i) {
            GameObject* decal = GameObject::create(names[i]);
            auto* look = decal->addComponent<SpriteRenderer>();
            decalSprites.push_back(Sprite::create(std::make_shared<Texture2D>(4, 4, Color(0.1f * i, 0.5f, 1 - 0.1f * i, 1))));
            look->sprite = decalSprites.back();
            look->size = {0.2f, 0.1f};
            // The ten originals stay hidden; what the tests look for on the canvas are the decals
            // placed from them.
            decal->setActive(false);
            decals.push_back(decal);
        }

        cursor = GameObject::create("Cursor")->addComponent<SpriteRenderer>();
        cursor->size = {0.02f, 0.02f};
        undo = GameObject::create("ImageSaver")->addComponent<UndoButtonProbe>();
        auto* ui = GameObject::create("PaintScreen")->addComponent<Canvas>();
        GameObject* button = GameObject::create("Button");
        button->transform().setParent(&ui->transform(), false);
        button->addComponent<RectTransform>()->place({0, 0}, {kButton.x, kButton.y}, {kButton.width, kButton.height});
        button->addComponent<UiImage>();
        GameObject* previewObject = GameObject::create("Preview");
        previewObject->transform().setParent(&ui->transform(), false);
        previewObject->addComponent<RectTransform>()->place({1, 1}, {-60, -60}, {40, 40});
        preview = previewObject->addComponent<UiImage>();
        // Keeps the preview from counting as UI under the pointer.
        preview->raycastTarget = false;

        // The painter's references are filled in inside the same build step. Its own setup has to
        // come after that, because it is expected to have put decal 8 on the preview and the
        // cursor before a test begins.
        painter = GameObject::create("TexturePainter")->addComponent<TexturePainter>();
        painter->sceneCamera = camera;
        painter->canvasCam = scene->camera;
        painter->canvasTexture = scene->camera->targetTexture;
        painter->baseMaterial = scene->quad;
        painter->brushContainer = scene->container;
        painter->brushCursor = cursor;
        painter->cursorPaint = Sprite::create(std::make_shared<Texture2D>(2, 2, Color::white()));
        painter->decals = decals;
        // One entry per decal, so this count must follow the number of names above.
        painter->sizeIMG.assign(10, kDecalSizeImg);
        painter->img = preview;
        painter->imageSaver = undo;
        painter->mode = Painter_BrushMode::PAINT;
    }
};

}  // namespace skid::testing
