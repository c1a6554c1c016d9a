// The soft blobs drawn under objects instead of cast shadows on the low graphics profile: one
// see-through mesh for all of them, laid on the ground the physics world finds under each.
#pragma once

#include <vector>

#include "platform/mesh.h"

namespace skid {

class BlobShadow;
class Camera;

namespace render {

/// Replaces `out` with a black fan per enabled one of `blobs` on an active object where one of
/// `viewers` may see it: dark at the middle, clear at the rim, on the first collider of another
/// object within its fade height below it; none for objects higher up. The ground is found by
/// a ray per blob, so blobs out of every view cost nothing.
void buildBlobShadows(const std::vector<const BlobShadow*>& blobs, const std::vector<Camera*>& viewers, Mesh& out);

}  // namespace render
}  // namespace skid
