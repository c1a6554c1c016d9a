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

/// The stunt controls on "Main Camera", as the swipe recogniser and the autopilot call them.
class SwipeControls {
public:
    virtual ~SwipeControls() = default;
    /// Directions 0-7 whoosh and turn the car, others do nothing.
    virtual void MyCallbackMethod(int direction) = 0;
};

}  // namespace skid
