// Sprite canvases headless: where stamps land, how they blend, turn and layer, that a redraw
// of what changed gives the pixels of a whole redraw, and the opaque copy a bake reads.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/canvas_scene.h"

namespace skid {
namespace {

using testing::CanvasScene;

// Draws small scenes through a SpriteCanvas and reads the pixels back from the camera's target
// texture. A test builds a CanvasScene once a world exists, lays stamps, steps the world a frame
// so that the canvas draws, then compares pixels, by default to within 1.5 byte steps per channel.
// Where the number of draws matters, the canvas's redrawCount and the texture's revision tell
// whether anything was drawn or written.
void expectNear(Color actual, Color expected, const char* what, float tolerance = 1.5f / 255.0f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << what;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << what;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << what;
    EXPECT_NEAR(actual.a, expected.a, tolerance) << what;
}

class SpriteCanvasTest : public ::testing::Test {
protected:
    // Made before a test body builds its CanvasScene and destroyed after it, so the world outlives
    // the raw object pointers the scene holds.
    World world;
};

TEST_F(SpriteCanvasTest, AStampAtCanvasPositionLandsOnTheMatchingPixelOverTheSkin) {
    CanvasScene scene(64);
    scene.material->setMainTexture(testing::halves(32, Color::blue(), Color::green()));
    const Color c = Color::fromBytes(200, 40, 90);
    // Canvas positions are texture coordinates less 0.5. The stamp reaches 0.05 each way from
    // (0.7, 0.3), so its upper edge is at v = 0.35 and the sample at v = 0.4 is clear of it.
    scene.stamp({0.7f - 0.5f, 0.3f - 0.5f, 0}, c, 0.1f);
    world.step(1.0f / 60.0f);
    expectNear(scene.at(0.7f, 0.3f), c, "under the stamp");
    expectNear(scene.at(0.2f, 0.3f), Color::blue(), "the skin's left half");
    expectNear(scene.at(0.9f, 0.9f), Color::green(), "the skin's right half");
    expectNear(scene.at(0.7f, 0.4f), Color::green(), "just beyond the stamp's edge");
}

TEST_F(SpriteCanvasTest, TintsTheSpritePictureBlendsByAlphaAndTurnsAndScalesWithTheObject) {
    CanvasScene scene(64);
    scene.material->setColor(Color::white());
    auto picture = Sprite::create(std::make_shared<Texture2D>(8, 8, Color(1, 1, 1, 0.5f)));
    // Half-covering red over white: pink.
    scene.stamp({-0.25f, 0, 0}, Color::red(), 0.2f, picture);
    // A thin bar, turned a quarter and made twice as long, stands upright.
    SpriteRenderer* bar = scene.stamp({0.25f, 0, 0}, Color::blue(), 0.1f);
    // Scaled to 0.4 by 0.04 and then turned, the bar reaches 0.2 above its centre but only 0.02 to
    // the side. The samples at 0.15 above and 0.1 beside would swap colours if the turn were lost.
    bar->size = {0.2f, 0.04f};
    bar->transform().setLocalRotation(Quat::euler(0, 0, 90));
    bar->transform().setLocalScale({2, 1, 1});
    world.step(1.0f / 60.0f);
    expectNear(scene.at(0.25f, 0.5f), Color(1, 0.5f, 0.5f, 1), "half red over white", 2.5f / 255.0f);
    expectNear(scene.at(0.75f, 0.5f + 0.15f), Color::blue(), "the upright bar above its centre");
    expectNear(scene.at(0.75f + 0.1f, 0.5f), Color::white(), "beside the upright bar");
}

TEST_F(SpriteCanvasTest, AHalfClearSpriteTurnedAtAnyAngleBlendsEachPixelOnceAlongItsDiagonal) {
    CanvasScene scene(64);
    scene.quad->gameObject().setActive(false);  // over the black background
    for (const float degrees : {0.0f, 30.0f, 45.0f, 71.0f}) {
        // Centred on a pixel corner with whole-pixel sides: unturned, its diagonal runs through pixel centres.
        SpriteRenderer* stamp = scene.stamp({0, 0, 0}, Color(1, 0, 0, 0.5f), 0.5f);
        stamp->transform().setLocalRotation(Quat::euler(0, 0, degrees));
        world.step(1.0f / 60.0f);
        // Half red over black is 128. A pixel blended twice, as where two triangles share the
        // diagonal, would come to about 191 and fail the exact comparison.
        const Color once = Color::fromBytes(128, 0, 0);
        int covered = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const Color c = scene.target().getPixel(x, y);
                if (c == Color::black()) continue;
                ++covered;
                ASSERT_EQ(c, once) << degrees << " degrees, pixel " << x << "," << y;
            }
        // A side of 0.5 covers a quarter of the 4096 pixels, 1024, at any angle. The slack is for
        // pixels along the turned edges.
        EXPECT_NEAR(covered, 0.25f * 64 * 64, 40) << degrees;
        // The stamp has to be gone from the canvas before the next angle, or the two would overlap
        // and blend twice.
        GameObject::destroy(&stamp->gameObject());
        world.step(1.0f / 60.0f);
    }
}

TEST_F(SpriteCanvasTest, EachStampAMillionthNearerCoversTheEarlierOnesEvenFarFromTheOrigin) {
    // Near 900 neighbouring floats are about 0.00006 apart, so offsets of a millionth vanish in a
    // world position. The order has to survive that.
    for (const Vec3 origin : {Vec3{}, Vec3{300, 20, 900}}) {
        // Scene objects made from here on belong to this world, not the fixture's, so this is the
        // one to step.
        World local;
        CanvasScene scene(32, origin);
        // Laid later but a millionth farther: stays under the earlier one.
        scene.stamp({0, 0, -2e-6f}, Color::red());
        scene.stamp({0, 0, -3e-6f}, Color::green());
        scene.stamp({0, 0, -1e-6f}, Color::blue());
        local.step(1.0f / 60.0f);
        expectNear(scene.at(0.5f, 0.5f), Color::green(), "the nearest stamp shows");
    }
}

TEST_F(SpriteCanvasTest, StampsAtEqualDepthDrawInCreationOrderAndTheSkinColourTintsTheQuad) {
    CanvasScene scene(32);
    scene.material->setColor(Color(1, 0, 0, 1));  // a repaint: no texture, plain colour
    scene.stamp({0, 0, 0}, Color::green());
    scene.stamp({0, 0, 0}, Color::blue());
    world.step(1.0f / 60.0f);
    expectNear(scene.at(0.5f, 0.5f), Color::blue(), "the later of two at the same depth");
    expectNear(scene.at(0.1f, 0.1f), Color::red(), "the plain repaint colour");
}

TEST_F(SpriteCanvasTest, RedrawingWhatChangedGivesThePixelsOfAWholeRedraw) {
    CanvasScene scene(96);
    scene.material->setMainTexture(testing::halves(16, Color::gray(), Color::yellow()));
    auto soft = Sprite::create(std::make_shared<Texture2D>(4, 4, Color(1, 1, 1, 0.6f)));
    std::vector<SpriteRenderer*> stamps;
    float z = 0.0f;
    for (int frame = 0; frame < 40; ++frame) {
        const float x = -0.45f + 0.022f * frame, y = 0.3f * ((frame % 7) / 7.0f - 0.5f);
        // Each new stamp is slightly nearer than the one before, so it covers those it overlaps.
        z -= 1e-6f;
        stamps.push_back(scene.stamp({x, y, z}, Color(0.1f * (frame % 10), 0.3f, 1.0f - 0.02f * frame, 1), 0.09f, soft));
        stamps.back()->transform().setLocalRotation(Quat::euler(0, 0, 17.0f * frame));  // decals turn
        // The moved stamp takes the newest stamp's depth, so creation order decides between the
        // two. At frame 5 there are six stamps and number 3 moves. The new stamp is added first,
        // which keeps both this index and frame / 3 below in range.
        if (frame % 5 == 0) stamps[stamps.size() / 2]->transform().setLocalPosition({-x, y, z});  // one moves
        if (frame % 9 == 0) stamps[static_cast<std::size_t>(frame) / 3]->gameObject().setActive(false);  // one hides
        if (frame == 20) scene.material->setColor(Color(0.9f, 0.8f, 1, 1));
        world.step(1.0f / 60.0f);
    }
    // A second camera on the same spot draws everything from scratch into its own target.
    CanvasScene fresh(96);
    // Under the first rig's parent this camera sees the same quad and stamps. Its own quad lies at
    // the same place and is switched off so that it cannot show.
    fresh.camera->transform().setParent(scene.camera->transform().parent(), false);
    fresh.camera->transform().setLocalPosition({0, 0, -1});
    fresh.quad->gameObject().setActive(false);
    fresh.camera->cullingMask = ~0u;
    world.step(1.0f / 60.0f);
    // The comparison only means something if the first picture was built up over several redraws
    // and the second in a single one. The bytes must then match exactly.
    ASSERT_GT(scene.canvas->redrawCount(), 1);
    EXPECT_EQ(fresh.canvas->redrawCount(), 1);
    EXPECT_EQ(scene.target().image().rgba, fresh.target().image().rgba);
}

TEST_F(SpriteCanvasTest, AStillSceneIsNotDrawnAgainAndADisabledCanvasKeepsItsPicture) {
    CanvasScene scene(32);
    SpriteRenderer* stamp = scene.stamp({0, 0, 0}, Color::red());
    world.stepFrames(3);
    EXPECT_EQ(scene.canvas->redrawCount(), 1);
    const std::uint64_t revision = scene.target().revision();
    world.stepFrames(2);
    EXPECT_EQ(scene.target().revision(), revision) << "nothing to upload again";

    scene.canvas->setEnabled(false);
    stamp->color = Color::green();
    world.step(1.0f / 60.0f);
    expectNear(scene.at(0.5f, 0.5f), Color::red(), "off: the picture stays");
    scene.canvas->setEnabled(true);
    world.step(1.0f / 60.0f);
    expectNear(scene.at(0.5f, 0.5f), Color::green(), "on again: caught up");
}

TEST_F(SpriteCanvasTest, DrawNowSeesWhatWasLaidThisFrameAndRefusesAPerspectiveCamera) {
    CanvasScene scene(32);
    // This frame draws the canvas without the stamp, so the red below can only come from the
    // explicit draw().
    world.step(1.0f / 60.0f);
    scene.stamp({0, 0, 0}, Color::red());
    ASSERT_TRUE(scene.canvas->draw());
    expectNear(scene.at(0.5f, 0.5f), Color::red(), "drawn before the frame ends");
    scene.camera->orthographic = false;
    EXPECT_FALSE(scene.canvas->draw());
    // Made orthographic again so that the last refusal is due to the missing target alone. After
    // the reset scene.target() would dereference a null pointer, so no pixel may be read from here
    // on.
    scene.camera->orthographic = true;
    scene.camera->targetTexture.reset();
    EXPECT_FALSE(scene.canvas->draw());
}

TEST(OpaqueCopyTest, KeepsTheColoursAndMakesEveryPixelOpaque) {
    Texture2D texture(3, 2, Color(0.2f, 0.4f, 0.6f, 0.25f));
    // A fully clear pixel must still keep its red, so the copy may only replace alpha.
    texture.setPixel(2, 1, Color(1, 0, 0, 0));
    texture.name = "canvas";
    const Texture2D copy = texture.opaqueCopy();
    ASSERT_EQ(copy.width(), 3);
    ASSERT_EQ(copy.height(), 2);
    EXPECT_EQ(copy.name, "canvas");
    EXPECT_EQ(copy.getPixel(2, 1), Color(1, 0, 0, 1));
    EXPECT_EQ(copy.getPixel(0, 0), Color::fromBytes(51, 102, 153, 255));
    EXPECT_TRUE(Texture2D().opaqueCopy().image().empty());
}

}  // namespace
}  // namespace skid
