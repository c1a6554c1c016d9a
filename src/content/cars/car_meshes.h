// Mesh makers for car bodies and the parts bolted onto them.
#pragma once

#include "content/cars/body_shape.h"
#include "platform/mesh.h"

namespace skid::content {

/// The lofted body of a car, in the car's space (origin on the ground under its middle), with
/// arches over wheels of `wheels` when the shape has them. Vertex colours: white paint (the skin
/// shows through), dark glass and underside. Texture coordinates follow the body_uv layout.
Mesh makeBodyMesh(const BodyShape& shape, const BodySize& size, const WheelSetup& wheels);

/// The rear wings the garage offers, design 0 first.
enum class SpoilerDesign { Wing, Ducktail, GtWing, TwinDeck };
inline constexpr int kSpoilerDesignCount = 4;
/// The wing's stock height above the body and its depth; a car scales its wing holder by its
/// own over these, so every design fits every car.
inline constexpr float kSpoilerReferenceHeightM = 0.12f;
inline constexpr float kSpoilerReferenceChordM = 0.22f;

/// A rear wing 1 m across, its feet at the origin; scale its holder to the car's width.
Mesh makeSpoilerMesh(SpoilerDesign design);

/// Headlights on the nose and tail lights on the tail, in vertex colours.
Mesh makeLightsMesh(const BodyShape& shape, const BodySize& size);

/// The buggy's roll cage over its cockpit.
Mesh makeRollCageMesh(const BodySize& size);

}  // namespace skid::content
