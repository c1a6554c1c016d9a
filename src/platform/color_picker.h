// The colour picker: a hue ring round a saturation and value square. The player's picks are
// written into the material colour of its target renderer, and its listeners are told.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/math.h"
#include "platform/object.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace skid {

/// Hue, saturation and value, each 0..1.
struct Hsv {
    float h = 0.0f, s = 0.0f, v = 1.0f;
};
Hsv toHsv(Color color);
/// Opaque.
Color fromHsv(Hsv hsv);

/// On a UI object whose rectangle holds the ring; `square` is a child rectangle inside it.
/// Builds its own ring and square pictures at awake.
class ColorPicker : public Behaviour, public PointerHandler {
public:
    /// Its material 0's "_Color" takes every pick; the picker starts from that colour.
    Handle<MeshRenderer> target;
    Handle<UiImage> ring, square;
    /// Markers put on the picked hue and on the picked saturation and value.
    Handle<RectTransform> ringMarker, squareMarker;
    /// Share of the ring's radius inside which the ring has a hole.
    float innerRadiusShare = 0.78f;

    Hsv hsv() const { return hsv_; }
    Color color() const { return fromHsv(hsv_); }
    /// Shows `color` without telling the listeners (the start colour of a screen).
    void setColorWithoutNotify(Color color);
    /// A pick by other means than the pointer (keys, pad): moves hue, saturation and value by
    /// these amounts, hue wrapping, the others held in 0..1.
    void nudge(float hue, float saturation, float value);
    /// Told after every pick by the player.
    void addListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }

    void awake() override;
    void onPointerDown(const PointerEvent& event) override { pick(event.position, true); }
    void onDrag(const PointerEvent& event) override { pick(event.position, false); }

private:
    enum class Part { None, Ring, Square };
    void pick(Vec2 screenPosition, bool press);
    void apply(bool notify);
    void paintSquare();
    void placeMarkers();
    Hsv hsv_;
    Part dragging_ = Part::None;
    std::shared_ptr<Texture2D> squareTexture_;
    float squareHue_ = -1.0f;  // hue the square's picture was painted for
    std::vector<std::function<void()>> listeners_;
};

}  // namespace skid
