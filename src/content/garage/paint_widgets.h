// The paint screen's controls: the colour wheel, the mode bar and the tool panel with the size
// and rotation sliders, the decal picker and the repaint button.
#pragma once

#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/ui.h"

namespace skid {
class ColorPicker;
class GUIManager;
class TexturePainter;
}  // namespace skid

namespace skid::content {

struct WheelPanel {
    GameObject* panel = nullptr;
    ColorPicker* picker = nullptr;
};

/// A titled panel with a colour ring under `ui`.
WheelPanel colourWheel(Transform& ui, const std::string& name, Vec2 corner, Vec2 position, const std::string& title);

struct PaintTools {
    Text* modeLabel = nullptr;
    Button* prevMode = nullptr;
    Button* nextMode = nullptr;
    /// Brush size (PAINT), decal size and rotation (DECAL).
    Slider* brushSize = nullptr;
    Slider* decalSize = nullptr;
    Slider* rotation = nullptr;
    /// The chosen decal's picture.
    UiImage* preview = nullptr;
    /// The controls of each mode.
    GameObject* paintPack = nullptr;
    GameObject* decalPack = nullptr;
    GameObject* repaintPack = nullptr;
    Button* repaintButton = nullptr;
};

/// The mode bar and the tool panel under `ui`; the decal picker drives `painter`.
PaintTools buildPaintTools(Transform& ui, TexturePainter& painter);

/// Hooks the mode bar's buttons and the sliders to `gui`.
void wireModeBar(const PaintTools& tools, GUIManager& gui);

}  // namespace skid::content
