// Recording the last seconds of a body's motion and playing them back.
#include "platform/physics.h"
#include "platform/rewind.h"
#include "support/world_fixture.h"

namespace skid {
namespace {

// With no gravity and a steady 10 m/s along x, the body's x tells the time: 1 m is 0.1 s of
// motion. The tests read from it how far back playback has gone.
class RewindTest : public testing::WorldTest {
protected:
    RewindTest() {
        world().build([&] {
            manager = GameObject::create("Rewind")->addComponent<TimeRewindManager>();
            GameObject* car = GameObject::create("car");
            car->addComponent<SphereCollider>();
            body = car->addComponent<Rigidbody>();
            body->setMass(1000.0f);
            body->setUseGravity(false);
            recorder = car->addComponent<RewindRecorder>();
        });
        frames(1);
        body->setVelocity({10, 0, 0});
    }
    TimeRewindManager* manager = nullptr;
    Rigidbody* body = nullptr;
    RewindRecorder* recorder = nullptr;
};

TEST_F(RewindTest, PlaysTheRecordedPathBackAtTheGivenRateAndStopsAtRest) {
    seconds(2.0f);
    const float xAfterDrive = body->transform().position().x;
    EXPECT_NEAR(xAfterDrive, 20.0f, 0.5f);

    // A negative scale plays back at its size: 2 s at 0.5 undo 1 s, or 10 m of the 20 driven.
    manager->setTimeScale(-0.5f);
    seconds(2.0f);  // half speed: one second of the past
    EXPECT_TRUE(recorder->rewinding());
    EXPECT_NEAR(body->transform().position().x, xAfterDrive - 10.0f, 0.5f);
    EXPECT_TRUE(body->isKinematic());

    manager->setTimeScale(1.0f);
    frames(2);
    EXPECT_FALSE(recorder->rewinding());
    EXPECT_FALSE(body->isKinematic());
    EXPECT_EQ(body->velocity(), Vec3::zero()) << "carries on from where it stopped, at rest";
    const float stoppedAt = body->transform().position().x;
    seconds(1.0f);
    EXPECT_NEAR(body->transform().position().x, stoppedAt, 1e-3f);
}

TEST_F(RewindTest, KeepsTenSecondsAndHoldsAtTheOldestStep) {
    // Two seconds more than the recorder keeps, so the oldest steps have dropped out.
    seconds(12.0f);
    EXPECT_EQ(recorder->recordedSteps(), 500u) << "10 s of 0.02 s steps";
    const float start = body->transform().position().x;
    manager->setTimeScale(-4.0f);
    seconds(4.0f);  // 16 s of past at four times speed, more than is kept
    // The kept steps run out after 2.5 s and the body holds there: 10 s at 10 m/s is 100 m back,
    // not the 160 m that 16 s would give.
    EXPECT_NEAR(body->transform().position().x, start - 100.0f, 1.0f);
}

TEST_F(RewindTest, DisablingTheRecorderEndsPlayBack) {
    seconds(1.0f);
    manager->setTimeScale(-0.5f);
    frames(5);
    // Ending playback on one recorder frees its body but leaves the manager's shared scale at
    // -0.5, as checked below.
    recorder->setEnabled(false);
    EXPECT_FALSE(recorder->rewinding());
    EXPECT_FALSE(body->isKinematic());
    EXPECT_FLOAT_EQ(TimeRewindManager::currentTimeScale(), -0.5f);
    GameObject::destroy(&manager->gameObject());
    frames(1);
    EXPECT_FLOAT_EQ(TimeRewindManager::currentTimeScale(), 1.0f) << "no manager: recording";
}

}  // namespace
}  // namespace skid
