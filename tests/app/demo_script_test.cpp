// The demo's player: steps in order with one line each, beats that add beats, a wait that runs
// out failing its step, and clicks that reach a button only where it is shown.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/demo/demo_hands.h"
#include "app/demo/demo_script.h"
#include "support/world_fixture.h"
#include "platform/ui.h"

namespace skid::app::demo {
namespace {

// Holds one temporary file for each test; the script under test writes its report there, and the
// test compares that text in full.
class DemoScriptTest : public testing::WorldTest {
protected:
    DemoScriptTest() : out_(std::tmpfile()) {}
    // Closes the file itself, since the script is only handed the pointer in script().
    ~DemoScriptTest() override { std::fclose(out_); }

    // Puts a player with the given steps into the test world. The fixed summary makes the closing
    // line predictable: "demo: done coins=1".
    DemoScript& script(std::vector<Step> steps) {
        auto* s = GameObject::create("DemoPlayer")->addComponent<DemoScript>();
        s->steps = std::move(steps);
        s->summary = [] { return "coins=1"; };
        s->out = out_;
        return *s;
    }
    std::string printed() {
        // The script writes through the same stream, so its output is flushed and the position
        // moved to the start before reading.
        std::fflush(out_);
        std::rewind(out_);
        std::string text;
        for (int c; (c = std::fgetc(out_)) != EOF;) text += static_cast<char>(c);
        return text;
    }

    std::FILE* out_;
};

TEST_F(DemoScriptTest, StepsRunInOrderAndABeatsFollowOnsComeBeforeTheRest) {
    std::string order;
    // The label is copied into the beat because the beat runs later, after this call's argument is
    // gone.
    auto mark = [&order](std::string what) { return act(what, [&order, what] { order += what; }); };
    // Beats set in cue.next go in front of what is left of the step. With a, branch, d queued, the
    // branch puts b and c ahead of d, and e waits for the second step, giving "abcde".
    const Beat branching{"a branch", [&](Cue& cue) {
                             cue.next = sequence({mark("b"), mark("c")});
                             return Progress::Done;
                         }};
    DemoScript& s = script({{"first", sequence({mark("a"), {branching}, mark("d")})}, {"second", mark("e")}});
    ASSERT_GT(framesUntil([&] { return s.finished(); }, 100), 0);
    EXPECT_EQ(order, "abcde");
    EXPECT_FALSE(s.failed());
    EXPECT_EQ(printed(), "demo: first ok\ndemo: second ok\ndemo: done coins=1\n");
    EXPECT_TRUE(world().app().quitRequested);
}

TEST_F(DemoScriptTest, AWaitThatRunsOutFailsItsStepAndNothingAfterRuns) {
    bool later = false;
    DemoScript& s = script({{"boot", waitFor("the sky to fall", [] { return false; }, 1.0f)},
                            {"after", act("never", [&later] { later = true; })}});
    // The lower bound of 55 catches a one-second wait that gives up too soon; the cap of 200 stops
    // a wait that never ends.
    ASSERT_GT(framesUntil([&] { return s.finished(); }, 200), 55);
    EXPECT_TRUE(s.failed());
    EXPECT_FALSE(later);
    // The whole output is compared, so a "done" line or a report from the second step would fail
    // here too.
    EXPECT_EQ(printed(), "demo: boot FAILED: the sky to fall (nothing after 1 s)\n");
}

TEST_F(DemoScriptTest, AClickReachesAShownButtonThroughThePointerAndWaitsForAHiddenOne) {
    GameObject* canvas = GameObject::create("Screen");
    canvas->addComponent<Canvas>();
    GameObject* go = GameObject::create("Go");
    go->transform().setParent(&canvas->transform(), false);
    go->addComponent<RectTransform>()->place({0.5f, 0.5f}, {200, -100}, {160, 60});
    go->addComponent<UiImage>();
    auto* button = go->addComponent<Button>();
    int clicks = 0;
    button->addListener([&clicks] { ++clicks; });
    // Hidden before the script exists, so the click's first look cannot find it shown.
    go->setActive(false);

    DemoScript& s = script({{"press", click("Screen/Go")}});
    frames(30);
    EXPECT_EQ(clicks, 0) << "a hidden button is waited for, not clicked";
    go->setActive(true);
    ASSERT_GT(framesUntil([&] { return s.finished(); }, 200), 0);
    // Exactly one: the 30 frames spent waiting must not leave extra clicks to land once the button
    // shows.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(printed(), "demo: press ok\ndemo: done coins=1\n");
}

}  // namespace
}  // namespace skid::app::demo
