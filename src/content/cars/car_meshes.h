// Mesh makers for car bodies and the parts bolted onto them.
#pragma once

#include "content/cars/body_shape.h"
#include "platform/mesh.h"

namespace skid::content {

/// The lofted body of a car, in the car's space (origin on the ground under its middle), with
/// arches over wheels of `wheels` when the shape has them. Vertex colours: white paint (the skin
/// shows through), dark glass and underside. Texture coordinates follow the body_uv layout.
Mesh makeBodyMesh(const BodyShape& shape, const BodySize& size, const WheelSetup& wheels);

/// A rear wing `widthM` across on two stands, its stands' feet at the origin.
Mesh makeSpoilerMesh(float widthM, float heightM, float chordM);

/// Headlights on the nose and tail lights on the tail, in vertex colours.
Mesh makeLightsMesh(const BodyShape& shape, const BodySize& size);

/// The buggy's roll cage over its cockpit.
Mesh makeRollCageMesh(const BodySize& size);

}  // namespace skid::content
