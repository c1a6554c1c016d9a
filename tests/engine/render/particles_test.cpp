// The particle simulation: spawn rate, lifetime, motion in local and world space, fading,
// limits and determinism from the world's seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "platform/render.h"
#include "support/world_fixture.h"

namespace skid {
namespace {

// Runs particle emitters frame by frame in a test world and compares the living particles with
// what rate, lifetime, speed and acceleration predict. Tests set the fields of an emitter, let
// time pass and read particles(), going through worldPositionOf where the simulation space
// matters. The determinism test builds its own worlds instead, since the seed is fixed when a
// world is made.
class ParticlesTest : public testing::WorldTest {
protected:
    ParticleEmitter* emitter(Vec3 position = {}, Quat rotation = Quat()) {
        GameObject* go = GameObject::create("Emitter");
        go->transform().setPositionAndRotation(position, rotation);
        auto* e = go->addComponent<ParticleEmitter>();
        e->ratePerSecond = 30.0f;
        e->startLifetimeSeconds = 0.5f;
        e->startSpeedMps = 2.0f;
        return e;
    }
};

TEST_F(ParticlesTest, RateAndLifetimeSetHowManyLive) {
    ParticleEmitter* e = emitter();
    seconds(0.1f);
    // 30 per second for 0.1 s makes 3, and none has reached its 0.5 s lifetime yet.
    EXPECT_NEAR(static_cast<int>(e->particles().size()), 3, 1);
    seconds(2.0f);
    // In the steady state rate x lifetime are out at once.
    EXPECT_NEAR(static_cast<int>(e->particles().size()), 15, 1);
    for (const auto& p : e->particles()) EXPECT_LT(p.ageSeconds, p.lifetimeSeconds);

    e->emitting = false;
    // 0.3 s is shorter than the 0.5 s lifetime, so the youngest survive this wait. The second one
    // brings the total to 0.6 s, past the life of the last particle.
    seconds(0.3f);
    EXPECT_GT(e->particles().size(), 0u) << "the living finish their life";
    seconds(0.3f);
    EXPECT_TRUE(e->particles().empty());

    // The cap lies well below the 15 that the rate would sustain, so one second is enough to reach
    // it. It binds emit() as well as the steady spawning.
    e->maxParticles = 4;
    e->emitting = true;
    seconds(1.0f);
    EXPECT_EQ(e->particles().size(), 4u) << "spawning waits at the cap";
    e->emit(10);
    EXPECT_EQ(e->particles().size(), 4u);
    e->setEnabled(false);
    EXPECT_TRUE(e->particles().empty()) << "a disabled emitter shows nothing";
}

TEST_F(ParticlesTest, ParticlesFlyAlongForwardInsideTheCone) {
    // Turned to throw along world +x.
    ParticleEmitter* e = emitter({0, 1, 0}, Quat::euler(0, 90, 0));
    e->spreadDegrees = 20.0f;
    e->ratePerSecond = 200.0f;
    seconds(0.2f);
    ASSERT_GT(e->particles().size(), 20u);
    for (const auto& p : e->particles()) {
        const Vec3 world = e->worldPositionOf(p);
        const Vec3 flown = world - Vec3(0, 1, 0);
        // Without acceleration the distance from the emitter is speed times age, whatever the
        // direction within the cone.
        EXPECT_NEAR(flown.magnitude(), e->startSpeedMps * p.ageSeconds, 1e-3f);
        // A particle that has hardly moved has no meaningful direction to measure.
        if (flown.magnitude() > 1e-3f) {
            EXPECT_LE(Vec3::angle(flown, Vec3::right()), 20.0f + 0.5f);
        }
    }

    e->spreadDegrees = 0.0f;
    e->accelerationMps2 = {0, 0, 4};  // local: along the throw
    // Turning the emitter off clears its particles, so front() below is one thrown with the new
    // spread and acceleration, not a leftover from the wide cone.
    e->setEnabled(false);
    e->setEnabled(true);
    e->emit(1);
    frames(15);
    const auto& first = e->particles().front();
    const float t = first.ageSeconds;
    // s = v t + a t^2 / 2 along +x, give or take the frame steps.
    EXPECT_NEAR(e->worldPositionOf(first).x, 2.0f * t + 0.5f * 4.0f * t * t, 0.02f);
}

TEST_F(ParticlesTest, LocalParticlesMoveWithTheEmitterWorldOnesStay) {
    ParticleEmitter* local = emitter();
    ParticleEmitter* world = emitter();
    world->simulateInWorldSpace = true;
    for (auto* e : {local, world}) {
        // With no speed and no steady spawning, each emitter holds one resting particle, and only
        // the emitter's own move can shift it.
        e->startSpeedMps = 0.0f;
        e->emitting = false;
        e->emit(1);
    }
    frames(1);
    for (auto* e : {local, world}) e->transform().setPosition({10, 0, 0});
    frames(1);
    EXPECT_NEAR(local->worldPositionOf(local->particles().front()).x, 10.0f, 1e-4f);
    EXPECT_NEAR(world->worldPositionOf(world->particles().front()).x, 0.0f, 1e-4f);

    // A world-space emitter moving fast lays its particles along its path, not in one clump.
    ParticleEmitter* fast = emitter();
    fast->simulateInWorldSpace = true;
    fast->ratePerSecond = 600.0f;
    fast->startSpeedMps = 0.0f;
    fast->transform().setPosition({5, 0, 0});
    frames(1);
    ASSERT_GE(fast->particles().size(), 8u);
    float lo = 1e9f, hi = -1e9f;
    for (const auto& p : fast->particles()) {
        lo = std::min(lo, p.position.x);
        hi = std::max(hi, p.position.x);
    }
    // The emitter jumped 5 m before its first frame and its particles have no speed, so their
    // spread in x can only come from being placed along that path.
    EXPECT_GT(hi - lo, 4.0f);
}

TEST_F(ParticlesTest, ParticlesFadeOutAndChangeSize) {
    ParticleEmitter* e = emitter();
    e->startColor = Color(1.0f, 0.5f, 0.2f, 0.8f);
    e->startSizeM = 0.4f;
    e->endSizeScale = 3.0f;
    const struct {
        float age;
        float alpha;
        float size;
    } cases[] = {{0.0f, 0.8f, 0.4f}, {0.25f, 0.4f, 0.8f}, {0.5f, 0.0f, 1.2f}, {0.9f, 0.0f, 1.2f}};
    // Alpha falls to zero over the life while size goes linearly from 1 to endSizeScale times the
    // start. At age 0.25 of 0.5 that gives 0.8 * 0.5 = 0.4 and 0.4 * (1 + 2 * 0.5) = 0.8. Age 0.9
    // is past the lifetime and must hold the end values.
    for (const auto& c : cases) {
        ParticleEmitter::Particle p;
        p.lifetimeSeconds = 0.5f;
        p.ageSeconds = c.age;
        EXPECT_NEAR(e->colorOf(p).a, c.alpha, 1e-5f) << "age " << c.age;
        EXPECT_FLOAT_EQ(e->colorOf(p).r, 1.0f);
        EXPECT_NEAR(e->sizeOf(p), c.size, 1e-5f) << "age " << c.age;
    }
}

std::vector<Vec3> runWithSeed(unsigned long long seed) {
    World world({.seed = seed});
    GameObject* go = GameObject::create("Smoke");
    auto* e = go->addComponent<ParticleEmitter>();
    e->spreadDegrees = 45.0f;
    e->simulateInWorldSpace = true;
    world.stepFrames(30);
    std::vector<Vec3> out;
    for (const auto& p : e->particles()) out.push_back(p.position);
    return out;
}

TEST(ParticleDeterminismTest, TheWorldSeedFixesEveryParticle) {
    const std::vector<Vec3> a = runWithSeed(7), b = runWithSeed(7), c = runWithSeed(8);
    // Two empty runs would also compare equal, so the runs must have particles. The positions are
    // then compared exactly, without a tolerance.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

}  // namespace
}  // namespace skid
