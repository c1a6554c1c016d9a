/*
 * Turns pointer positions and values set from code into a slider value, and shows it by moving the
 * anchors of the fill and the handle. Every change goes through assign(); setValue() then tells
 * the listeners, setValueWithoutNotify() does not.
 */
#include <algorithm>
#include <cmath>

#include "platform/ui.h"

namespace skid {

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    // A reversed range works too: from 10 down to 0, a value of 7.5 gives -2.5 / -10 = 0.25.
    return mathf::clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::setValue(float value) {
    if (!assign(value)) return;
    auto listeners = listeners_;
    for (auto& l : listeners) l(value_);
}

void Slider::setValueWithoutNotify(float value) { assign(value); }

bool Slider::assign(float value) {
    // std::clamp needs its low bound first, and minValue may be the larger one.
    value = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) value = std::round(value);
    const bool changed = value != value_;
    value_ = value;
    showValue();
    return changed;
}

void Slider::onPointerDown(const PointerEvent& event) {
    Selectable::onPointerDown(event);
    if (isInteractable()) setFromPointer(event.position);
}

void Slider::onDrag(const PointerEvent& event) {
    if (isInteractable()) setFromPointer(event.position);
}

void Slider::setFromPointer(Vec2 position) {
    const RectTransform* area = getComponent<RectTransform>();
    // The fraction is measured along the fill's parent, because showValue() sets the fill's
    // anchors within that rectangle.
    if (fillRect)
        if (Transform* parent = fillRect->transform().parent())
            if (auto* parentRect = parent->gameObject().getComponent<RectTransform>()) area = parentRect;
    if (!area) return;
    const Rect r = area->screenRect();
    const bool horizontal = direction == Direction::LeftToRight;
    const float length = horizontal ? r.width : r.height;
    if (length <= 0) return;
    const float along = horizontal ? position.x - r.x : position.y - r.y;
    // With r.x = 100 and a width of 200, a pointer at 150 gives a quarter of the range.
    setValue(mathf::lerp(minValue, maxValue, along / length));
}

void Slider::showValue() {
    const float n = normalizedValue();
    const bool horizontal = direction == Direction::LeftToRight;
    if (fillRect) {
        fillRect->anchorMin = {0.0f, 0.0f};
        fillRect->anchorMax = horizontal ? Vec2{n, 1.0f} : Vec2{1.0f, n};
    }
    if (handleRect) {
        handleRect->anchorMin = horizontal ? Vec2{n, 0.0f} : Vec2{0.0f, n};
        handleRect->anchorMax = horizontal ? Vec2{n, 1.0f} : Vec2{1.0f, n};
    }
}

}  // namespace skid
