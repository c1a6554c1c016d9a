// The soft blobs drawn under objects instead of cast shadows on the low graphics profile: one
// see-through mesh for all of them, laid on the ground the physics world finds under each.
#pragma once

#include "platform/mesh.h"

namespace skid {

class World;

namespace render {

/// Replaces `out` with a black fan per enabled BlobShadow on an active object of `world`: dark
/// at the middle, clear at the rim, on the first collider of another object within its fade
/// height below it; none for objects higher up.
void buildBlobShadows(World& world, Mesh& out);

}  // namespace render
}  // namespace skid
