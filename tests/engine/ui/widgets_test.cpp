// Toggles, sliders and input fields driven by the pointer and the keyboard.
#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace skid {
namespace {

// Builds controls on the fixture's canvas, feeds them pointer positions, keys and typed text, and
// steps frames so that the input takes effect. Listeners append to vectors or bump counters, and
// the tests compare these with the control's own state, which shows both missing and surplus
// notifications. The slider, input field and key shortcut fixtures wire up child objects before a
// test body runs. Most helpers end by running frames, so a setter called directly is checked
// without one unless the test steps the world itself.
class WidgetsTest : public testing::UiTest {};

TEST_F(WidgetsTest, ToggleFlipsOnClickAndShowsItsCheckMark) {
    auto* toggle = control<Toggle>("toggle", root(), {100, 100, 40, 40});
    UiImage* check = image("check", toggle->transform(), {0, 0, 40, 40});
    toggle->graphic = check;
    std::vector<bool> heard;
    toggle->addListener([&](bool on) { heard.push_back(on); });
    frames(1);
    EXPECT_FALSE(check->enabled());

    click({120, 120});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(check->enabled());
    click({120, 120});
    EXPECT_FALSE(toggle->isOn());
    // The silent setter puts the toggle on first, so the setIsOn call after it finds nothing to
    // change.
    toggle->setIsOnWithoutNotify(true);
    toggle->setIsOn(true);  // no change, no word
    // Two clicks give two entries; neither setter adds a third.
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    EXPECT_TRUE(check->enabled());

    toggle->interactable = false;
    click({120, 120});
    EXPECT_TRUE(toggle->isOn());
}

class SliderTest : public WidgetsTest {
protected:
    // Fill area inset 10 from each end of a 420-wide slider: it runs from x = 110 to 510.
    Slider* slider = control<Slider>("slider", root(), {100, 100, 420, 20});
    // Members initialise in declaration order, and each box needs its parent: slider, then area,
    // then fill.
    RectTransform* area = box("Fill Area", slider->transform(), {});
    RectTransform* fill = box("Fill", area->transform(), {});
    std::vector<float> heard;

    SliderTest() {
        area->stretch();
        area->sizeDelta = {-20, 0};
        // With no size of its own the fill ends exactly on its anchors, so at 0.75 its right edge
        // is 110 + 0.75 * 400 = 410.
        fill->sizeDelta = {};
        slider->fillRect = fill;
        slider->minValue = 0;
        slider->maxValue = 10;
        slider->addListener([&](float v) { heard.push_back(v); });
    }
};

TEST_F(SliderTest, PressAndDragSetTheValueAlongTheFillArea) {
    // (210 - 110) / 400 is 0.25 of the way, and 0.25 of the range 0 to 10 is 2.5.
    pointer({210, 110}, true);
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);
    pointer({410, 50}, true);  // off the slider, still dragging it
    EXPECT_FLOAT_EQ(slider->value(), 7.5f);
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.75f);
    EXPECT_NEAR(fill->screenRect().max().x, 410.0f, 1e-3f);
    // Past the area's end at 510, so the value stops at the maximum.
    pointer({900, 50}, true);
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);
    pointer({900, 50}, false);
    pointer({0, 110}, true);  // a press off the slider moves nothing
    pointer({0, 110}, false);
    EXPECT_EQ(heard, (std::vector<float>{2.5f, 7.5f, 10.0f}));
}

TEST_F(SliderTest, ValuesAreClampedAndRoundedForWholeNumbers) {
    slider->wholeNumbers = true;
    // No frame runs after this press, so the later values come from the setters alone.
    pointer({160, 110}, true);  // 1.25
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    slider->setValue(-4.0f);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    slider->setValue(12.6f);
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);
    slider->setValueWithoutNotify(4.4f);
    EXPECT_FLOAT_EQ(slider->value(), 4.0f);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.4f);
    // The silent set to 4 is absent; the others are reported as stored, after rounding and
    // clamping.
    EXPECT_EQ(heard, (std::vector<float>{1.0f, 0.0f, 10.0f}));
}

class InputFieldTest : public WidgetsTest {
protected:
    InputField* field = control<InputField>("field", root(), {100, 300, 300, 40});
    Text* shown = box("Text", field->transform(), {0, 0, 300, 40})->gameObject().addComponent<Text>();
    Text* hint = box("Placeholder", field->transform(), {0, 0, 300, 40})->gameObject().addComponent<Text>();
    std::vector<std::string> ended;

    InputFieldTest() {
        field->textComponent = shown;
        field->placeholder = hint;
        field->addEndEditListener([&](const std::string& text) { ended.push_back(text); });
    }
    void type(const char* text) {
        world().ui().typeText(text);
        frames(1);
    }
    // The release gets its own frame, so a later call is a new press and not a key still held.
    void pressReturn() {
        world().input().setKey(Key::Return, true);
        frames(1);
        world().input().setKey(Key::Return, false);
        frames(1);
    }
};

TEST_F(InputFieldTest, TypesIntoTheFocusedFieldUpToTheLimitAndEndsOnReturn) {
    field->characterLimit = 8;
    // Text typed without focus is lost, not queued: the field's text later starts at h.
    type("ignored");  // not focused yet
    click({150, 320});
    ASSERT_TRUE(field->isFocused());
    EXPECT_FALSE(hint->enabled());

    // The limit counts characters, not bytes: the eight kept here take ten bytes.
    type("h\xC3\xA9llo w\xC3\xB6rld");  // "héllo wörld", cut at eight characters
    EXPECT_EQ(field->text(), "h\xC3\xA9llo w\xC3\xB6");
    type("\b\b");  // each erases a whole character, accents included
    EXPECT_EQ(field->text(), "h\xC3\xA9llo ");
    // Six characters are held, so < and b fill the limit of eight and > is cut by it, not by any
    // tag handling.
    type("\t<b>\n");  // control characters are dropped; tags are plain text here
    EXPECT_EQ(field->text(), "h\xC3\xA9llo <b");
    // rfind from position 0 is a prefix test, which leaves room for a caret after the text.
    EXPECT_EQ(shown->text.rfind(field->text(), 0), 0u);
    EXPECT_FALSE(shown->richText);

    pressReturn();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"h\xC3\xA9llo <b"}));
    EXPECT_EQ(shown->text, field->text());  // no caret once the edit is over
    type("more");
    EXPECT_EQ(field->text(), "h\xC3\xA9llo <b");
}

TEST_F(InputFieldTest, ClickingElsewhereEndsTheEditOnce) {
    click({150, 320});
    type("abc");
    click({900, 600});
    // The second click finds no edit in progress, so it must not report another end.
    click({900, 600});
    EXPECT_EQ(ended, (std::vector<std::string>{"abc"}));
    EXPECT_EQ(EventSystem::currentSelected(), nullptr);

    field->setText("");
    frames(1);
    EXPECT_TRUE(hint->enabled());
    // Ended from code while focused: the next click focuses it again.
    click({150, 320});
    field->endEdit();
    click({150, 320});
    EXPECT_TRUE(field->isFocused());
    // endEdit added the second entry; focusing again adds none.
    EXPECT_EQ(ended.size(), 2u);
}

TEST_F(InputFieldTest, SetTextKeepsToTheLimit) {
    field->characterLimit = 3;
    // Four two-byte characters against a limit of three: six bytes must remain, with none split.
    field->setText("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");
    EXPECT_EQ(field->text(), "\xC3\xA9\xC3\xA9\xC3\xA9");
}

}  // namespace
}  // namespace skid

namespace skid {
namespace {

class KeyShortcutTest : public testing::UiTest {
protected:
    // The listener holds a reference to the caller's counter, which must outlive the button's
    // clicks. The buttons may share one rectangle because keys click them here, not the pointer.
    Button* counted(const char* name, int& clicks, Transform& parent) {
        Button* b = control<Button>(name, parent, {0, 0, 100, 40});
        b->addListener([&clicks] { ++clicks; });
        return b;
    }
    void tap(Key key) {
        world().input().tapKey(key);
        frames(2);  // pressed, then let go
    }
};

TEST_F(KeyShortcutTest, AKeyClicksTheFirstShownButtonOnceAndOnlyWhileItsScreenIsUp) {
    // A screen whose Return brings up the next one, made first so it hears the key first.
    GameObject* opener = GameObject::create("Opener");
    opener->transform().setParent(&canvas->transform(), false);
    GameObject* screen = GameObject::create("Screen");
    screen->transform().setParent(&canvas->transform(), false);
    Button* open = control<Button>("Open", opener->transform(), {0, 100, 100, 40});
    // The swap happens while Return's press is being handled, which is what could let the new
    // screen take the same press.
    open->addListener([opener, screen] {
        opener->setActive(false);
        screen->setActive(true);
    });
    // The key is left at its default, and the taps of Return below rely on that.
    opener->addComponent<KeyShortcut>()->buttons = {open};
    int drive = 0, buy = 0;
    Button* first = counted("Drive", drive, screen->transform());
    Button* second = counted("Buy", buy, screen->transform());
    auto* keys = screen->addComponent<KeyShortcut>();
    keys->key = Key::Return;
    keys->virtualButton = "Submit";
    keys->buttons = {first, second};
    screen->setActive(false);
    frames(1);

    tap(Key::Return);
    EXPECT_TRUE(screen->activeSelf());
    EXPECT_EQ(drive, 0) << "the press that brought the screen up is not also taken by it";
    tap(Key::Return);
    EXPECT_EQ(drive, 1);
    EXPECT_EQ(buy, 0);
    first->gameObject().setActive(false);
    tap(Key::Return);
    EXPECT_EQ(buy, 1) << "the first one shown";
    // Buy is still shown but cannot be used, so the key must click nothing.
    second->interactable = false;
    tap(Key::Return);
    EXPECT_EQ(buy, 1);
    second->interactable = true;
    world().input().setButton("Submit", true);
    // Held over two frames, yet it may count once.
    frames(2);
    world().input().setButton("Submit", false);
    EXPECT_EQ(buy, 2) << "a pad button, once per press";

    screen->setActive(false);
    tap(Key::Return);
    EXPECT_EQ(buy, 2);

    // Brought up again, now that it has run before, by the same press.
    opener->setActive(true);
    frames(1);
    tap(Key::Return);
    EXPECT_TRUE(screen->activeSelf());
    // Drive is still hidden, so a press leaking through would click Buy and make this 3.
    EXPECT_EQ(buy, 2) << "nor when it comes up again";
}

}  // namespace
}  // namespace skid
