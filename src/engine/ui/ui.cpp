#include "platform/ui.h"

#include <algorithm>

namespace skid {

void UiImage::setFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

void Button::click() {
    if (!interactable || !isActiveAndEnabled()) return;
    // A listener may add or clear listeners (a screen closing itself).
    auto listeners = listeners_;
    for (auto& l : listeners) l();
}

}  // namespace skid
