#include "content/world/autopilot_route.h"

#include "content/world/free_ride_world.h"

namespace skid::content {

AutopilotRoute autopilotRoute() {
    const FreeRideLayout& l = freeRideLayout();
    AutopilotRoute route;
    const Vec3 foot = l.rampFoot;
    // Wide of the ramp on the side away from the bowl, round to the south in a wide curve, then
    // a straight run of 60 m at it.
    route.runUp = {foot + Vec3(45.0f, 0.0f, -20.0f), foot + Vec3(35.0f, 0.0f, -90.0f), foot + Vec3(0.0f, 0.0f, -100.0f),
                   foot + Vec3(0.0f, 0.0f, -60.0f)};
    route.rampTop = foot + Vec3(0.0f, l.rampHeightM, l.rampLengthM);
    route.driftArea = foot + Vec3(0.0f, 0.0f, 50.0f);  // the landing ground
    route.driftsPerLap = 3;
    return route;
}

}  // namespace skid::content
