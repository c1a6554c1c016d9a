// Same inputs, same trajectories: a pile of bodies hashed after a run, bit for bit.
#include <cstdint>
#include <memory>
#include <vector>

#include "physics_fixture.h"
#include "support/pose_hash.h"

namespace skid {
namespace {

// At 0.02 s each this is 3 seconds. The fresh and the refilled run must take the same number of
// steps, or their hashes cannot match.
constexpr int kSteps = 150;

// A ground and a jumble of boxes and balls that land on each other.
std::vector<Rigidbody*> buildPile() {
    GameObject* floor = GameObject::create("ground");
    floor->transform().setPosition({0, -0.5f, 0});
    floor->addComponent<BoxCollider>()->setSize({20, 1, 20});
    std::vector<Rigidbody*> bodies;
    // Everything derives from i, with no random source. Piece 5 is a ball at (0.6, 6.5, 0.2) with
    // mass 1 + 5 % 4 = 2.
    for (int i = 0; i < 12; ++i) {
        GameObject* go = GameObject::create("piece");
        go->transform().setPosition({0.3f * float(i % 3), 1.0f + 1.1f * float(i), 0.2f * float(i % 2)});
        go->transform().setRotation(Quat::euler(float(i) * 17.0f, float(i) * 31.0f, 0));
        if (i % 3 == 2)
            go->addComponent<SphereCollider>();
        else
            go->addComponent<BoxCollider>()->setSize({1.0f, 0.5f, 0.8f});
        Rigidbody* rb = go->addComponent<Rigidbody>();
        rb->setMass(1.0f + float(i % 4));
        bodies.push_back(rb);
    }
    return bodies;
}

std::uint64_t hashPoses(const std::vector<Rigidbody*>& bodies) {
    testing::PoseHash hash;
    // Bodies are added in creation order, so equal runs feed the hash the same sequence.
    for (const Rigidbody* rb : bodies) hash.add(rb->position()).add(rb->rotation());
    return hash.value();
}

std::uint64_t runInFreshWorld() {
    // Must exist before buildPile(), which creates objects without naming a world. The poses are
    // hashed before it is destroyed, since bodies holds plain pointers.
    World world;
    const auto bodies = buildPile();
    world.stepFrames(kSteps, 0.02f);
    return hashPoses(bodies);
}

using DeterminismTest = testing::PhysicsTest;

TEST_F(DeterminismTest, TwoRunsGiveBitIdenticalPoses) {
    const std::uint64_t first = runInFreshWorld();
    EXPECT_EQ(runInFreshWorld(), first);
}

TEST_F(DeterminismTest, AnEmptiedAndRefilledWorldReplaysLikeANewOne) {
    const std::uint64_t fresh = runInFreshWorld();
    // This pile is only there to be simulated and destroyed. If anything it leaves behind changes
    // a single bit of the second pile's poses, the final comparison fails.
    buildPile();
    steps(40);
    for (GameObject* go : world().objects()) GameObject::destroy(go);
    steps(1);
    const auto bodies = buildPile();
    steps(kSteps);
    EXPECT_EQ(hashPoses(bodies), fresh);
}

}  // namespace
}  // namespace skid
