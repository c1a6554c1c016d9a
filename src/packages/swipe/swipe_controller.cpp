#include <algorithm>
#include <cmath>

#include "platform/input.h"
#include "platform/swipe.h"
#include "platform/ui.h"

namespace skid {

namespace {
// Sectors counter-clockwise from the right, 45 degrees apart.
constexpr SwipeDirection kOctants[8] = {
    SwipeDirection::Right, SwipeDirection::UpRight,  SwipeDirection::Up,   SwipeDirection::UpLeft,
    SwipeDirection::Left,  SwipeDirection::DownLeft, SwipeDirection::Down, SwipeDirection::DownRight,
};
}  // namespace

SwipeDirection SwipeController::classify(Vec2 delta) const {
    if (delta.magnitude() < minSwipePixels) return SwipeDirection::Touch;
    float degrees = std::atan2(delta.y, delta.x) * kRad2Deg;
    if (degrees < 0.0f) degrees += 360.0f;
    // Nearest straight axis, then whether the drag leans far enough off it to be a diagonal.
    const int axis = static_cast<int>(std::lround(degrees / 90.0f)) % 4;
    float offset = degrees - 90.0f * static_cast<float>(axis);
    if (offset > 180.0f) offset -= 360.0f;
    const float straightHalf = (90.0f - std::clamp(diagonalSectorDegrees, 0.0f, 90.0f)) * 0.5f;
    if (std::fabs(offset) <= straightHalf) return kOctants[axis * 2];
    return kOctants[(axis * 2 + (offset > 0.0f ? 1 : 7)) % 8];
}

void SwipeController::update() {
    if (gate_ && !gate_()) {
        clearTrail();
        return;
    }
    // Only presses that begin in an open frame count, so a finger already down at take-off
    // is not mistaken for a gesture.
    // A press on a button is the button's, not a swipe.
    if (Input::pointerDown() && !EventSystem::isPointerOverUi()) {
        tracking_ = true;
        start_ = Input::pointerPosition();
    }
    if (!tracking_ || !Input::pointerUp()) return;
    tracking_ = false;
    const SwipeDirection gesture = classify(Input::pointerPosition() - start_);
    if (callback_) callback_(gesture);
}

}  // namespace skid
