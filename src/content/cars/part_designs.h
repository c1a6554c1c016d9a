// The garage's disc and spoiler designs as shared meshes. Each design is built once, for a unit
// wheel or wing, and the object that carries it is scaled to its car, so a design bought once
// fits every car and the map's car can take the very mesh the garage showed.
#pragma once

#include <memory>
#include <vector>

#include "content/cars/body_shape.h"
#include "content/cars/wheel_meshes.h"
#include "platform/mesh.h"

namespace skid::content {

/// Disc design `design` (see DiscDesign) for a tyre of radius 1 and width 1; null outside the list.
std::shared_ptr<Mesh> discDesignMesh(int design, WheelDetail detail = WheelDetail::Full);
/// Every disc design, in garage order.
std::vector<std::shared_ptr<Mesh>> discDesignMeshes();
/// Scale of a disc holder on wheels of `wheels`: width along x, radius across.
Vec3 discHolderScale(const WheelSetup& wheels);

/// Spoiler design `design` (see SpoilerDesign); null outside the list.
std::shared_ptr<Mesh> spoilerDesignMesh(int design);
std::vector<std::shared_ptr<Mesh>> spoilerDesignMeshes();
/// Scale of the wing holder on a car of this shape and size.
Vec3 spoilerHolderScale(const BodyShape& shape, const BodySize& size);

}  // namespace skid::content
