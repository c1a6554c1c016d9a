// Where a card of a swipe menu stands for a given scroll position: sideways, forward and turned.
#pragma once

#include <vector>

namespace skid::carousel {

/// The shape of the layout (scene values of the menu).
struct Shape {
    float distanceBetweenMenus = 1.0f;
    float menuItemAngle = 50.0f;        // degrees
    float zOffsetForCentredItem = 0.5f;
    float centreOffset = 1.0f;          // half-width of the centre zone
};

struct Pose {
    float x = 0.0f;
    float z = 0.0f;
    float yawDegrees = 0.0f;
};

/// Card `index`'s pose at scroll position `position`.
Pose poseOf(const Shape& shape, int index, float position);
/// The scroll offset that brings a card standing at `x` to the centre.
float offsetForX(float x);
/// The card nearest the centre among `xs` (earlier wins a tie), or -1 for none.
int closest(const std::vector<float>& xs);
/// Spacing rounded down to a multiple of 0.5.
float roundedSpacing(float spacing);

}  // namespace skid::carousel
