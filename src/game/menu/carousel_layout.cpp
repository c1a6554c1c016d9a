/*
 * Pure functions that turn a card's offset from the scroll position into a pose, and turn a
 * sideways position back into an offset.
 */
#include "game/menu/carousel_layout.h"

#include <cmath>

namespace skid::carousel {

Pose poseOf(const Shape& shape, int index, float position) {
    // The index counts from 1 here, so at spacing 1 card 0 is centred at scroll position 1, not 0.
    const float o = shape.distanceBetweenMenus * static_cast<float>(index + 1) - position;
    Pose pose;
    // Cards past the first neighbour bunch up, so the list reads as a curve.
    if (o >= 1.0f)
        pose.x = std::sqrt(2.0f * o - 1.0f);
    else if (o <= -1.0f)
        pose.x = -std::sqrt(-2.0f * o - 1.0f);
    else
        pose.x = o;
    const float c = shape.centreOffset;
    const bool inCentre = o >= -c && o < c;
    // Depth runs from -zOffsetForCentredItem at the centre to 0 at the zone's edge. A zero-width
    // zone is skipped, as it would divide by zero.
    if (inCentre && c > 0.0f) pose.z = shape.zOffsetForCentredItem / c * std::fabs(o) - shape.zOffsetForCentredItem;
    if (o < -c)
        pose.yawDegrees = -shape.menuItemAngle;
    else if (o > c)
        pose.yawDegrees = shape.menuItemAngle;
    else if (c > 0.0f)
        pose.yawDegrees = shape.menuItemAngle * o / c;
    return pose;
}

float offsetForX(float x) {
    // Inverts the x curve of poseOf: an offset of 2.5 stands at x = 2, and 2 gives (4 + 1) / 2 =
    // 2.5 back.
    if (x >= 1.0f) return (x * x + 1.0f) / 2.0f;
    if (x < -1.0f) return -(x * x + 1.0f) / 2.0f;
    return x;
}

int closest(const std::vector<float>& xs) {
    int best = -1;
    for (int i = 0; i < static_cast<int>(xs.size()); ++i) {
        const float distance = std::fabs(xs[static_cast<std::size_t>(i)]);
        if (distance == 0.0f) return i;
        if (best < 0 || distance < std::fabs(xs[static_cast<std::size_t>(best)])) best = i;
    }
    return best;
}

// For example, 1.7 loses its remainder of 0.2 and becomes 1.5.
float roundedSpacing(float spacing) { return spacing - std::fmod(spacing, 0.5f); }

}  // namespace skid::carousel
