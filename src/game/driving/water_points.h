// Shore points for water recovery, and the sea sound by the water.
#pragma once

#include "platform/audio.h"
#include "platform/object.h"
#include "platform/physics.h"

namespace skid {

/// Its children are the shore points a car or walker is brought back to.
class WaterPoints : public Behaviour {
public:
    /// The child nearest to `target` (the first wins a tie), or null when there are none.
    Transform* ClosePoint(const Transform& target) const;
};

/// Plays its source while the player's car is inside its trigger.
class SfxSea : public Behaviour {
public:
    Handle<AudioSource> source;
    void awake() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

}  // namespace skid
