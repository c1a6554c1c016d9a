// The player's figure on foot: a blocky character with a torso, a head, arms and legs that a
// WalkCycle swings. Two looks, a man's and a woman's, with their own proportions and colours.
#pragma once

#include "platform/math.h"
#include "platform/object.h"

namespace skid::content {

enum class FigureKind { Man, Woman };

/// Proportions (m) and colours of one look.
struct FigureLook {
    float hipHeightM = 0.92f;      ///< the legs' pivot above the feet
    float hipHalfWidthM = 0.11f;   ///< each leg this far from the middle
    float shoulderHalfM = 0.22f;   ///< half the torso's width at the shoulders
    float torsoM = 0.58f;
    float armM = 0.66f;
    bool skirt = false;
    bool longHair = false;
    Color skin, hair, top, legs, shoes;
};

FigureLook figureLook(FigureKind kind);

/// "Figure" under `walker`: both looks ("Man", "Woman"), each with its own walk cycle, the one
/// of `kind` shown.
GameObject* buildFigure(Transform& walker, FigureKind kind);
/// Shows the look of `kind` on a walker built with buildFigure; false when it has none.
bool showFigure(GameObject& walker, FigureKind kind);

}  // namespace skid::content
