// The floating "+N" label of a pickup: rises, fades and removes itself.
#pragma once

#include <vector>

#include "platform/math.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace skid {

class addScore : public Behaviour {
public:
    // --- scene values ---
    Handle<CanvasGroup> cvs;
    float speedMove = 1.0f;   ///< rise, units per second
    float speedAlpha = 1.0f;  ///< fade, alpha per second; the label is gone 1 / speedAlpha s after it appears
    Handle<Text> tet;
    /// One is picked at random for the text when the label appears.
    std::vector<Color> colors;

    // --- state ---
    float y = 0.0f;  ///< current height, world units

    /// Shows "+" and `score` as a plain number ("+5", "+2.5").
    void AddScore(float score);
    /// Starts over as if it had just appeared: back at its first height, fully visible.
    void Restart();

    void awake() override;
    void update() override;

private:
    float startY_ = 0.0f;
};

}  // namespace skid
