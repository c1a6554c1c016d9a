// Keyboard and pad focus over a screen's buttons: the arrows pick the nearest button that way,
// Return clicks it, the back key clicks the back button, and a screen over another has the keys.
#include "ui_fixture.h"

namespace skid {
namespace {

class FocusNavigatorTest : public testing::UiTest {
protected:
    struct Screen {
        GameObject* root = nullptr;
        FocusNavigator* keys = nullptr;
        Button *topLeft = nullptr, *topRight = nullptr, *bottomLeft = nullptr, *bottomRight = nullptr, *back = nullptr;
    };
    /// A 2x2 grid of buttons and a back button below them; each click is noted as name.button.
    Screen screen(const char* name) {
        Screen s;
        s.root = &box(name, root(), {0, 0, 1280, 720})->gameObject();
        Transform& t = s.root->transform();
        const auto make = [&](const char* button, Rect at) {
            Button* b = control<Button>(button, t, at);
            const std::string note = std::string(name) + "." + button;
            b->addListener([this, note] { events.push_back(note); });
            return b;
        };
        s.topLeft = make("topLeft", {100, 500, 200, 60});
        s.topRight = make("topRight", {400, 500, 200, 60});
        s.bottomLeft = make("bottomLeft", {100, 300, 200, 60});
        s.bottomRight = make("bottomRight", {400, 300, 200, 60});
        s.back = make("back", {100, 50, 200, 60});
        s.keys = s.root->addComponent<FocusNavigator>();
        s.keys->back = s.back;
        return s;
    }
    /// A press and a frame up again, so the same key can go down next time.
    void tap(Key key) {
        world().input().tapKey(key);
        frames(2);
    }
};

TEST_F(FocusNavigatorTest, ArrowsMoveTheFrameReturnClicksAndTheBackKeyClicksBack) {
    Screen s = screen("grid");
    frames(1);
    EXPECT_EQ(s.keys->focused(), s.topLeft) << "the top left button is framed first";
    ASSERT_NE(s.topLeft->transform().find("FocusFrame"), nullptr);
    tap(Key::Right);
    EXPECT_EQ(s.keys->focused(), s.topRight);
    tap(Key::Right);
    EXPECT_EQ(s.keys->focused(), s.topRight) << "nothing further right";
    tap(Key::Down);
    EXPECT_EQ(s.keys->focused(), s.bottomRight);
    s.bottomLeft->gameObject().setActive(false);
    tap(Key::Left);
    EXPECT_EQ(s.keys->focused(), s.topLeft) << "a hidden button is passed over";
    tap(Key::Down);
    EXPECT_EQ(s.keys->focused(), s.back);
    tap(Key::Up);
    EXPECT_EQ(s.keys->focused(), s.topLeft) << "straight up, not the nearer one off to the side";
    tap(Key::Return);
    tap(Key::Escape);
    EXPECT_EQ(events, (std::vector<std::string>{"grid.topLeft", "grid.back"}));
}

TEST_F(FocusNavigatorTest, TheScreenOnTopHasTheKeysAndTheKeyThatClosesItIsNotTakenAgain) {
    Screen under = screen("under");
    Screen over = screen("over");
    over.keys->first = over.topRight;
    // Closing the upper screen with Return must not also click the lower one's framed button.
    over.topRight->addListener([&] { over.root->setActive(false); });
    frames(1);
    EXPECT_EQ(over.keys->focused(), over.topRight);
    tap(Key::Down);
    EXPECT_EQ(over.keys->focused(), over.bottomRight);
    EXPECT_EQ(under.keys->focused(), under.topLeft) << "the lower screen's frame stays put";
    tap(Key::Up);
    tap(Key::Return);
    EXPECT_EQ(events, std::vector<std::string>{"over.topRight"});
    tap(Key::Return);
    EXPECT_EQ(events, (std::vector<std::string>{"over.topRight", "under.topLeft"}));
}

TEST_F(FocusNavigatorTest, ThePadsBackButtonGoesBackAndAScreenWithoutBackLeavesTheKeyAlone) {
    Screen s = screen("pad");
    frames(1);
    world().input().setButton("Back", true);
    frames(1);
    world().input().setButton("Back", false);
    frames(1);
    EXPECT_EQ(events, std::vector<std::string>{"pad.back"});
    s.keys->back = nullptr;
    tap(Key::Escape);
    EXPECT_FALSE(FocusNavigator::keysTakenThisFrame());
    EXPECT_EQ(events.size(), 1u);
}

}  // namespace
}  // namespace skid
