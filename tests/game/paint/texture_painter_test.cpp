// The painter on a body in front of the paint camera: the hit test, strokes, decals, modes,
// the decal choice and the paint-view camera's rule.
#include <gtest/gtest.h>

#include "game/paint/paint_view_camera.h"
#include "game/paint/painter_fixture.h"

namespace skid {
namespace {

using testing::PainterTest;

// The canvas is a unit square centred on its origin, so a texture coordinate maps to itself minus
// one half: (0.2, 0.8) gives (-0.3, 0.3). The pointer is not held, so the hit test is checked
// without opening a stroke.
TEST_F(PainterTest, HitTestGivesTheCanvasPositionOfTheBodysTextureCoordinate) {
    for (const Vec2 uv : {Vec2{0.5f, 0.5f}, Vec2{0.2f, 0.8f}, Vec2{0.9f, 0.1f}}) {
        pointer(pointerAtUv(uv.x, uv.y), false);
        Vec3 at;
        ASSERT_TRUE(painter->HitTestUVPosition(at)) << uv.x << "," << uv.y;
        EXPECT_NEAR(at.x, uv.x - 0.5f, 1e-3f);
        EXPECT_NEAR(at.y, uv.y - 0.5f, 1e-3f);
        EXPECT_EQ(at.z, 0.0f);
    }
}

TEST_F(PainterTest, HitTestFailsOnTheGarageOnACarsTriggerOnOtherShapesAndOnEmptySpace) {
    struct Case {
        const char* what;
        const char* tag;
        bool mesh;
        bool trigger;
    };
    // Each case has a different reason to be refused: the tag on a mesh collider, the trigger flag
    // on a box, and a plain box that is not a mesh.
    for (const Case c : {Case{"the garage's floor", "garage", true, false}, Case{"a garage car's trigger", "Car", false, true},
                         Case{"a box in front of the body", "Untagged", false, false}}) {
        GameObject* blocker = GameObject::create(c.what);
        blocker->setTag(c.tag);
        // At z = 3 the blocker stands between the camera and the body at z = 5, so the ray meets
        // it first.
        blocker->transform().setPosition({0, 0, 3});
        if (c.mesh) {
            // A mesh collider like the body's own, which leaves the "garage" tag as the reason for
            // the refusal.
            auto plane = std::make_shared<Mesh>(*scene->quad->getComponent<MeshFilter>()->mesh);
            blocker->addComponent<MeshCollider>()->setMesh(plane);
        } else {
            auto* box = blocker->addComponent<BoxCollider>();
            box->setSize({1, 1, 0.2f});
            box->setIsTrigger(c.trigger);
        }
        // The collider was made between frames, so its place must be synced before the pointer's
        // ray is cast.
        Physics::syncTransforms();
        painter->mode = Painter_BrushMode::PAINT;
        // Three held frames would be enough to open a group and lay two stamps if the hit were
        // accepted.
        pointer(pointerAtUv(0.5f, 0.5f), true, 3);
        pointer(pointerAtUv(0.5f, 0.5f), false);
        Vec3 at;
        EXPECT_FALSE(painter->HitTestUVPosition(at)) << c.what;
        EXPECT_FALSE(cursor->enabled()) << c.what << ": no cursor";
        EXPECT_EQ(containerChildren(), 0) << c.what << ": nothing laid";
        GameObject::destroy(blocker);
        // Lets the destroyed blocker go before the next case puts its own in the same place.
        frames(1);
    }
    pointer(offBody(), false);
    Vec3 at;
    EXPECT_FALSE(painter->HitTestUVPosition(at)) << "empty space";
    EXPECT_FALSE(cursor->enabled());
}

TEST_F(PainterTest, APressHeldForAFrameLaysOneStampInOneGroupAndOnePaintAction) {
    painter->brushColor = Color::red();
    pointer(pointerAtUv(0.3f, 0.6f), true);  // the press opens the stroke
    EXPECT_TRUE(TexturePainter::paintNow);
    EXPECT_EQ(containerChildren(), 1);
    EXPECT_EQ(onlyGroup().childCount(), 0) << "the first stamp comes a frame later";
    // The second held frame lays the stamp. The release after it adds no stamp but closes the
    // stroke, which records the action, stores the group and shows the undo button.
    pointer(pointerAtUv(0.3f, 0.6f), true);
    pointer(pointerAtUv(0.3f, 0.6f), false);
    EXPECT_FALSE(TexturePainter::paintNow);
    ASSERT_EQ(containerChildren(), 1);
    EXPECT_EQ(onlyGroup().gameObject().name(), "GroupPaint");
    ASSERT_EQ(onlyGroup().childCount(), 1);
    const Transform& stamp = *onlyGroup().child(0);
    EXPECT_EQ(stamp.gameObject().getComponent<SpriteRenderer>()->color, Color::red());
    EXPECT_NEAR(stamp.localPosition().x, 0.3f - 0.5f, 1e-3f);
    EXPECT_NEAR(stamp.localPosition().y, 0.6f - 0.5f, 1e-3f);
    EXPECT_EQ(painter->actions, std::vector<std::string>{"paint"});
    ASSERT_EQ(painter->paintGroups.size(), 1u);
    EXPECT_EQ(painter->paintGroups[0].get(), &onlyGroup().gameObject());
    EXPECT_EQ(undo->shown, 1);
    // The stamp itself lies at z = 0; the stored depth has already moved one step nearer for
    // whatever is laid next.
    EXPECT_FLOAT_EQ(painter->lastZpos.z, -TexturePainter::kLayerStep);
}

TEST_F(PainterTest, StampsLieEachAMillionthNearerOnePerFrameWithoutFillingTheGap) {
    pointer(pointerAtUv(0.2f, 0.5f), true);
    // The press at u = 0.2 only opens the group. The four held frames then stamp at 0.3, 0.4, 0.5
    // and 0.6, which are canvas x of -0.2, -0.1, 0 and 0.1. The release at 0.6 adds none.
    for (int i = 1; i <= 4; ++i) pointer(pointerAtUv(0.2f + 0.1f * i, 0.5f), true);
    pointer(pointerAtUv(0.6f, 0.5f), false);
    ASSERT_EQ(onlyGroup().childCount(), 4) << "one stamp per held frame";
    for (int i = 0; i < 4; ++i) {
        // Depths run 0, -1, -2 and -3 layer steps, so each later stamp lies in front of the
        // earlier ones and covers them.
        EXPECT_FLOAT_EQ(onlyGroup().child(i)->localPosition().z, -TexturePainter::kLayerStep * static_cast<float>(i));
        EXPECT_NEAR(onlyGroup().child(i)->localPosition().x, 0.2f + 0.1f * (i + 1) - 0.5f, 1e-3f);
    }
}

TEST_F(PainterTest, DraggingOffTheCarEndsTheStrokeAndComingBackLaysNothingUntilANewPress) {
    pointer(pointerAtUv(0.5f, 0.5f), true, 3);
    // The button stays down here. Leaving the body is enough to close the stroke and record it.
    pointer(offBody(), true);
    EXPECT_FALSE(TexturePainter::paintNow);
    EXPECT_EQ(painter->actions, std::vector<std::string>{"paint"});
    const int stamps = onlyGroup().childCount();
    // Back on the body with the button still held: there is no new press, so neither a stamp nor a
    // group may appear.
    pointer(pointerAtUv(0.4f, 0.5f), true, 3);
    EXPECT_EQ(onlyGroup().childCount(), stamps);
    EXPECT_EQ(containerChildren(), 1);
    pointer(pointerAtUv(0.4f, 0.5f), false);
    EXPECT_EQ(painter->actions.size(), 1u) << "a release after the stroke ended adds nothing";
    pointer(pointerAtUv(0.4f, 0.5f), true, 2);
    pointer(pointerAtUv(0.4f, 0.5f), false);
    EXPECT_EQ(containerChildren(), 2) << "a new press, a new group";
    EXPECT_EQ(painter->actions, (std::vector<std::string>{"paint", "paint"}));
}

TEST_F(PainterTest, AStrokeThatReachesTheUiIsClosedAndAReleaseOverItLaysNoDecal) {
    const Vec2 onButton{kButton.x + 50, kButton.y + 50};
    pointer(pointerAtUv(0.5f, 0.5f), true, 2);
    // The pointer jumps from the body to the button while held, which must close the stroke just
    // as leaving the car does.
    pointer(onButton, true);
    EXPECT_TRUE(TexturePainter::UIOverlay);
    EXPECT_FALSE(TexturePainter::paintNow);
    EXPECT_FALSE(cursor->enabled());
    EXPECT_EQ(painter->actions, std::vector<std::string>{"paint"});
    pointer(onButton, false);

    // The same path in DECAL mode. A decal is laid on release, so letting go over the button must
    // leave no decal, and the one action is still the earlier stroke.
    painter->SetBrushMode(Painter_BrushMode::DECAL);
    pointer(pointerAtUv(0.5f, 0.5f), true);
    pointer(onButton, true);
    pointer(onButton, false);
    EXPECT_TRUE(painter->decalGroups.empty());
    EXPECT_EQ(painter->actions.size(), 1u);
    // Moving back over the body clears the overlay flag.
    pointer(pointerAtUv(0.5f, 0.5f), false);
    EXPECT_FALSE(TexturePainter::UIOverlay);
}

TEST_F(PainterTest, ADecalLandsWhereTheFingerLiftsAndFollowsTheSlidersUntilTheNextIsChosen) {
    painter->SetBrushMode(Painter_BrushMode::DECAL);
    painter->brushColor = Color::red();
    pointer(pointerAtUv(0.2f, 0.2f), true);
    pointer(pointerAtUv(0.4f, 0.3f), true, 3);
    EXPECT_EQ(containerChildren(), 0) << "holding and moving lays nothing";
    // Only the point of release counts: (0.7, 0.6) becomes canvas position (0.2, 0.1), whatever
    // the press and the drag passed over.
    pointer(pointerAtUv(0.7f, 0.6f), false);
    ASSERT_EQ(painter->decalGroups.size(), 1u);
    GameObject& decal = *painter->decalGroups[0];
    EXPECT_EQ(decal.name(), "logo") << "decal 8 is chosen at first";
    const auto* look = decal.getComponent<SpriteRenderer>();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->sprite, decalSprites[8]);
    EXPECT_EQ(look->color, Color::white()) << "the picked colour is not applied";
    EXPECT_NEAR(decal.transform().localPosition().x, 0.2f, 1e-3f);
    EXPECT_NEAR(decal.transform().localPosition().y, 0.1f, 1e-3f);
    EXPECT_EQ(painter->actions, std::vector<std::string>{"decal"});
    EXPECT_EQ(undo->shown, 1);

    // The decal laid last keeps taking size and rotation from the sliders, here one frame after
    // they change.
    painter->SetBrushSize(1.8f);
    painter->setBrushRotation(45);
    frames(1);
    EXPECT_NEAR(decal.transform().localScale().y, 1.8f, 1e-5f);
    EXPECT_NEAR(decal.transform().localEulerAngles().z, 45.0f, 1e-2f);
    // Choosing another decal lets go of the placed one. The size of 0.5 set next leaves it at 1.8
    // and applies to the decal laid afterwards.
    painter->nextDecal();
    painter->SetBrushSize(0.5f);
    frames(1);
    EXPECT_NEAR(decal.transform().localScale().y, 1.8f, 1e-5f) << "stopped following";

    pointer(pointerAtUv(0.3f, 0.3f), true);
    pointer(pointerAtUv(0.3f, 0.3f), false);
    ASSERT_EQ(painter->decalGroups.size(), 2u);
    EXPECT_EQ(painter->decalGroups[1]->name(), "n10");
    EXPECT_NEAR(painter->decalGroups[1]->transform().localScale().x, 0.5f, 1e-5f);
    // Decals share the stamps' layering: the second lies one step nearer than the first, so it
    // covers it where they overlap.
    EXPECT_FLOAT_EQ(painter->decalGroups[1]->transform().localPosition().z, -TexturePainter::kLayerStep);
}

TEST_F(PainterTest, CreationChoosesDecalEightAndTheChoiceWrapsWithItsPreviewShape) {
    EXPECT_EQ(painter->curDecal, 8);
    EXPECT_EQ(painter->rotationDecal, 270.0f);
    EXPECT_EQ(preview->sprite, decalSprites[8]);
    EXPECT_EQ(cursor->sprite, decalSprites[8]);
    EXPECT_NEAR(cursor->transform().localEulerAngles().z, 270.0f, 1e-2f);
    struct Step {
        bool next;
        int expected;
        Vec3 previewScale;
    };
    const Vec3 plain = Vec3::one() * kDecalSizeImg;
    painter->SetBrushMode(Painter_BrushMode::DECAL);
    // From 8 the choice goes to 9 and wraps to 0, since there are ten decals; one step back wraps
    // to 9 again, and then it counts down to 3. Previews are scaled evenly by 0.7 except for 5 and
    // 3, which have stretched shapes of their own.
    for (const Step s : {Step{true, 9, plain}, Step{true, 0, plain}, Step{false, 9, plain}, Step{false, 8, plain},
                         Step{false, 7, plain}, Step{false, 6, plain}, Step{false, 5, {2, 0.4f, 1}},
                         Step{false, 4, plain}, Step{false, 3, {1, 0.6f, 1}}}) {
        s.next ? painter->nextDecal() : painter->prevDecal();
        EXPECT_EQ(painter->curDecal, s.expected);
        EXPECT_EQ(preview->sprite, decalSprites[static_cast<std::size_t>(s.expected)]);
        EXPECT_EQ(cursor->sprite, decalSprites[static_cast<std::size_t>(s.expected)]) << "in DECAL mode at once";
        EXPECT_EQ(preview->transform().localScale(), s.previewScale) << s.expected;
    }
    painter->SetBrushMode(Painter_BrushMode::PAINT);
    EXPECT_EQ(cursor->sprite, painter->cursorPaint);
    // The choice still advances in PAINT mode, but the cursor must not take the decal's sprite.
    painter->nextDecal();
    EXPECT_EQ(cursor->sprite, painter->cursorPaint) << "the paint cursor stays in PAINT mode";
}

TEST_F(PainterTest, RepaintModeLaysNothingAndAModeChangeDropsTheOpenStroke) {
    // Three held frames open a group and lay two stamps, so the mode changes in the middle of a
    // stroke.
    pointer(pointerAtUv(0.5f, 0.5f), true, 3);
    painter->SetBrushMode(Painter_BrushMode::REPAINT);
    EXPECT_FALSE(TexturePainter::paintNow);
    const int stamps = onlyGroup().childCount();
    pointer(pointerAtUv(0.5f, 0.5f), true, 2);
    pointer(pointerAtUv(0.5f, 0.5f), false);
    // Neither the mode change nor the later release records the stroke, although its group and
    // stamps remain in the container.
    EXPECT_TRUE(painter->actions.empty()) << "the dropped stroke is not an action";
    EXPECT_EQ(onlyGroup().childCount(), stamps) << "its stamps stay";
    EXPECT_TRUE(painter->decalGroups.empty());
    EXPECT_FALSE(cursor->enabled());

    painter->SetBrushMode(Painter_BrushMode::PAINT);
    pointer(pointerAtUv(0.5f, 0.5f), false);
    EXPECT_TRUE(cursor->enabled());
    // The canvas rig stands at x = 100 and the middle of the body maps to canvas x = 0, so the
    // cursor sits at 100.
    EXPECT_NEAR(cursor->transform().position().x, 100.0f, 1e-3f) << "over the container's origin";
}

TEST_F(PainterTest, ThePaintViewCameraHoldsStillWhilePaintingOrOverTheUi) {
    GameObject* target = GameObject::create("Car");
    auto* orbit = GameObject::create("PaintView")->addComponent<PaintViewCamera>();
    orbit->target = target;
    // Drags 160 pixels to the right from the given point and returns how far the yaw turned. The
    // same movement is used each time, so only the starting place can make the difference.
    const auto dragAcross = [&](Vec2 from) {
        const float yaw = orbit->yawDegrees;
        pointer(from, true);
        pointer(from + Vec2{80, 0}, true, 1);
        pointer(from + Vec2{160, 0}, true, 1);
        pointer(from + Vec2{160, 0}, false);
        return orbit->yawDegrees - yaw;
    };
    // Starts near x = 590 and ends near 750, short of the body's right edge at about 765, so the
    // whole drag stays on the car.
    EXPECT_EQ(dragAcross(pointerAtUv(0.3f, 0.5f)), 0.0f) << "a stroke on the car";
    // Runs from x = 10 to 170, inside the button's width of 200.
    EXPECT_EQ(dragAcross({kButton.x + 10, kButton.y + 100}), 0.0f) << "a drag on the UI";
    // At y = 650 the drag passes above the body, whose top is at about 485, and meets neither the
    // car nor the UI.
    EXPECT_GT(dragAcross({700, 650}), 0.0f) << "a drag over empty space orbits";
}

}  // namespace
}  // namespace skid
