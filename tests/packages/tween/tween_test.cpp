// Tweens on the headless frame loop: the ease curves, a move that ends exactly on time with one
// completion, cancelling by id and by destroying the target, and menus' unscaled clock in a pause.
#include <gtest/gtest.h>

#include <vector>

#include "platform/time.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "support/world_fixture.h"

namespace skid {
namespace {

// One point on a curve: the fraction of time put in and the fraction of the way expected out.
struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

TEST(EaseTest, CurvesAtKeyPoints) {
    // The values can be worked by hand: in-out cubic at 0.25 is 4 * 0.25^3 = 0.0625, and at 0.75
    // it mirrors that, 1 - 0.0625 = 0.9375.
    const EaseCase cases[] = {
        {Ease::Linear, 0.25f, 0.25f},        {Ease::EaseInQuad, 0.5f, 0.25f},
        {Ease::EaseOutQuad, 0.5f, 0.75f},    {Ease::EaseInOutQuad, 0.25f, 0.125f},
        {Ease::EaseInOutQuad, 0.75f, 0.875f}, {Ease::EaseInCubic, 0.5f, 0.125f},
        {Ease::EaseOutCubic, 0.0f, 0.0f},    {Ease::EaseOutCubic, 0.5f, 0.875f},
        {Ease::EaseOutCubic, 1.0f, 1.0f},    {Ease::EaseInOutCubic, 0.25f, 0.0625f},
        {Ease::EaseInOutCubic, 0.75f, 0.9375f},
        // Time outside 0..1 is held at the ends.
        {Ease::EaseOutCubic, -1.0f, 0.0f},   {Ease::EaseInCubic, 2.0f, 1.0f},
    };
    for (const EaseCase& c : cases)
        EXPECT_FLOAT_EQ(easeValue(c.ease, c.t), c.expected) << static_cast<int>(c.ease) << " at " << c.t;
}

class TweenTest : public testing::WorldTest {
protected:
    TweenTest() {
        world().build([&] {
            tweener = GameObject::create("Tweens")->addComponent<Tweener>();
            card = &GameObject::create("Card")->transform();
        });
        frames(1);
    }
    // The time scale is global, so it is set back here to keep a pause in one test from reaching
    // the next.
    ~TweenTest() override { Time::setTimeScale(1.0f); }

    Tweener* tweener = nullptr;
    Transform* card = nullptr;
    int completed = 0;
};

// A 0.5 s tween takes 30 frames; it is looked at after 15, after 30 and again well past its end.
TEST_F(TweenTest, MoveEndsExactlyOnTimeAndCompletesOnce) {
    card->setLocalPosition({1, 2, 3});
    const Vec3 end{-4.3f, 0.7f, 9.1f};
    const TweenId id = tweener->moveTo(card, end, {0.5f, Ease::EaseOutCubic}, [&] { ++completed; });
    frames(15);
    // Half the time, seven eighths of the way along an ease-out cubic.
    EXPECT_NEAR(card->localPosition().x, 1.0f + (end.x - 1.0f) * 0.875f, 1e-3f);
    EXPECT_TRUE(tweener->running(id));
    EXPECT_EQ(completed, 0);
    frames(15);
    // Compared exactly on purpose: -4.3 and 9.1 have no exact float form, so a last step that only
    // interpolates could miss them by a rounding error.
    EXPECT_EQ(card->localPosition(), end);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tweener->running(id));
    frames(10);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(card->localPosition(), end);
}

TEST_F(TweenTest, ValueStepsEndOnTargetAndCompletionMayChainAnother) {
    std::vector<float> steps;
    // The completion starts the second tween from inside the tweener's own update, so the tweener
    // must cope with its set of tweens growing at that moment.
    tweener->value(tweener, 2.0f, 5.0f, {0.1f, Ease::Linear}, [&](float v) { steps.push_back(v); }, [&] {
        ++completed;
        tweener->value(tweener, 5.0f, 0.0f, {0.1f, Ease::Linear}, [&](float v) { steps.push_back(v); });
    });
    frames(6);
    // 0.1 s is 6 frames with one call each. The start value 2 is not reported, the first call
    // gives 2 + 3/6 = 2.5, and the chained tween adds no call in the frame that starts it.
    ASSERT_EQ(steps.size(), 6u);
    EXPECT_NEAR(steps[0], 2.5f, 1e-4f);
    EXPECT_EQ(steps.back(), 5.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweener->runningCount(), 1);
    frames(6);
    EXPECT_EQ(steps.back(), 0.0f);
    EXPECT_EQ(tweener->runningCount(), 0);
}

TEST_F(TweenTest, CancelledOrOrphanedTweensStopWithoutCompleting) {
    Transform* doomed = nullptr;
    world().build([&] { doomed = &GameObject::create("Doomed")->transform(); });
    const TweenId cancelled = tweener->moveTo(card, {10, 0, 0}, {0.5f}, [&] { ++completed; });
    tweener->moveTo(doomed, {10, 0, 0}, {0.5f}, [&] { ++completed; });
    frames(5);
    tweener->cancel(cancelled);
    GameObject::destroy(&doomed->gameObject());
    const Vec3 stoppedAt = card->localPosition();
    // Twice the tweens' length, so a completion that was merely late would show up too.
    frames(60);
    EXPECT_EQ(card->localPosition(), stoppedAt);
    // Proves that the tween had moved the card before the cancel; without this, one that never ran
    // would pass.
    EXPECT_GT(stoppedAt.x, 0.0f);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(tweener->runningCount(), 0);
}

TEST_F(TweenTest, UnscaledTweenRunsThroughAPauseWhileAScaledOneWaits) {
    RectTransform* panel = nullptr;
    world().build([&] { panel = GameObject::create("Panel")->addComponent<RectTransform>(); });
    Time::setTimeScale(0.0f);
    // The third option picks the clock: true runs on unscaled time, false on the scaled time that
    // is now stopped.
    tweener->moveTo(panel, {0, 300}, {0.5f, Ease::EaseOutCubic, true}, [&] { ++completed; });
    tweener->moveTo(card, {5, 0, 0}, {0.5f, Ease::Linear, false}, [&] { ++completed; });
    // One frame more than the 30 that 0.5 s needs.
    frames(31);
    EXPECT_EQ(panel->anchoredPosition, Vec2(0, 300));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(card->localPosition(), Vec3(0, 0, 0));
    Time::setTimeScale(1.0f);
    frames(31);
    EXPECT_EQ(card->localPosition(), Vec3(5, 0, 0));
    EXPECT_EQ(completed, 2);
}

}  // namespace
}  // namespace skid
