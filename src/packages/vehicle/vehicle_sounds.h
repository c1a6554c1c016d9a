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
    /// Engine pitch from the revolutions and loudness from the load; tyre noise from the slip.
    void update(const VehicleController& car, float dt);
    /// A crash at `relativeSpeed` m/s; louder the harder it hits.
    void crash(const VehicleController& car, float relativeSpeed);
    /// The end of a flight at `intoGround` m/s; louder the harder it lands.
    void land(const VehicleController& car, float intoGround);

    AudioSource* engine() const { return engine_.get(); }
    AudioSource* skid() const { return skid_.get(); }
    AudioSource* crashSource() const { return crash_.get(); }

private:
    /// A one-shot on the crash source, `hardness` (1 = full) kept at least at `softest`.
    void impact(const std::shared_ptr<AudioClip>& clip, float hardness, float softest);

    Handle<AudioSource> engine_, skid_, crash_;
    // The engine's level before the effect volume: eased, so a gear change dips it, not cuts it.
    float engineLevel_ = -1.0f;
};

/// Clips the package makes when the game supplies none: an engine loop, tyre squeal, a crash
/// and the thump of a landing.
std::shared_ptr<AudioClip> defaultEngineClip();
std::shared_ptr<AudioClip> defaultSkidClip();
std::shared_ptr<AudioClip> defaultCrashClip();
std::shared_ptr<AudioClip> defaultLandingClip();

}  // namespace skid
