// The particle simulation: spawning along the emitter's path, motion and ageing.
#include <algorithm>
#include <cmath>

#include "platform/random.h"
#include "platform/render.h"
#include "platform/time.h"

namespace skid {

namespace {
// Frames longer than this stand for a stall, not for particles that should have been born.
constexpr float kMaxSpawnSeconds = 0.25f;

float lifeShare(const ParticleEmitter::Particle& p) {
    return p.lifetimeSeconds > 0.0f ? mathf::clamp01(p.ageSeconds / p.lifetimeSeconds) : 1.0f;
}
}  // namespace

void ParticleEmitter::onEnable() {
    lastWorldPosition_ = transform().position();
    pathKnown_ = true;
    spawnDebt_ = 0.0f;
}

void ParticleEmitter::onDisable() { particles_.clear(); }

float ParticleEmitter::nextRandom() {
    if (!seeded_) {
        // One draw from the world's source per emitter keeps runs with the same seed alike while
        // leaving the game's own random sequence almost untouched by effects.
        randomState_ = static_cast<std::uint64_t>(Random::range(0, 1 << 30)) << 30 |
                       static_cast<std::uint64_t>(Random::range(0, 1 << 30));
        seeded_ = true;
    }
    // splitmix64: small, fast and the same on every platform.
    std::uint64_t z = (randomState_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

void ParticleEmitter::spawn(float ageSeconds, float pathShare) {
    if (static_cast<int>(particles_.size()) >= maxParticles || startLifetimeSeconds <= 0.0f ||
        ageSeconds >= startLifetimeSeconds)
        return;
    // Uniform over the cone's cap around +z.
    const float cosSpread = std::cos(std::clamp(spreadDegrees, 0.0f, 180.0f) * kDeg2Rad);
    const float cosTheta = 1.0f - nextRandom() * (1.0f - cosSpread);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = nextRandom() * 2.0f * kPi;
    const Vec3 local{sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};

    Particle p;
    p.lifetimeSeconds = startLifetimeSeconds;
    p.ageSeconds = ageSeconds;
    if (simulateInWorldSpace) {
        p.velocity = transform().rotation() * local * startSpeedMps;
        p.position = Vec3::lerpUnclamped(lastWorldPosition_, transform().position(), pathShare);
    } else {
        p.velocity = local * startSpeedMps;
    }
    // Born partway through the frame: it has already flown for its age.
    p.position += p.velocity * ageSeconds + accelerationMps2 * (0.5f * ageSeconds * ageSeconds);
    p.velocity += accelerationMps2 * ageSeconds;
    particles_.push_back(p);
}

void ParticleEmitter::emit(int count) {
    for (int i = 0; i < count; ++i) spawn(0.0f, 1.0f);
}

void ParticleEmitter::update() {
    const float dt = Time::deltaTime();
    if (dt <= 0.0f) return;
    // Idle emitters (a car's nitro and tyre smoke, most of the time) cost nothing; the path of
    // the first frame they emit again starts where they are then.
    if (!emitting && particles_.empty()) {
        spawnDebt_ = 0.0f;
        pathKnown_ = false;
        return;
    }
    if (!pathKnown_) {
        lastWorldPosition_ = transform().position();
        pathKnown_ = true;
    }
    for (Particle& p : particles_) {
        p.ageSeconds += dt;
        p.velocity += accelerationMps2 * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.ageSeconds >= p.lifetimeSeconds; });

    if (emitting && ratePerSecond > 0.0f) {
        spawnDebt_ += ratePerSecond * std::min(dt, kMaxSpawnSeconds);
        const int due = static_cast<int>(spawnDebt_);
        spawnDebt_ -= static_cast<float>(due);
        // Spread over the frame and the path the emitter took, so fast emitters leave a trail
        // rather than clumps.
        for (int i = 0; i < due; ++i) {
            const float share = static_cast<float>(i + 1) / static_cast<float>(due);
            spawn(dt * (1.0f - share), share);
        }
    } else {
        spawnDebt_ = 0.0f;
    }
    lastWorldPosition_ = transform().position();
}

float ParticleEmitter::sizeOf(const Particle& particle) const {
    return startSizeM * mathf::lerp(1.0f, endSizeScale, lifeShare(particle));
}

Color ParticleEmitter::colorOf(const Particle& particle) const {
    Color c = startColor;
    c.a *= 1.0f - lifeShare(particle);
    return c;
}

Vec3 ParticleEmitter::worldPositionOf(const Particle& particle) const {
    return simulateInWorldSpace ? particle.position : transform().transformPoint(particle.position);
}

}  // namespace skid
