// Keeps a traffic car cheap while nobody is near it: a kinematic glide far from the player and
// the camera, full physics once it comes near, is hit or is rammed.
#pragma once

#include "platform/object.h"
#include <vector>

#include "platform/physics.h"

namespace skid {

class CarControllerZolto;
class SelectCar;

class NearPhysics : public Behaviour {
public:
    /// The car's front box, switched off with the physics.
    static constexpr const char* kFrontBoxName = "FrontBox";

    /// Closer than this to the player or the camera the car is physical, m.
    float nearDistanceM = 45.0f;
    /// Farther than this it glides again (a margin, so it does not flicker), m.
    float farDistanceM = 60.0f;
    /// Seconds between distance checks; the checks of different cars are spread over it.
    float checkSeconds = 0.25f;
    /// The camera traffic is seen from; the player's car or figure is found through "MoveOn".
    Handle<Transform> viewer;
    /// The car was hit by a moving body: it stays physical.
    bool hit = false;

    void start() override;
    void update() override;
    void onCollisionEnter(const Collision& collision) override;

    /// Distance from the car to the nearer of the player and the viewer, m.
    float nearestWatcherM() const;

private:
    /// Where the player is: the driven car, else the figure on foot.
    const Transform* playerPosition() const;
    void switchTo(bool physical);

    Handle<CarControllerZolto> car_;
    Handle<SelectCar> loader_;
    Handle<Collider> frontBox_;

    float wait_ = 0.0f;
};

/// Raises the hit reaction of the car's driver when the player's car runs into it.
class CarHitEvent : public Behaviour {
public:
    /// Closing speeds below this are nudges, not hits, m/s.
    float minSpeedMps = 3.0f;

    void onCollisionEnter(const Collision& collision) override;
};

/// Stands where the first active of its sources stands: the camera traffic is seen from, whether
/// the player drives or walks.
class TrafficViewpoint : public Behaviour {
public:
    std::vector<Handle<GameObject>> sources;

    void lateUpdate() override;
};

}  // namespace skid
