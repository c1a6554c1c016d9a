// The paint screen's mode bar: cycles the painter through DECAL, PAINT and REPAINT, shows the
// controls of the mode in use, names the mode on its label and feeds the painter the sliders.
#pragma once

#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/ui.h"

namespace skid {

class TexturePainter;
enum class Painter_BrushMode;

class GUIManager : public Behaviour {
public:
    Handle<TexturePainter> painter;
    /// The mode label (rich text).
    Handle<Text> guiTextMode;
    /// Brush size slider of PAINT mode; decal size slider of DECAL mode.
    Handle<Slider> sizePoint, sizeDecal;
    /// Whichever of the two is in use.
    Handle<Slider> sizeSlider;
    /// Decal rotation, degrees.
    Handle<Slider> rotation;
    /// Controls shown only in PAINT, DECAL or REPAINT mode.
    std::vector<Handle<GameObject>> packPaint, packDecal, packRepainter;
    /// Place in the mode cycle: 0 DECAL, 1 PAINT, 2 REPAINT.
    int curMode = 0;
    /// State of the two-way toggle SetBrushModeArs.
    int nMode = 0;
    /// What a notch of the mouse wheel moves the size slider in use by, in its units.
    float wheelStep = 0.2f;

    /// "Mode:" in bold, then `modeName` in the colour `colourWord`.
    static std::string modeLabel(const std::string& colourWord, const std::string& modeName);

    /// Each time the paint screen comes up: paint mode always opens in DECAL mode.
    void onEnable() override;
    /// The mouse wheel turns the size slider in use, while it is shown.
    void update() override;

    void paintMode();
    void decalMode();
    void repainterMode();
    /// Step the cycle forward or back; refused while a stroke is open.
    void nextMode();
    void prevMode();
    /// Hand the painter the value of the size slider in use, or of the rotation slider.
    void UpdateSizeSlider();
    void UpdateRotationSlider();
    /// Two-way choice without the packs: non-zero PAINT, zero DECAL.
    void SetBrushMode(int newMode);
    /// Two-way toggle between PAINT and DECAL with their size sliders.
    void SetBrushModeArs();

private:
    void applyCycle();
    void select(Painter_BrushMode mode, const char* colourWord, const char* modeName);
};

}  // namespace skid
