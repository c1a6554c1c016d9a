// The paint tools' scene assets: the brush stamp template, the decal templates and sizes on the
// canvas, where the canvas spans one unit for the whole texture.
#pragma once

#include <vector>

#include "platform/object.h"

namespace skid::content {

/// Sizes on the canvas, in canvas units (1 = the texture's width).
struct PaintSizes {
    /// A stamp of brush size 1: about 30 pixels of the 1024 canvas, a hand's width on a car.
    float brushUnits = 0.03f;
    /// The longer side of a decal of size 1.
    float decalUnits = 0.14f;
};

/// Registers the brush stamp "TexturePainter-Instances/BrushEntity": a white round sprite the
/// painter tints.
void registerPaintAssets();

/// The decal templates under `parent`, inactive, in the order of the decal pictures; each is
/// named after its picture and carries a SpriteRenderer.
std::vector<GameObject*> buildDecalTemplates(Transform& parent);

}  // namespace skid::content
