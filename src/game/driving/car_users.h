// What driving hands to the components of the subsystems above it (the drift scorer, the stunt
// controls). Plain interfaces, cross-cast from those components, so that scoring and stunts may
// include driving and driving never includes them.
#pragma once

#include "platform/object.h"
#include "platform/physics.h"
#include "platform/vehicle.h"

namespace skid {

class nitro;

/// Works on the car being driven; the car loader hands over each car the player gets into.
class DrivenCarUser {
public:
    virtual ~DrivenCarUser() = default;
    virtual void useCar(const Handle<Rigidbody>& body, const Handle<VehicleController>& controller) = 0;
};

/// Fills the player's nitro tank (the drift scorer on "Drifting"); the tank introduces itself.
class NitroUser {
public:
    virtual ~NitroUser() = default;
    virtual void useNitro(nitro& tank) = 0;
};

/// Swaps a traffic or parked car within the walker's reach for a drivable copy and back (the
/// walker's reach trigger); the car loader calls it when the player gets in and out.
class CarTaker {
public:
    virtual ~CarTaker() = default;
    /// Prepares the car to get into and hands its controller and body to the loader; false when
    /// no car is within reach.
    virtual bool remakeCarPrefab() = 0;
    /// Puts back the car that the drivable copy replaced.
    virtual void returnCarPrefab() = 0;
    /// The car taken last: its car number and whether it was parked or the player's own.
    virtual int takenCarNumber() const = 0;
    virtual bool takenParked() const = 0;
    virtual bool takenOwnCar() const = 0;
};

/// The layer of the car being driven; traffic honks at it.
inline constexpr int kDrivenCarLayer = 8;

/// The stunt controls on "Main Camera", as the swipe recogniser and the autopilot call them.
class SwipeControls {
public:
    virtual ~SwipeControls() = default;
    /// Directions 0-7 whoosh and turn the car, others do nothing.
    virtual void MyCallbackMethod(int direction) = 0;
};

}  // namespace skid
