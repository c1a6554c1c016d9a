// The physical half of the traffic car: four suspension rays, springs, and tyre forces that
// drive, brake and hold the car on its line.
#include <array>
#include <cmath>

#include "game/traffic/car_controller_zolto.h"
#include "game/traffic/traffic_layers.h"

namespace skid {

void CarControllerZolto::stepPhysical(Rigidbody& body, float dt) {
    Transform& t = transform();
    const Vec3 up = t.up();
    const float rayLength = wheelRadiusM + suspensionTravelM;
    std::array<RayQuery, 4> rays;
    std::array<RaycastHit, 4> hits;
    for (std::size_t i = 0; i < 4; ++i) {
        const ZoltoWheel* w = wheels_[i].get();
        rays[i] = {w ? w->transform().position() : t.position(), -up, w && w->isActiveAndEnabled() ? rayLength : 0.0f};
    }
    Physics::raycastEach(rays, hits, trafficLayers::groundMask());

    const float quarterMass = body.mass() * 0.25f;
    const float forwardMps = Vec3::dot(body.velocity(), t.forward());
    const float longitudinal = driveAcceleration(forwardMps) * quarterMass;
    const Quat steerTurn = Quat::angleAxis(steer_ * maxSteerDegrees, up);
    // Tyre forces act at the height of the centre of mass, so they turn the car without rolling it.
    const Vec3 comLift = body.worldCenterOfMass() - t.position();
    for (std::size_t i = 0; i < 4; ++i) {
        ZoltoWheel* w = wheels_[i].get();
        if (!w) continue;
        w->grounded = w->isActiveAndEnabled() && hits[i].collider != nullptr;
        if (!w->grounded) {
            w->compressionM = 0.0f;
            continue;
        }
        const float compression = rayLength - hits[i].distance;
        const float compressionSpeed = (compression - w->compressionM) / dt;
        w->compressionM = compression;
        const float load = std::fmax(compression * springNPerM + compressionSpeed * damperNsPerM, 0.0f);
        body.addForceAtPosition(up * load, rays[i].origin, ForceMode::Force);

        const bool front = i < 2;
        const Vec3 heading = front ? steerTurn * t.forward() : t.forward();
        const Vec3 side = Vec3::cross(up, heading).normalized();
        const Vec3 at = hits[i].point + Vec3::project(comLift, up);
        const float sideways = Vec3::dot(body.getPointVelocity(hits[i].point), side);
        // Take away the sideways slide within one step, as far as the tyre's grip allows.
        const float grip = gripShare * load;
        const float lateral = mathf::clamp(-sideways * quarterMass / dt, -grip, grip);
        body.addForceAtPosition(side * lateral + heading * longitudinal, at, ForceMode::Force);
    }
}

}  // namespace skid
