// The menus' small widgets: the loading pictures in turn, the blinking and spinning pictures,
// the pressed tint and the high-score label.
#include <string>
#include <vector>

#include "game/menu/high_score_menu.h"
#include "game/menu/ui_effects.h"
#include "game/state/config.h"
#include "game/state/keys.h"
#include "support/world_fixture.h"

namespace skid {
namespace {

// Checks small menu components one at a time in a bare world: each is created inside a build block
// with its fields filled in, then read at once or stepped by frames. The picture, tint and label
// tests read a result before running any frame, so the fields those components need must be set
// within the block. State that outlives a component is kept outside it: Config::loadingIcon
// carries the picture turn from one IconsChange to the next, and the stored high score feeds the
// label.
class MenuWidgetsTest : public testing::WorldTest {};

TEST_F(MenuWidgetsTest, FourLoadingScreensInARowShowPicturesZeroToThreeThenZero) {
    std::vector<int> shownPictures;
    // Five rounds over four pictures, so that the last one shows the turn wrapping to 0. Each
    // round makes a new IconsChange, which therefore cannot hold the turn itself.
    for (int screen = 0; screen < 5; ++screen) {
        std::vector<Handle<GameObject>> pictures;
        world().build([&] {
            auto* icons = GameObject::create("Icons")->addComponent<IconsChange>();
            for (int i = 0; i < 4; ++i) {
                pictures.emplace_back(GameObject::create("Picture" + std::to_string(i)));
                icons->img.push_back(pictures.back());
            }
        });
        // shown keeps only the last active index, so count is needed to catch a round with no
        // picture or with several.
        int shown = -1, count = 0;
        for (int i = 0; i < 4; ++i)
            if (pictures[static_cast<std::size_t>(i)]->activeSelf()) shown = i, ++count;
        EXPECT_EQ(count, 1);
        shownPictures.push_back(shown);
        for (auto& p : pictures) GameObject::destroy(p.get());
        frames(1);
    }
    EXPECT_EQ(shownPictures, (std::vector<int>{0, 1, 2, 3, 0}));
}

TEST_F(MenuWidgetsTest, ACountBeyondThePicturesStartsTheTurnAgain) {
    // With two pictures, 9 restarts at picture 0 and leaves the counter at 1 for the next screen.
    // Taking 9 modulo 2 would give 1 and show the second picture instead.
    Config::loadingIcon = 9;
    Handle<GameObject> first;
    world().build([&] {
        auto* icons = GameObject::create("Icons")->addComponent<IconsChange>();
        for (int i = 0; i < 2; ++i) icons->img.emplace_back(GameObject::create("Picture"));
        first = icons->img.front();
    });
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(Config::loadingIcon, 1);
}

TEST_F(MenuWidgetsTest, AFlickeringImageTogglesEveryRepeatTime) {
    Handle<GameObject> image;
    world().build([&] {
        image = GameObject::create("Blink");
        auto* blink = GameObject::create("Blinker")->addComponent<imageFlicker>();
        blink->img = image;
        blink->repiatMax = 0.21f;  // 12.6 frames: the 13th frame switches
        // repiat is the time left until the next switch. Starting it full makes the first wait as
        // long as the later ones.
        blink->repiat = 0.21f;
    });
    std::vector<int> switches;
    bool was = image->activeSelf();
    for (int frame = 1; frame <= 60; ++frame) {
        frames(1);
        if (image->activeSelf() != was) switches.push_back(frame);
        was = image->activeSelf();
    }
    // The even spacing of 13 shows that each switch starts a full wait again. If the part frame
    // were carried over, the third switch would come at frame 38, as 3 x 12.6 is 37.8.
    EXPECT_EQ(switches, (std::vector<int>{13, 26, 39, 52}));
    EXPECT_TRUE(image->activeSelf()) << "four switches bring it back on";
}

TEST_F(MenuWidgetsTest, UIRotationTurnsThePictureBySpeedTimesTime) {
    Handle<UIRotation> spin;
    world().build([&] {
        GameObject* go = GameObject::create("Spinner");
        spin = go->addComponent<UIRotation>();
        // The picture is the spinner's own RectTransform, so the turn can be read from the
        // component's transform below.
        spin->img = go->addComponent<RectTransform>();
        spin->speed = 90.0f;
    });
    seconds(1.0f);
    EXPECT_NEAR(spin->rot, 90.0f, 0.01f);
    EXPECT_NEAR(spin->transform().localEulerAngles().z, 90.0f, 0.05f);
}

TEST_F(MenuWidgetsTest, PressTintsWhileHeldAndUntintsOnRelease) {
    Handle<press> tint;
    Handle<UiImage> image;
    world().build([&] {
        GameObject* go = GameObject::create("Button");
        go->addComponent<RectTransform>()->place({0.5f, 0.5f}, {}, {200, 100});
        image = go->addComponent<UiImage>();
        go->addComponent<Canvas>();
        tint = go->addComponent<press>();
        tint->im = image;
        tint->pressColor = Color::red();
        tint->unpressColor = Color::green();
    });
    EXPECT_EQ(image->color, Color::green()) << "unpressed once enabled";
    world().input().setPointer({640, 360}, true);
    frames(1);
    EXPECT_EQ(image->color, Color::red());
    // This is 260 units to the side of the press, more than the 200 wide button can span, so the
    // release happens off it.
    world().input().setPointer({900, 600}, false);  // released anywhere
    frames(1);
    EXPECT_EQ(image->color, Color::green());
}

// stored separates a missing key from a stored 0, two cases that must both leave the placeholder
// text. name labels the case in test names and failure output.
struct HighScoreCase {
    const char* name;
    bool stored;
    float score;
    std::string label;
    friend void PrintTo(const HighScoreCase& c, std::ostream* out) { *out << c.name; }
};

class HighScoreTest : public testing::WorldTest, public ::testing::WithParamInterface<HighScoreCase> {};

TEST_P(HighScoreTest, TheLabelShowsAStoredScoreOtherThanZero) {
    const HighScoreCase& c = GetParam();
    if (c.stored) keys::highscore().set(c.score);
    Handle<Text> text;
    world().build([&] {
        GameObject* go = GameObject::create("HighScore");
        text = go->addComponent<Text>();
        text->text = "NO HIGHSCORE YET";
        go->addComponent<HighScoreMenu>()->text = text;
    });
    EXPECT_EQ(text->text, c.label);
}

// The last two cases fix the number format: 1250.0f shows no decimals, while 12.5f keeps its
// fraction. GoogleTest needs the names to be unique and free of spaces, since they become part of
// the test names.
INSTANTIATE_TEST_SUITE_P(Scores, HighScoreTest,
                         ::testing::Values(HighScoreCase{"Missing", false, 0.0f, "NO HIGHSCORE YET"},
                                           HighScoreCase{"Zero", true, 0.0f, "NO HIGHSCORE YET"},
                                           HighScoreCase{"Whole", true, 1250.0f, "HIGHSCORE : 1250"},
                                           HighScoreCase{"Fraction", true, 12.5f, "HIGHSCORE : 12.5"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace skid
