// The GL renderer in a real window: render textures read back into their Texture2D, camera
// order and clears, culling, blending, mesh caching, particles and fog, checked by pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/effects.h"
#include "render_fixture.h"

namespace skid {
namespace {

// Builds a small scene for each test in the fixture's world, steps it with frame(), then compares
// pixels and the counters of that last frame, so both must be read before the next step. Positions
// on screen follow from the default 60 degree camera at the origin: a point (x, y, z) lands at
// about 0.5 + 0.487 x/z across and 0.5 - 0.866 y/z down. Layers and culling masks decide which
// camera sees which mesh, and most scenes are then changed and drawn again to show what the change
// alone does.
TEST_F(RenderTest, RenderTextureIsReadBackAndShownByMaterials) {
    auto canvas = std::make_shared<Texture2D>(32, 16, Color::black());
    // The mask leaves out layer 1, where the display hangs, so the canvas is not drawn into itself
    // while it is being painted.
    Camera* painter = camera(CameraClear::SolidColor, 0, ~(1u << 1), Color::red());
    painter->orthographic = true;
    painter->orthographicSize = 1.0f;  // 2 m tall and, at the canvas's 2:1, 4 m wide
    painter->targetTexture = canvas;
    MeshRenderer* stripe = quad({0, 0.6f, 5}, 2.5f, 0.6f, Color::green());  // the top half
    camera(CameraClear::SolidColor, 0, 1u << 1);
    MeshRenderer* display = quad({0, 0, 3}, 1.0f, 1.0f, Color::white(), 1);
    display->material()->setMainTexture(canvas);

    const std::uint64_t revision = canvas->revision();
    frame();
    EXPECT_GT(canvas->revision(), revision);
    expectNear(canvas->getPixel(16, 12), Color::green(), "texture y runs from the bottom: green on top");
    expectNear(canvas->getPixel(16, 3), Color::red(), "the clear colour below");
    // The display spans about 0.21 to 0.79 of the height, so 0.35 and 0.65 fall in the upper and
    // lower half of the canvas.
    expectNear(screen(0.5f, 0.35f), Color::green(), "the display shows the canvas the same frame");
    expectNear(screen(0.5f, 0.65f), Color::red(), "bottom of the display");

    stripe->transform().setPosition({0, -0.6f, 5});
    frame();
    expectNear(canvas->getPixel(16, 3), Color::green(), "drawn again every frame");
    expectNear(screen(0.5f, 0.65f), Color::green(), "and shown again");
    EXPECT_EQ(stats().cameras, 2);
}

TEST_F(RenderTest, CamerasDrawInDepthOrderAndClearAsAsked) {
    Camera* later = camera(CameraClear::DepthOnly, 1, 1u << 2);
    camera(CameraClear::SolidColor, 0, 1u << 0, Color::blue());
    quad({-1, 0, 2}, 1.0f, 3.0f, Color::white(), 0);  // near, over the left half
    quad({0, 0, 8}, 2.0f, 2.0f, Color::green(), 2);   // far, in the middle
    // The later camera either clears depth, so its far square shows over the earlier camera's
    // near one, or keeps it, so the near one still hides it.
    for (CameraClear clear : {CameraClear::DepthOnly, CameraClear::Nothing}) {
        later->clearFlags = clear;
        frame();
        const bool cleared = clear == CameraClear::DepthOnly;
        expectNear(screen(0.45f, 0.5f), cleared ? Color::green() : Color::white(), cleared ? "depth only" : "nothing");
        expectNear(screen(0.55f, 0.5f), Color::green(), "right of the near square");
        expectNear(screen(0.95f, 0.1f), Color::blue(), "the first camera's background");
    }
    // A mask of 0 draws no mesh, so the red can only come from this camera's clear, which runs
    // last because depth 5 is the highest.
    camera(CameraClear::SolidColor, 5, 0u, Color::red());
    frame();
    expectNear(screen(0.45f, 0.5f), Color::red(), "the deepest camera paints over all");
}

TEST_F(RenderTest, SkyboxBlendsFromHorizonToZenithAndGround) {
    auto* look = GameObject::create("Look")->addComponent<RenderSettings>();
    look->skyZenithColor = Color::blue();
    look->skyHorizonColor = Color::red();
    look->skyGroundColor = Color::green();
    Camera* eye = camera(CameraClear::Skybox, 0);
    // At 90 degrees the top and bottom rows look 45 degrees up and down, not straight at the
    // zenith, so the checks ask for a leading channel rather than a pure colour.
    eye->fieldOfView = 90.0f;
    frame();
    const Color top = screen(0.5f, 0.0f), horizon = screen(0.5f, 0.5f), bottom = screen(0.5f, 1.0f);
    EXPECT_GT(top.b, top.r + 0.3f) << "zenith above";
    EXPECT_GT(horizon.r, horizon.b + 0.5f) << "horizon ahead";
    EXPECT_GT(bottom.g, bottom.r + 0.5f) << "ground below";
    EXPECT_EQ(stats().drawCalls, 1) << "one triangle fills the sky";
}

TEST_F(RenderTest, MaskLayerDistanceAndFarPlaneCull) {
    // One row of limits for the same square 20 m away. Each row after the first changes a single
    // limit, and a layer distance of 0 means no limit, as the first row shows.
    struct Case {
        const char* what;
        std::uint32_t mask;
        float layerDistance, farClip;
        bool drawn;
    } cases[] = {
        {"everything drawn", ~0u, 0, 100, true},
        {"layer masked out", ~(1u << 3), 0, 100, false},
        {"beyond the layer's distance", ~0u, 10, 100, false},
        {"beyond the far plane", ~0u, 0, 10, false},
    };
    Camera* eye = camera(CameraClear::SolidColor, 0);
    quad({0, 0, 20}, 5.0f, 5.0f, Color::white(), 3);
    for (const Case& c : cases) {
        eye->cullingMask = c.mask;
        eye->layerCullDistances[3] = c.layerDistance;
        eye->farClip = c.farClip;
        frame();
        expectNear(screen(0.5f, 0.5f), c.drawn ? Color::white() : Color::black(), c.what);
        // A mesh left out by its layer mask counts as culled too, just like one that is too far
        // away.
        EXPECT_EQ(stats().meshesCulled, c.drawn ? 0 : 1) << c.what;
    }
}

TEST_F(RenderTest, SeeThroughMaterialsBlendFarToNear) {
    camera(CameraClear::SolidColor, 0);
    // Made near first, so drawing in creation order would blend them the wrong way round.
    quad({0, 0, 4}, 1.0f, 1.0f, Color(1, 0, 0, 0.5f));
    // Larger than the red square, so at 0.3 across it shows alone: the red one starts at about
    // 0.38.
    quad({0, 0, 6}, 3.0f, 3.0f, Color(0, 0, 1, 0.5f));
    frame();
    // Blue over black gives (0, 0, 0.5), then red at half gives (0.5, 0, 0.25). The wrong order
    // would give (0.25, 0, 0.5).
    expectNear(screen(0.5f, 0.5f), Color(0.5f, 0.0f, 0.25f), "red over blue over black");
    expectNear(screen(0.3f, 0.5f), Color(0.0f, 0.0f, 0.5f), "blue alone over black");
}

TEST_F(RenderTest, MeshesUploadOnceAndAgainWhenTheirRevisionMoves) {
    camera(CameraClear::SolidColor, 0);
    auto shared = std::make_shared<Mesh>();
    shared->vertices = {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}};
    shared->colors.assign(4, Color::white());
    shared->triangles = {0, 1, 2, 0, 2, 3};
    // meshObject makes a new material for each call, so the three share one upload but still take
    // three draws.
    for (float x : {-2.0f, 0.0f, 2.0f}) meshObject({x, 0, 6}, shared, Color::white());
    frame();
    EXPECT_EQ(stats().meshUploads, 1);
    EXPECT_EQ(stats().drawCalls, 3);
    frame();
    EXPECT_EQ(stats().meshUploads, 0) << "cached";

    // The renderer compares revisions, not contents, so an edit in place stays unseen until the
    // revision is raised.
    shared->colors.assign(4, Color::green());
    frame();
    expectNear(screen(0.5f, 0.5f), Color::white(), "changed in place without a new revision");
    ++shared->revision;
    frame();
    EXPECT_EQ(stats().meshUploads, 1);
    expectNear(screen(0.5f, 0.5f), Color::green(), "uploaded again");
}

TEST_F(RenderTest, RenderersSharingAMeshAndAMaterialDrawAsOneBatch) {
    camera(CameraClear::SolidColor, 0);
    auto shared = std::make_shared<Mesh>();
    shared->vertices = {{-0.2f, -0.2f, 0}, {-0.2f, 0.2f, 0}, {0.2f, 0.2f, 0}, {0.2f, -0.2f, 0}};
    shared->triangles = {0, 1, 2, 0, 2, 3};
    auto paint = std::make_shared<Material>();
    paint->setColor(Color::green());
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 12; ++column) {
            MeshRenderer* r = meshObject({-5.5f + column, -2.0f + row, 10}, shared, Color::white());
            // Replaces the material meshObject made, since a batch needs the same material object
            // as well as the same mesh.
            r->materials = {paint};
        }
    MeshRenderer* odd = meshObject({0.5f, 0, 9}, shared, Color::red());  // its own material, in front
    frame();
    EXPECT_EQ(stats().drawCalls, 2) << "one batch of sixty and the odd one out";
    EXPECT_EQ(stats().meshesDrawn, 61);
    // Each instance where its own matrix puts it: a row of squares with gaps between them.
    const Color first = screen(0.5f - 5.5f / 10.0f * 0.5f / std::tan(30.0f * kDeg2Rad) * 180.0f / 320.0f, 0.5f);
    expectNear(first, Color::green(), "the leftmost square of the middle row");
    expectNear(screen(0.5f + 0.5f / 9.0f * 0.5f / std::tan(30.0f * kDeg2Rad) * 180.0f / 320.0f, 0.5f), Color::red(), "the odd one");
    expectNear(screen(0.5f, 0.5f), Color::black(), "the gap between two squares");
    odd->setEnabled(false);
    frame();
    EXPECT_EQ(stats().drawCalls, 1);
}

TEST_F(RenderTest, AFarMeshStandsInBeyondItsSwitchDistance) {
    camera(CameraClear::SolidColor, 0);
    // The colour sits in the vertices and the material stays white, so the colour on screen tells
    // which mesh was drawn.
    const auto square = [](Color color) {
        auto mesh = std::make_shared<Mesh>();
        mesh->vertices = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
        mesh->colors.assign(4, color);
        mesh->triangles = {0, 1, 2, 0, 2, 3};
        return mesh;
    };
    MeshRenderer* sign = meshObject({0, 0, 5}, square(Color::red()), Color::white());
    auto* filter = sign->getComponent<MeshFilter>();
    filter->farMesh = square(Color::green());
    filter->farFromM = 15.0f;
    // Scale grows with distance, so the sign looks about the same size in each row (1/5, 3/14.5,
    // 6/30) and only the distance can explain the switch at 15 m.
    struct Case {
        const char* what;
        float distance, scale;
        Color seen;
        int far;
    } cases[] = {
        {"near: the full mesh", 5.0f, 1.0f, Color::red(), 0},
        {"just inside the switch distance", 14.5f, 3.0f, Color::red(), 0},
        {"beyond it: the look-alike", 30.0f, 6.0f, Color::green(), 1},
    };
    for (const Case& c : cases) {
        sign->transform().setPosition({0, 0, c.distance});
        sign->transform().setLocalScale(Vec3::one() * c.scale);
        frame();
        expectNear(screen(0.5f, 0.5f), c.seen, c.what);
        EXPECT_EQ(stats().meshesDrawn, 1) << c.what;
        EXPECT_EQ(stats().farMeshesDrawn, c.far) << c.what;
    }
    // The sign still stands at 30 m from the last row. An empty far mesh hides it there, while a
    // null one below brings back the full mesh.
    filter->farMesh = std::make_shared<Mesh>();
    frame();
    expectNear(screen(0.5f, 0.5f), Color::black(), "an empty look-alike: nothing beyond the distance");
    EXPECT_EQ(stats().meshesDrawn, 0);
    filter->farMesh = nullptr;
    frame();
    expectNear(screen(0.5f, 0.5f), Color::red(), "without a look-alike the mesh shows at any distance");
}

TEST_F(RenderTest, ParticlesDrawOneBatchPerEmitter) {
    camera(CameraClear::SolidColor, 0);
    for (float x : {-1.0f, 1.0f}) {
        GameObject* go = GameObject::create("Sparks");
        go->transform().setPosition({x, 0, 6});
        auto* sparks = go->addComponent<ParticleEmitter>();
        sparks->startColor = Color::white();
        sparks->startSizeM = 1.5f;
        sparks->startSpeedMps = 0.0f;
        sparks->additive = true;
        // At 1/60 s a step this is about ten particles an emitter, so a count above ten takes both
        // of them.
        sparks->ratePerSecond = 600.0f;
    }
    frame();
    EXPECT_EQ(stats().drawCalls, 2);
    EXPECT_GT(stats().particles, 10);
    // The right emitter's centre is at about 0.58 across and a particle reaches some 0.06 to each
    // side, so 0.57 is near its middle.
    const Color lit = screen(0.57f, 0.5f);
    EXPECT_GT(lit.r, 0.5f) << "a particle's bright middle";
    expectNear(screen(0.05f, 0.05f), Color::black(), "nothing far from them");
}

TEST_F(RenderTest, FogFadesDistantSurfacesIntoItsColour) {
    auto* look = GameObject::create("Look")->addComponent<RenderSettings>();
    look->fog = true;
    look->fogColor = Color::green();
    look->fogStartDistance = 5.0f;
    look->fogEndDistance = 10.0f;
    camera(CameraClear::SolidColor, 0);
    quad({-1.5f, 0, 3}, 1.0f, 1.0f, Color::red());
    // Spans about 0.53 to 0.73 across at 30 m, three times the fog's end, so it should be wholly
    // green until the fog is turned off.
    quad({8, 0, 30}, 6.0f, 6.0f, Color::red());
    frame();
    expectNear(screen(0.3f, 0.5f), Color::red(), "before the fog starts");
    expectNear(screen(0.6f, 0.5f), Color::green(), "past its end");
    look->fog = false;
    frame();
    expectNear(screen(0.6f, 0.5f), Color::red(), "fog off");
}

TEST_F(RenderTest, AColourCorrectionGreysAndTintsItsCamerasPictureButNotTheOthers) {
    Camera* first = camera(CameraClear::SolidColor, 0, 1u << 0, Color::blue());
    camera(CameraClear::DepthOnly, 1, 1u << 1);
    quad({-1, 0, 4}, 1.0f, 1.0f, Color::red(), 0);
    quad({1, 0, 4}, 1.0f, 1.0f, Color::red(), 1);  // drawn by the later camera
    auto* grade = first->gameObject().addComponent<ColorCorrectionEffect>();
    // Saturation mixes each colour with its grey (0.299 r + 0.587 g + 0.114 b) before the tint
    // multiplies it. For red in the last row: grey 0.299, half mixed (0.65, 0.15, 0.15), tinted
    // (0.65, 0.075, 0.075).
    const struct {
        float saturation;
        Color tint;
        Color red, blue;  // the first camera's square and background
        const char* what;
    } cases[] = {
        {1.0f, Color::white(), Color::red(), Color::blue(), "unchanged"},
        {0.0f, Color::white(), Color(0.299f, 0.299f, 0.299f), Color(0.114f, 0.114f, 0.114f), "black and white"},
        {0.5f, Color(1.0f, 0.5f, 0.5f), Color(0.65f, 0.075f, 0.075f), Color(0.057f, 0.029f, 0.279f), "half grey, tinted"},
    };
    for (const auto& c : cases) {
        grade->saturation = c.saturation;
        grade->tint = c.tint;
        frame();
        expectNear(screen(0.38f, 0.5f), c.red, c.what);
        expectNear(screen(0.05f, 0.05f), c.blue, c.what);
        // The later camera clears only depth and draws over the graded picture, so the effect on
        // the first camera must not reach its square.
        expectNear(screen(0.62f, 0.5f), Color::red(), "the later camera's square keeps its colour");
    }
    grade->setEnabled(false);
    frame();
    expectNear(screen(0.38f, 0.5f), Color::red(), "off");
}

TEST_F(RenderTest, ColourCurvesRemapEachChannelOfTheirCamerasPictureOnceRebuilt) {
    Camera* view = camera(CameraClear::SolidColor, 0, ~0u, Color::blue());
    quad({0, 0, 4}, 1.0f, 1.0f, Color(1.0f, 0.5f, 0.0f));
    auto* curves = view->gameObject().addComponent<ColorCurvesEffect>();
    curves->red.keys = {{0.0f, 0.5f}, {1.0f, 1.0f}};
    // Keys are given out of order on purpose of the check: 0.5 must still map to 0.2, which needs
    // them sorted by input.
    curves->green.keys = {{1.0f, 1.0f}, {0.0f, 0.0f}, {0.5f, 0.2f}};
    curves->blue.keys = {{0.0f, 1.0f}, {1.0f, 0.0f}};
    frame();
    expectNear(screen(0.5f, 0.5f), Color(1.0f, 0.5f, 0.0f), "not rebuilt yet: unchanged");
    curves->rebuildLookup();
    frame();
    expectNear(screen(0.5f, 0.5f), Color(1.0f, 0.2f, 1.0f), "the square");
    // Blue is (0, 0, 1): red starts its curve at 0.5, green stays 0 and the falling blue curve
    // turns 1 into 0.
    expectNear(screen(0.05f, 0.05f), Color(0.5f, 0.0f, 0.0f), "the background");
    auto* grey = view->gameObject().addComponent<ColorCorrectionEffect>();
    grey->saturation = 0.0f;
    frame();
    // The curves' (0.5, 0, 0) greys to 0.299 x 0.5 = 0.15. With the saturation first, red would
    // come out at 0.5 or more.
    expectNear(screen(0.05f, 0.05f), Color(0.15f, 0.15f, 0.15f), "curves first, then the saturation");
    curves->setEnabled(false);
    grey->setEnabled(false);
    frame();
    expectNear(screen(0.05f, 0.05f), Color::blue(), "off");
}

}  // namespace
}  // namespace skid
