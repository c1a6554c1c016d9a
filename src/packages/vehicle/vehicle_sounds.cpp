/*
 * Synthesises fallback clips and plays a car's sounds through three sources: looping engine and
 * skid, plus one source shared by crash and landing shots. create() fills the car's empty clip
 * slots and adds the sources, so it has to come before update(), which sets pitch and volume from
 * the car's state on each call. crash() and land() turn a speed into a hardness and hand it to
 * impact(). Sources that are gone are skipped, and the game's effect volume scales what is set
 * here.
 */
#include "vehicle_sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/vehicle.h"

namespace skid {

namespace {
constexpr int kRate = 22050;
constexpr float kLoadPitchRise = 0.06f;
constexpr float kEngineLevelRate = 12.0f;  // 1/s
constexpr float kSkidMinSpeedKmh = 3.6f;
constexpr float kSkidPitchLow = 0.9f, kSkidPitchHigh = 1.15f;

// Small fixed-seed noise so every run makes the same clips.
class Noise {
public:
    // The state wraps modulo 2^32 by unsigned arithmetic. Its top 24 bits fit a float exactly,
    // which keeps the result from -1 up to but not including 1.
    float next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    }

private:
    std::uint32_t state_ = 12345u;
};

std::shared_ptr<AudioClip> makeClip(const char* name, float seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = kRate;
    clip->lengthSeconds = seconds;
    // Half a second gives 11025 samples, all zero until the caller fills them.
    clip->samples.resize(static_cast<std::size_t>(seconds * kRate));
    return clip;
}

// Zero up to the slip where sliding starts, full at twice that; forward slip is allowed double.
// With startSlipValue 0.2, a sideways slip of 0.3 or a forward slip of 0.6 gives 0.5.
float slideAmount(const VehicleWheel& w) {
    if (!w.isGrounded()) return 0.0f;
    const float start = std::max(w.startSlipValue, 0.01f);
    return mathf::clamp01(std::max(w.sidewaysSlip / start, w.forwardSlip / (2.0f * start)) - 1.0f);
}

AudioSource* addSource(VehicleController& car, std::shared_ptr<AudioClip> clip, bool loop) {
    auto* source = car.gameObject().addComponent<AudioSource>();
    source->clip = std::move(clip);
    source->loop = loop;
    // Silent until update() or impact() sets a level.
    source->volume = 0.0f;
    return source;
}
}  // namespace

// Built on the first call, then shared by each car that uses it, so changing its samples changes
// them all.
std::shared_ptr<AudioClip> defaultEngineClip() {
    // 60 Hz fundamental: 30 whole periods in half a second, so the loop has no seam.
    static const std::shared_ptr<AudioClip> clip = [] {
        auto c = makeClip("vehicle_engine", 0.5f);
        Noise noise;
        for (std::size_t i = 0; i < c->samples.size(); ++i) {
            const float t = static_cast<float>(i) / kRate;
            const float w = 2.0f * kPi * 60.0f * t;
            // The overtones at 120 and 180 Hz also fit whole periods into the clip, and the
            // weights add up to 0.87, below clipping.
            c->samples[i] = 0.45f * std::sin(w) + 0.25f * std::sin(2.0f * w) + 0.12f * std::sin(3.0f * w) +
                            0.05f * noise.next();
        }
        return c;
    }();
    return clip;
}

std::shared_ptr<AudioClip> defaultSkidClip() {
    static const std::shared_ptr<AudioClip> clip = [] {
        auto c = makeClip("vehicle_skid", 1.0f);
        Noise noise;
        float low = 0.0f;
        for (std::size_t i = 0; i < c->samples.size(); ++i) {
            const float t = static_cast<float>(i) / kRate;
            // Moves a fifth of the way to each new noise value, which dulls the hiss.
            low += 0.2f * (noise.next() - low);
            // The inner sine swings the 900 Hz tone by about 113 Hz either way, six times a
            // second; both complete whole cycles in the one-second loop.
            const float squeal = std::sin(2.0f * kPi * (900.0f * t + 3.0f * std::sin(2.0f * kPi * 6.0f * t)));
            c->samples[i] = 0.35f * squeal + 0.4f * low;
        }
        return c;
    }();
    return clip;
}

std::shared_ptr<AudioClip> defaultCrashClip() {
    static const std::shared_ptr<AudioClip> clip = [] {
        auto c = makeClip("vehicle_crash", 0.8f);
        Noise noise;
        float low = 0.0f;
        for (std::size_t i = 0; i < c->samples.size(); ++i) {
            const float t = static_cast<float>(i) / kRate;
            low += 0.3f * (noise.next() - low);
            // Down to under 1% by the end at 0.8 s, so the shot doesn't stop with a click.
            c->samples[i] = low * std::exp(-6.0f * t);
        }
        return c;
    }();
    return clip;
}

std::shared_ptr<AudioClip> defaultLandingClip() {
    // A falling 70 to 40 Hz thud under a short burst of rattle.
    static const std::shared_ptr<AudioClip> clip = [] {
        auto c = makeClip("vehicle_landing", 0.5f);
        Noise noise;
        float phase = 0.0f;
        for (std::size_t i = 0; i < c->samples.size(); ++i) {
            const float t = static_cast<float>(i) / kRate;
            // Phase is summed sample by sample because the frequency falls; multiplying the
            // current frequency by t would bend the pitch wrongly.
            phase += 2.0f * kPi * (40.0f + 30.0f * std::exp(-8.0f * t)) / kRate;
            c->samples[i] = 0.8f * std::sin(phase) * std::exp(-7.0f * t) + 0.25f * noise.next() * std::exp(-25.0f * t);
        }
        return c;
    }();
    return clip;
}

void VehicleSounds::create(VehicleController& car) {
    // Defaults are stored on the car itself, as crash() and land() later read the clips from
    // there.
    if (!car.engineClip) car.engineClip = defaultEngineClip();
    if (!car.skidClip) car.skidClip = defaultSkidClip();
    if (!car.crashClip) car.crashClip = defaultCrashClip();
    if (!car.landingClip) car.landingClip = defaultLandingClip();
    engine_ = addSource(car, car.engineClip, true);
    skid_ = addSource(car, car.skidClip, true);
    // No clip of its own: impact() passes one with each shot.
    crash_ = addSource(car, nullptr, false);
}

void VehicleSounds::update(const VehicleController& car, float dt) {
    const float effect = mathf::clamp01(vehicleHooks().effectVolume());
    const PowertrainTuning& p = car.powertrain;
    if (AudioSource* e = engine_.get()) {
        // A hook that returns true takes over pitch and volume; the loop is still kept playing
        // below.
        if (!vehicleHooks().onEngineSound(car, *e)) {
            const float revs = mathf::inverseLerp(p.idleRPM, p.maxRPM, car.engineRPM);
            // Under load the same revolutions sound a little higher, as the engine strains.
            e->pitch = mathf::lerp(car.minEngineSoundPitch, car.maxEngineSoundPitch, revs) *
                       (1.0f + kLoadPitchRise * car.engineLoad);
            const float level = mathf::lerp(car.minEngineSoundVolume, car.maxEngineSoundVolume, car.engineLoad);
            // A negative level marks the first update, which jumps straight to its target. After
            // that, a 0.02 s step closes 24% of the gap.
            engineLevel_ = engineLevel_ < 0.0f ? level : mathf::lerp(engineLevel_, level, kEngineLevelRate * dt);
            e->volume = engineLevel_ * effect;
        }
        if (!e->isPlaying()) e->play();
    }
    if (AudioSource* s = skid_.get()) {
        // The hardest-sliding tyre sets the noise, so four sliding tyres are no louder than one.
        float slide = 0.0f;
        for (const auto& w : car.wheels())
            if (w && !w->noSlip) slide = std::max(slide, slideAmount(*w));
        const bool rolling = car.speed > kSkidMinSpeedKmh;
        s->volume = rolling ? slide * effect : 0.0f;
        // A tyre that slides harder squeals higher.
        s->pitch = mathf::lerp(kSkidPitchLow, kSkidPitchHigh, slide);
        if (!s->isPlaying()) s->play();
    }
}

void VehicleSounds::crash(const VehicleController& car, float relativeSpeed) {
    // Full loudness comes at four times the threshold: with minimumCollisionForce 5, a hit at 5
    // plays at 0.25 and one at 20 at 1.
    impact(car.crashClip, relativeSpeed / std::max(4.0f * car.minimumCollisionForce, 0.1f), 0.25f);
}

void VehicleSounds::land(const VehicleController& car, float intoGround) {
    impact(car.landingClip, intoGround / std::max(4.0f * car.minimumLandingSpeed, 0.1f), 0.2f);
}

void VehicleSounds::impact(const std::shared_ptr<AudioClip>& clip, float hardness, float softest) {
    AudioSource* c = crash_.get();
    if (!c) return;
    // The source starts at volume 0, so it must be raised before the shot; hardness then scales
    // that shot alone.
    c->volume = mathf::clamp01(vehicleHooks().effectVolume());
    c->playOneShot(clip, mathf::clamp(hardness, softest, 1.0f));
}

}  // namespace skid
