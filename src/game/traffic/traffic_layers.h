// The layers road traffic keeps apart, so that each trigger of a traffic car reacts only to what
// it is meant for.
#pragma once

namespace skid::trafficLayers {

/// The car the player drives; traffic honks at it.
inline constexpr int kPlayerCar = 8;
/// The box in front of a traffic car: it meets cars, figures and obstacles, never reach
/// triggers or other front boxes.
inline constexpr int kFrontBox = 11;
/// The walking figure's reach trigger, which looks for cars.
inline constexpr int kReach = 12;

/// Traffic cars' bodies.
inline constexpr int kTrafficCar = 13;

/// What traffic cars stand on: every layer but cars, water, figures and the trigger layers.
int groundMask();

/// Sets the collision matrix for the layers above in the running world.
void setUp();

}  // namespace skid::trafficLayers
