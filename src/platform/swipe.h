// Swipe gestures of the primary pointer (a finger, or a mouse drag on desktop): a press dragged
// past a minimum length is one of eight directions, a press released without moving is a touch.
#pragma once

#include <functional>
#include <utility>

#include "platform/math.h"
#include "platform/object.h"

namespace skid {

/// The number a gesture is reported as.
enum class SwipeDirection : int {
    Up = 0,
    Down = 1,
    Left = 2,
    Right = 3,
    UpRight = 4,
    DownRight = 5,
    DownLeft = 6,
    UpLeft = 7,
    Touch = 8,
};

/// Recognises one gesture per press of the primary pointer and reports it on release.
/// A map keeps one, on the scene object "SwipeController".
class SwipeController : public Behaviour {
public:
    using Callback = std::function<void(SwipeDirection)>;
    /// Asked every frame before the pointer is read; false drops the press in progress and
    /// nothing is recognised in that frame.
    using Gate = std::function<bool()>;

    // --- settings (scene values) ---
    /// Shortest drag that counts as a swipe, window pixels; shorter ones are touches. 60.
    float minSwipePixels = 60.0f;
    /// Width of each diagonal sector, degrees; the four straight sectors share the rest of the
    /// circle. 45 gives eight equal sectors, 0 only straight swipes.
    float diagonalSectorDegrees = 45.0f;

    /// Replaces the one callback that gets every gesture.
    void setSwipeCallback(Callback callback) { callback_ = std::move(callback); }
    /// Replaces the gate; an empty gate lets every frame through.
    void setGate(Gate gate) { gate_ = std::move(gate); }
    /// A press is being followed (pressed in an open frame and not yet released).
    bool tracking() const { return tracking_; }
    /// Forgets the press in progress, so its release reports nothing.
    void clearTrail() { tracking_ = false; }
    /// The gesture a drag by `deltaPixels` (y up) is, by the settings above.
    SwipeDirection classify(Vec2 deltaPixels) const;

    void update() override;

private:
    Callback callback_;
    Gate gate_;
    bool tracking_ = false;
    Vec2 start_;
};

}  // namespace skid
