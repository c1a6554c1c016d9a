// The box in front of a traffic car: the car stands while anything is in it, and honks at the
// player's car.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio.h"
#include "platform/object.h"

namespace skid {

class TrafficCar;

class AIChecker : public Behaviour {
public:
    Handle<TrafficCar> trafficCar;
    /// Colliders inside the box.
    int count = 0;
    std::vector<Handle<GameObject>> aiCars;
    std::vector<std::shared_ptr<AudioClip>> beepClips;
    Handle<AudioSource> beepAudio;

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

private:
    bool honking() const;
};

}  // namespace skid
