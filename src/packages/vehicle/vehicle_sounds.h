// Engine, skid and crash sounds of a car: three AudioSources on the car object.
#pragma once

#include <memory>

#include "platform/audio.h"

namespace skid {

class VehicleController;

class VehicleSounds {
public:
    /// Adds the sources to the car, with the package's own clips where the car has none.
    void create(VehicleController& car);
    /// Engine pitch from the revolutions, skid volume from the sliding wheels.
    void update(const VehicleController& car);
    /// A crash at `relativeSpeed` m/s; louder the harder it hits.
    void crash(const VehicleController& car, float relativeSpeed);

    AudioSource* engine() const { return engine_.get(); }
    AudioSource* skid() const { return skid_.get(); }
    AudioSource* crashSource() const { return crash_.get(); }

private:
    Handle<AudioSource> engine_, skid_, crash_;
};

/// Clips the package makes when the game supplies none: an engine loop, tyre squeal and a crash.
std::shared_ptr<AudioClip> defaultEngineClip();
std::shared_ptr<AudioClip> defaultSkidClip();
std::shared_ptr<AudioClip> defaultCrashClip();

}  // namespace skid
