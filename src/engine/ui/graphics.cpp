/*
 * Fills in defaults for UI graphics: sprites sized from their texture, a RectTransform where none
 * exists, and fill amounts held between 0 and 1.
 */
#include <algorithm>

#include "platform/ui.h"

namespace skid {

std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<Texture2D> texture, Vec4 border) {
    // No texture still gives a sprite, 0 by 0, rather than a null pointer.
    if (!texture) return std::make_shared<Sprite>("", 0, 0, nullptr, border);
    std::string name = texture->name;
    const int width = texture->width(), height = texture->height();
    return std::make_shared<Sprite>(std::move(name), width, height, std::move(texture), border);
}

void Graphic::awake() {
    if (getComponent<RectTransform>()) return;
    gameObject().addComponent<RectTransform>()->place({0.5f, 0.5f}, {}, defaultSize());
}

void Text::awake() {
    // Must run before Graphic::awake(), which adds the very RectTransform this test looks for.
    if (!getComponent<RectTransform>() && alignment == TextAnchor::UpperLeft) alignment = TextAnchor::MiddleCenter;
    Graphic::awake();
}

void UiImage::setFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

}  // namespace skid
