// Clocks, the fixed-step accumulator and timed sequences.
#include <string>
#include <vector>

#include "support/world_fixture.h"

namespace skid {
namespace {

class Counter : public Behaviour {
public:
    int fixedSteps = 0;
    float fixedDelta = 0;
    void fixedUpdate() override {
        ++fixedSteps;
        fixedDelta = Time::deltaTime();
    }
};

class TimeTest : public testing::WorldTest {};

// The expected count is seconds times time scale divided by the 0.02 s step: 1.25 gives 62.5,
// listed as 62. The check allows one step either way for the remainder left in the accumulator.
struct FixedCase {
    float timeScale;
    float seconds;
    int steps;
};

TEST_F(TimeTest, FixedStepsFollowScaledTime) {
    const FixedCase cases[] = {{1.0f, 1.0f, 50}, {1.25f, 1.0f, 62}, {0.5f, 1.0f, 25}, {0.0f, 1.0f, 0}};
    for (const auto& c : cases) {
        // A new world for each case, besides the fixture's own. GameObject::create names no world,
        // yet w is what steps the counter, so the object has to land in the world built last.
        World w;
        auto* counter = GameObject::create("c")->addComponent<Counter>();
        w.step(0.0f);  // start
        Time::setTimeScale(c.timeScale);
        w.stepSeconds(c.seconds, kFrame);
        EXPECT_NEAR(counter->fixedSteps, c.steps, 1) << "time scale " << c.timeScale;
        // At time scale 0 no fixed step is expected, so fixedDelta may still hold its initial 0.
        if (c.steps > 0) {
            EXPECT_FLOAT_EQ(counter->fixedDelta, 0.02f);
        }
    }
}

TEST_F(TimeTest, AStalledFrameCatchesUpOnlyABoundedAmount) {
    auto* counter = GameObject::create("c")->addComponent<Counter>();
    // This ordinary frame gets the counter started and may leave up to 1/60 s in the accumulator.
    // The stalled frame adds a delta capped at 1/3 s, and 0.35 / 0.02 is 17.5, hence at most 17
    // steps where an uncapped 10 s would give about 500. The unscaled delta still reports the full
    // 10 s.
    frames(1);
    world().step(10.0f);
    EXPECT_LE(counter->fixedSteps, 17);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 10.0f);
    EXPECT_NEAR(Time::deltaTime(), 1.0f / 3.0f, 1e-6f);
}

TEST_F(TimeTest, ScaledAndUnscaledClocks) {
    Time::setTimeScale(0.5f);
    // Two real seconds are 120 frames of 1/60 s, and at half speed they add one second to the game
    // clock.
    seconds(2.0f);
    EXPECT_NEAR(Time::time(), 1.0, 1e-3);
    EXPECT_NEAR(Time::unscaledTime(), 2.0, 1e-3);
    EXPECT_EQ(Time::frameCount(), 120);
    // A negative scale is stored as 0, so game time cannot run backwards.
    Time::setTimeScale(-1.0f);
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

// A sequence with one wait of each kind in a row. Each timed wait logs the frame on which it
// ended, so a test can check the exact frame as well as the order.
class Steps : public Behaviour {
public:
    std::vector<std::string> events;
    Sequence run() {
        events.push_back("begin@" + std::to_string(Time::frameCount()));
        co_await waitFrames(1);
        events.push_back("frame@" + std::to_string(Time::frameCount()));
        co_await waitSeconds(0.5f);
        events.push_back("half@" + std::to_string(Time::frameCount()));
        co_await waitSecondsRealtime(1.0f);
        events.push_back("real@" + std::to_string(Time::frameCount()));
        co_await waitUntil([this] { return flag; });
        events.push_back("until");
    }
    bool flag = false;
};

// The frame numbers add up: one frame has run at the start, so begin@1; one frame of waiting gives
// 2; half a game second is 30 frames, giving 32; one real second is 60 more, giving 92.
TEST_F(TimeTest, SequenceWaitsFramesGameSecondsRealSecondsAndConditions) {
    auto* s = GameObject::create("s")->addComponent<Steps>();
    frames(1);
    s->startSequence(s->run());
    EXPECT_EQ(s->events, (std::vector<std::string>{"begin@1"})) << "runs at once up to the first wait";
    frames(1);
    EXPECT_EQ(s->events.back(), "frame@2");
    seconds(0.5f);  // 30 frames of 1/60 s
    EXPECT_EQ(s->events.back(), "half@32");
    Time::setTimeScale(0.0f);  // real-time waits go on while the game is paused
    seconds(1.0f);
    EXPECT_EQ(s->events.back(), "real@92");
    // The flag is still false, so the condition holds the sequence at four events however many
    // frames pass.
    frames(5);
    EXPECT_EQ(s->events.size(), 4u);
    s->flag = true;
    frames(1);
    EXPECT_EQ(s->events.back(), "until");
    EXPECT_EQ(s->runningSequenceCount(), 0);
}

TEST_F(TimeTest, GameSecondWaitsFreezeAtTimeScaleZero) {
    auto* s = GameObject::create("s")->addComponent<Steps>();
    s->startSequence(s->run());
    frames(1);
    Time::setTimeScale(0.0f);
    // The half-second wait has begun when time stops, and three real seconds must not shorten it.
    // Afterwards 0.6 s of game time is enough to end it, but not the real-time wait of 1 s that
    // follows, so the count stops at three.
    seconds(3.0f);
    EXPECT_EQ(s->events.size(), 2u);
    Time::setTimeScale(1.0f);
    seconds(0.6f);
    EXPECT_EQ(s->events.size(), 3u);
}

TEST_F(TimeTest, SequencesStopWithTheirObject) {
    auto* s = GameObject::create("s")->addComponent<Steps>();
    s->startSequence(s->run());
    s->gameObject().setActive(false);
    EXPECT_EQ(s->runningSequenceCount(), 0) << "deactivation stops sequences";
    s->gameObject().setActive(true);
    s->startSequence(s->run());
    // The second sequence is suspended at its first wait when its owner is destroyed, so its
    // coroutine frame has to be released without being resumed.
    GameObject::destroy(&s->gameObject());
    frames(3);  // the coroutine frame is freed with its owner; sanitizers catch a leak or reuse
}

TEST_F(TimeTest, SequenceMayStopItsOwnBehavioursSequences) {
    struct SelfStopper : Behaviour {
        int after = 0;
        Sequence run() {
            co_await waitFrames(1);
            // Called from inside a running sequence, so its coroutine frame must stay valid until
            // the body reaches its next wait: the line below still runs. The other sequence is
            // stopped before its turn and this one is not resumed, so the count ends at 1 instead
            // of 2 or more.
            stopAllSequences();
            ++after;
            co_await waitFrames(1);
            ++after;
        }
    };
    auto* s = GameObject::create("s")->addComponent<SelfStopper>();
    s->startSequence(s->run());
    s->startSequence(s->run());
    frames(3);
    EXPECT_EQ(s->after, 1);
    EXPECT_EQ(s->runningSequenceCount(), 0);
}

// The frame keeps lists of the behaviours with work in each phase; they must behave as a walk
// over every behaviour in creation order would, through destroys and the compaction after them.
TEST_F(TimeTest, SequencesTickInCreationOrderThroughDestroysAndOneStartedMidTickRunsWhereItStands) {
    struct Logger : Behaviour {
        std::vector<std::string>* log = nullptr;
        Logger* wakes = nullptr;  // starts this one's sequence from its own
        Sequence run(int frames) {
            for (int i = 0; i < frames; ++i) {
                co_await waitFrames(1);
                log->push_back(gameObject().name());
                // The check on the running count keeps a second sequence from being started on top
                // of one that is still waiting.
                if (wakes && !wakes->runningSequenceCount()) wakes->startSequence(wakes->run(1));
            }
        }
    };
    std::vector<std::string> log;
    auto make = [&](const char* name) {
        auto* l = GameObject::create(name)->addComponent<Logger>();
        l->log = &log;
        return l;
    };
    Logger* gone = make("gone");
    Logger* a = make("a");
    Logger* b = make("b");
    Logger* c = make("c");
    // Started in the order gone, c, a, which differs from the creation order, so a list kept in
    // starting order would log c before a.
    gone->startSequence(gone->run(5));
    c->startSequence(c->run(5));
    a->startSequence(a->run(5));
    GameObject::destroy(&gone->gameObject());
    frames(1);  // the destroy and the compaction happen at the end of this frame
    log.clear();
    a->wakes = b;  // b, after a, is woken mid-tick and ticks in the same frame
    // In the first frame a logs and starts b, whose one-frame wait is not over yet, then c logs.
    // In the second a finds b still running and leaves it alone, and b logs between a and c, its
    // place by creation.
    frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "a", "b", "c"}));
}

TEST_F(TimeTest, FramePhasesSkipIdleBehavioursButKeepCallingBusyOnesInCreationOrder) {
    struct Idle : Behaviour {};
    struct Busy : Behaviour {
        std::vector<std::string>* log = nullptr;
        void update() override { log->push_back(gameObject().name()); }
    };
    std::vector<std::string> log;
    auto busy = [&](const char* name) {
        auto* b = GameObject::create(name)->addComponent<Busy>();
        b->log = &log;
        return b;
    };
    // The idle behaviours come first in creation order, so a busy one's place among the busy is
    // not its place among all.
    for (int i = 0; i < 3; ++i) GameObject::create("idle")->addComponent<Idle>();
    Busy* first = busy("first");
    Busy* second = busy("second");
    frames(2);
    // Gone at the end of the next frame, in which the new one already runs.
    GameObject::destroy(&first->gameObject());
    busy("third");
    frames(2);
    // Takes effect before the next frame, so the last frame logs "third" alone.
    second->setEnabled(false);
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "first", "second", "first", "second", "third",
                                             "second", "third", "third"}));
}

}  // namespace
}  // namespace skid
