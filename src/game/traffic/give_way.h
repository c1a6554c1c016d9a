// A trigger on a traffic car that, the first time it meets something, takes the car off its
// route: the driver keeps heading for its last target.
#pragma once

#include "platform/object.h"

namespace skid {

class TrafficCar;

class giveWay : public Behaviour {
public:
    /// Where the trigger jumps to on its car when it fires, in the car's space, m.
    static constexpr Vec3 kAsideLocal{8.0f, 0.0f, 0.0f};

    Handle<TrafficCar> trafficControl;

    void awake() override;
    void onTriggerEnter(Collider& other) override;

private:
    bool fired_ = false;
};

}  // namespace skid
