// Pointer input for a sideways list of cards: a drag scrolls it, a fast release flicks it, a
// release without a flick settles it on a card, and a press that barely moves is a tap.
#pragma once

#include <functional>
#include <utility>

#include "platform/math.h"
#include "platform/object.h"

namespace skid {

/// Turns the primary pointer into scroll calls; the list does the moving. Scroll amounts are in
/// the list's units and grow as the cards move left (a drag to the left is positive). Presses
/// that start on a UI element are left to it.
class CarouselInput : public Behaviour {
public:
    // --- settings (scene values) ---
    /// Scroll units per window pixel dragged. 0.01.
    float unitsPerPixel = 0.01f;
    /// Release speed, window pixels per second, from which a release is a flick. 800.
    float flickPixelsPerSecond = 800.0f;
    /// A flick glides as far as the release speed carries it in this many seconds. 0.25.
    float flickSeconds = 0.25f;
    /// A flick steps one card instead of gliding.
    bool flickStepsOneCard = false;
    /// A release without a flick settles on the closest card.
    bool lockToClosest = true;
    /// Longest movement, window pixels, that still counts as a tap. 10.
    float tapMaxPixels = 10.0f;

    /// Every frame of a drag: the scroll amount the pointer moved by.
    void setOnDrag(std::function<void(float)> f) { onDrag_ = std::move(f); }
    /// A gliding flick: the scroll amount to glide by.
    void setOnInertia(std::function<void(float)> f) { onInertia_ = std::move(f); }
    /// A stepping flick: -1 or 1 cards.
    void setOnStep(std::function<void(int)> f) { onStep_ = std::move(f); }
    /// A release without a flick, when locking to the closest card is on.
    void setOnLock(std::function<void()> f) { onLock_ = std::move(f); }
    /// A tap, at the press's window position (pixels, y up).
    void setOnTap(std::function<void(Vec2)> f) { onTap_ = std::move(f); }

    void update() override;

private:
    void release();

    std::function<void(float)> onDrag_;
    std::function<void(float)> onInertia_;
    std::function<void(int)> onStep_;
    std::function<void()> onLock_;
    std::function<void(Vec2)> onTap_;
    bool tracking_ = false;
    bool dragged_ = false;  // moved past the tap distance during this press
    Vec2 start_;
    Vec2 last_;
    float velocityX_ = 0.0f;  // pixels per second over the last held frame
};

}  // namespace skid
