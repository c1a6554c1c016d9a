/*
 * Sorts one pointer press into a drag, tap, flick or settle and reports it through callbacks.
 * Movement is passed on as it happens; the choice between the other three falls on release.
 */
#include <cmath>

#include "platform/carousel_input.h"
#include "platform/input.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace skid {

void CarouselInput::update() {
    const Vec2 pointer = Input::pointerPosition();
    if (Input::pointerDown()) {
        // A press on a button is the button's, not the list's.
        tracking_ = !EventSystem::isPointerOverUi();
        if (!tracking_) return;
        dragged_ = false;
        start_ = last_ = pointer;
        velocityX_ = 0.0f;
        return;
    }
    if (!tracking_) return;
    const float dx = pointer.x - last_.x;
    const float dt = Time::unscaledDeltaTime();
    last_ = pointer;
    // Once set, this stays set for the whole press, so dragging back to the start does not make a
    // tap.
    if ((pointer - start_).magnitude() > tapMaxPixels) dragged_ = true;
    if (dx != 0.0f && onDrag_) onDrag_(-dx * unitsPerPixel);
    if (Input::pointerHeld()) {
        // A frame without movement ends a flick: holding still before letting go settles.
        velocityX_ = dt > 0.0f ? dx / dt : 0.0f;
        return;
    }
    // The speed of the last held frame is kept and decides whether this was a flick.
    release();
}

void CarouselInput::release() {
    tracking_ = false;
    if (!dragged_) {
        if (onTap_) onTap_(start_);
        return;
    }
    if (std::fabs(velocityX_) >= flickPixelsPerSecond) {
        if (flickStepsOneCard) {
            // Moving left counts as forward, with the same sign as the drag callback.
            if (onStep_) onStep_(velocityX_ < 0.0f ? 1 : -1);
        } else if (onInertia_) {
            onInertia_(-velocityX_ * flickSeconds * unitsPerPixel);
        }
        return;
    }
    if (lockToClosest && onLock_) onLock_();
}

}  // namespace skid
