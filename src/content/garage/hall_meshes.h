// Meshes of the garage: the hall room, the car stands, the showroom and the walking figure.
#pragma once

#include "platform/math.h"
#include "platform/mesh.h"

namespace skid::content {

struct HallColours {
    Color floorA, floorB, wall, trim, ceiling, lamp;
};

/// Floor tiles, four walls with a trim band, a ceiling and rows of lamps, seen from inside.
Mesh hallMesh(Vec2 halfSizeM, float heightM, float tileM, const HallColours& c);

/// A low platform `widthM` by `lengthM` with a coloured edge, standing on y = 0.
Mesh standMesh(float widthM, float lengthM, float heightM, Color top, Color edge);

struct ShowroomColours {
    Color platform, edge, wall, floor;
};

/// The car window's showroom: a turntable platform inside a round room.
Mesh showroomMesh(const ShowroomColours& c);

}  // namespace skid::content
