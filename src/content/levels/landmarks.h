// Landmarks of the level maps: things a driver recognises from the road, so a glance says where
// on the course the car is. Flat-shaded meshes in their object's frame, standing on y = 0.
#pragma once

#include "platform/math.h"
#include "platform/mesh.h"

namespace skid::content {

/// A gantry over a road `spanM` wide (across local x), with a banner of `banner` colour.
Mesh gantryMesh(float spanM, float heightM, Color frame, Color banner);
/// A grandstand `lengthM` long (local x) with stepped rows facing -z and a roof.
Mesh grandstandMesh(float lengthM, int rows, Color seats, Color frame);
/// A lighthouse tower with bands of two colours and a lantern on top.
Mesh lighthouseMesh(float heightM, Color a, Color b);
/// A stack of shipping containers, `columns` wide and `levels` high, coloured in turn.
Mesh containerStackMesh(int columns, int levels, const Color* colours, int colourCount);
/// A dockside crane: legs, a boom reaching out along +z and a cab.
Mesh craneMesh(float heightM, float reachM, Color steel, Color cab);
/// A hangar `size` (x wide, y high, z deep) with a dark door on its -z face.
Mesh hangarMesh(Vec3 size, Color walls, Color door);
/// An airfield control tower: a shaft and a glazed cab.
Mesh controlTowerMesh(float heightM, Color shaft, Color glass);
/// A wind turbine: mast, hub and three blades.
Mesh windTurbineMesh(float heightM, Color paint);
/// A round water tower on four legs.
Mesh waterTowerMesh(float heightM, Color tank, Color legs);

}  // namespace skid::content
