// The traffic car models: the scene cars the spawner drives about, the parked cars along the
// roads, and the drivable copies "traffic" + number and "parked" + number the player gets into.
#pragma once

#include <string>

#include "platform/math.h"
#include "platform/object.h"

namespace skid::content {

/// Traffic car numbers 0 .. kTrafficModelCount - 1: a body and a colour each.
inline constexpr int kTrafficModelCount = 6;

/// The spawner's template of traffic car `number`.
std::string trafficTemplateName(int number);

/// Registers the traffic car templates and the drivable copies of every traffic number.
void registerTrafficCars();

/// A parked car of model `number` standing at `position` (on the ground) facing `headingDegrees`.
GameObject* buildParkedCar(int number, Vec3 position, float headingDegrees);

}  // namespace skid::content
