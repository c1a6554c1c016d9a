// The user-interface model: labels, images with fill and colour, buttons. It works headless;
// the windowed backend draws it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/object.h"

namespace skid {

/// A named picture for UI images.
struct Sprite {
    std::string name;
    int width = 0;
    int height = 0;
};

/// A text label. Supports the rich-text subset <b> and <color=...> when drawn.
class Text : public Behaviour {
public:
    std::string text;
    Color color = Color::white();
    int fontSize = 24;
};

enum class FillMethod { Horizontal, Vertical, Radial360 };

/// A picture with a tint; a filled image shows only `fillAmount` of itself.
class UiImage : public Behaviour {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    bool filled = false;
    FillMethod fillMethod = FillMethod::Horizontal;

    float fillAmount() const { return fillAmount_; }
    /// Clamped to 0..1.
    void setFillAmount(float amount);

private:
    float fillAmount_ = 1.0f;
};

/// Fades and gates a whole panel of widgets at once.
class CanvasGroup : public Behaviour {
public:
    float alpha = 1.0f;  // 0..1, multiplies the panel's colours
    bool interactable = true;
    bool blocksRaycasts = true;
};

/// A clickable control; listeners run in the order they were added.
class Button : public Behaviour {
public:
    bool interactable = true;
    /// Image tinted when pressed; usually on the same object.
    Handle<UiImage> targetGraphic;

    void addListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void removeAllListeners() { listeners_.clear(); }
    /// What a pointer click does: runs the listeners when interactable, active and enabled.
    void click();

private:
    std::vector<std::function<void()>> listeners_;
};

}  // namespace skid
