// The paint screen's mode bar: the cycle that opens on DECAL, the rich-text label, the controls
// of each mode, the sliders that feed the painter and the two-way toggle.
#include <algorithm>

#include "game/paint/paint_garage_fixture.h"

namespace skid {
namespace {

// Enters the garage and then paint mode, and works the mode bar through its keys, direct calls,
// sliders and the mouse wheel. A mode change is followed through to the painter's mode, the label
// and the packs of controls shown. The sliders are checked by the values that arrive in the
// painter. The bar is fetched last in the constructor, after paint mode has been entered.
class GUIManagerTest : public testing::PaintGarageTest {
protected:
    GUIManagerTest() {
        enterGarage();
        enterPaintMode();
        gui = &modeBar();
    }
    // An empty pack or a dead handle gives false, so a pack that was never filled cannot pass as
    // shown.
    static bool allShown(const std::vector<Handle<GameObject>>& pack, bool shown) {
        for (const Handle<GameObject>& part : pack)
            if (!part || part->activeSelf() != shown) return false;
        return !pack.empty();
    }
    GUIManager* gui = nullptr;
};

TEST_F(GUIManagerTest, TheCycleOpensOnDecalAndStepsThroughPaintAndRepaintWithTheirControls) {
    struct Step {
        Painter_BrushMode mode;
        const char* label;
        const std::vector<Handle<GameObject>>* shownPack;
    };
    // DECAL is listed again at the end, to prove that the cycle closes after REPAINT.
    const Step steps[] = {
        {Painter_BrushMode::DECAL, "<b>Mode:</b><color=purple>DECAL</color>", &gui->packDecal},
        {Painter_BrushMode::PAINT, "<b>Mode:</b><color=orange>PAINT</color>", &gui->packPaint},
        {Painter_BrushMode::REPAINT, "<b>Mode:</b><color=white>REPAINT</color>", &gui->packRepainter},
        {Painter_BrushMode::DECAL, "<b>Mode:</b><color=purple>DECAL</color>", &gui->packDecal},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(painter->mode, step.mode) << step.label;
        EXPECT_EQ(gui->guiTextMode->text, step.label);
        EXPECT_TRUE(allShown(*step.shownPack, true)) << step.label;
        for (const auto* pack : {&gui->packPaint, &gui->packDecal, &gui->packRepainter})
            for (const Handle<GameObject>& part : *pack) {
                // A part may belong to more than one pack, so it has to be hidden only if the pack
                // on show does not hold it.
                const bool inShown = std::find(step.shownPack->begin(), step.shownPack->end(), part) != step.shownPack->end();
                if (!inShown) {
                    EXPECT_FALSE(part->activeSelf()) << part->name() << " in " << step.label;
                }
            }
        // Tab comes after the checks, so the first round sees the mode the screen opened on. The
        // fourth Tab leaves the bar on PAINT, where the backward steps begin.
        tap(Key::Tab);
    }
    gui->prevMode();
    EXPECT_EQ(painter->mode, Painter_BrushMode::DECAL) << "back from PAINT";
    gui->prevMode();
    EXPECT_EQ(painter->mode, Painter_BrushMode::REPAINT) << "back from DECAL wraps round";
}

TEST_F(GUIManagerTest, AnOpenStrokeHoldsTheModeBar) {
    // The flag is set directly, with no real stroke. While it is up, neither direction may move
    // the mode or curMode.
    TexturePainter::paintNow = true;
    gui->nextMode();
    gui->prevMode();
    EXPECT_EQ(painter->mode, Painter_BrushMode::DECAL);
    EXPECT_EQ(gui->curMode, 0);
}

TEST_F(GUIManagerTest, TheSlidersInUseSetTheBrushSizeAndRotation) {
    // The screen opened on DECAL, so this is the slider in use, and its value must reach both the
    // current brush size and the one kept for decals.
    gui->sizeDecal->setValue(2.5f);
    EXPECT_FLOAT_EQ(painter->brushSize, 2.5f);
    EXPECT_FLOAT_EQ(painter->sizeDecal, 2.5f);
    gui->rotation->setValue(90.0f);
    EXPECT_FLOAT_EQ(painter->rotationDecal, 90.0f);
    gui->paintMode();
    EXPECT_EQ(gui->sizeSlider, gui->sizePoint);
    // The brush size was 2.5 from the decal slider; the switch must replace it with the value of
    // the point slider.
    EXPECT_FLOAT_EQ(painter->brushSize, gui->sizePoint->value()) << "the brush slider's own value comes back";
    gui->sizePoint->setValue(0.5f);
    EXPECT_FLOAT_EQ(painter->brushSize, 0.5f);
    gui->repainterMode();
    EXPECT_EQ(gui->sizeSlider, gui->sizePoint) << "REPAINT leaves the size slider alone";
}

TEST_F(GUIManagerTest, TheMouseWheelTurnsTheSizeSliderInUseWhileItShows) {
    gui->paintMode();
    const float start = gui->sizePoint->value();
    world().input().addScroll(2.0f);
    frames(1);
    EXPECT_FLOAT_EQ(painter->brushSize, start + 2.0f * gui->wheelStep);
    world().input().addScroll(-1.0f);
    // Two frames for a single notch: a scroll counted again in the second frame would leave start
    // instead of start plus one step.
    frames(2);
    EXPECT_FLOAT_EQ(painter->brushSize, start + gui->wheelStep) << "a notch counts once";
    gui->repainterMode();
    world().input().addScroll(3.0f);
    frames(1);
    EXPECT_FLOAT_EQ(gui->sizePoint->value(), start + gui->wheelStep) << "hidden in REPAINT mode";
}

TEST_F(GUIManagerTest, TheTwoWayChoicesPickPaintOrDecal) {
    // The painter is on DECAL already, so this call changes nMode and not the mode: the toggle
    // follows its own counter, where 0 is DECAL and 1 is PAINT.
    gui->SetBrushModeArs();  // nMode starts at 1: to DECAL
    EXPECT_EQ(painter->mode, Painter_BrushMode::DECAL);
    EXPECT_EQ(gui->nMode, 0);
    EXPECT_TRUE(gui->sizeDecal->gameObject().activeSelf());
    EXPECT_FALSE(gui->sizePoint->gameObject().activeSelf());
    gui->SetBrushModeArs();
    EXPECT_EQ(painter->mode, Painter_BrushMode::PAINT);
    EXPECT_EQ(gui->nMode, 1);
    EXPECT_EQ(gui->guiTextMode->text, "<b>Mode:</b><color=orange>PAINT</color>");
    EXPECT_TRUE(gui->sizePoint->gameObject().activeSelf());
    EXPECT_EQ(gui->sizeSlider, gui->sizePoint);

    gui->SetBrushMode(0);
    EXPECT_EQ(painter->mode, Painter_BrushMode::DECAL);
    EXPECT_EQ(gui->guiTextMode->text, "<b>Mode:</b><color=purple>DECAL</color>");
    // 0 picks DECAL, and a value outside the pair, here 7, picks PAINT.
    gui->SetBrushMode(7);
    EXPECT_EQ(painter->mode, Painter_BrushMode::PAINT);
}

TEST_F(GUIManagerTest, EveryVisitOpensOnDecal) {
    // Leaves the bar on PAINT before going out, so that DECAL on the next visit cannot be just the
    // mode left over.
    tap(Key::Tab);
    ASSERT_EQ(painter->mode, Painter_BrushMode::PAINT);
    tap(Key::Escape);
    tap(Key::P);
    EXPECT_EQ(painter->mode, Painter_BrushMode::DECAL);
}

}  // namespace
}  // namespace skid
