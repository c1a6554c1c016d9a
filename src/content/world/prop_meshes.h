// Procedural props that dress the driving maps: trees of a few kinds, bushes, rocks, lamp posts,
// fences, signs, road barriers and clouds. Each stands on y = 0 in its object's frame, faces +z
// where it has a front, and is flat-shaded with vertex colours so one material draws them all.
#pragma once

#include <cstdint>

#include "platform/math.h"
#include "platform/mesh.h"

namespace skid::content {

/// How finely a prop is cut: `Far` is the same shape in colour and size with fewer faces, for
/// the props beyond a few tens of metres.
enum class PropDetail { Near, Far };

/// A round-crowned tree about 5.5 m tall: a trunk and three lumpy clumps of leaves.
Mesh broadleafTreeMesh(Color leaves, Color trunk, std::uint32_t seed, PropDetail detail = PropDetail::Near);
/// A conifer about 8 m tall: a trunk and four stacked cones.
Mesh pineTreeMesh(Color needles, Color trunk, PropDetail detail = PropDetail::Near);
/// A slim tree about 9 m tall: a pale banded trunk and a tall narrow crown.
Mesh poplarTreeMesh(Color leaves, Color bark, Color bands, std::uint32_t seed, PropDetail detail = PropDetail::Near);
/// A low bush about 1.2 m tall and 2.4 m across.
Mesh bushMesh(Color leaves, std::uint32_t seed, PropDetail detail = PropDetail::Near);
/// A boulder about 1.6 m across and 1 m tall.
Mesh rockMesh(Color stone, std::uint32_t seed, PropDetail detail = PropDetail::Near);
/// A street lamp 6 m tall whose arm reaches along +z over the road.
Mesh lampPostMesh(Color pole, Color lamp);
/// One wooden fence panel `lengthM` long along local x: posts at its ends and two rails.
Mesh fencePanelMesh(float lengthM, Color wood);
/// A bend warning on two posts: a board of chevrons pointing along +x, seen from -z and +z.
Mesh chevronSignMesh(Color board, Color chevron, Color post);
/// A direction sign: a board with white arrows on one post, its face towards -z.
Mesh directionSignMesh(Color board, Color arrow, Color post);
/// A concrete road barrier block `lengthM` long along local x, with painted stripes.
Mesh barrierMesh(float lengthM, Color concrete, Color stripeA, Color stripeB);
/// A flat-bottomed cloud about 60 m across, white on top and grey underneath.
Mesh cloudMesh(Color top, Color bottom, std::uint32_t seed);

/// 0..1 from two integers, the same on every platform.
float propHash(std::uint32_t a, std::uint32_t b);

}  // namespace skid::content
