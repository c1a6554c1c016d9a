// Random numbers, log, audio playback, UI widgets and input edges.
#include <map>

#include "platform/audio.h"
#include "platform/random.h"
#include "platform/ui.h"
#include "support/world_fixture.h"

namespace skid {
namespace {

class ServicesTest : public testing::WorldTest {};

// Sets just a name and a length, with no samples: playback in these tests is followed by clock
// position, not by sound.
std::shared_ptr<AudioClip> clipOf(const char* name, float seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->lengthSeconds = seconds;
    return clip;
}

TEST_F(ServicesTest, RandomIsSeededAndRangesHaveTheUsualEnds) {
    Random::setSeed(42);
    std::vector<float> first;
    for (int i = 0; i < 5; ++i) first.push_back(Random::value());
    Random::setSeed(42);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Random::value(), first[i]);

    // With three equally likely values, 6000 draws give about 2000 of each, with a standard
    // deviation near 37, so a margin of 200 is wide. A value that never came up would have no
    // entry to check, but the other two would then average 3000 and fail.
    std::map<int, int> counts;
    for (int i = 0; i < 6000; ++i) {
        const int r = Random::range(0, 3);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 3) << "int ranges exclude the maximum";
        ++counts[r];
        const float f = Random::range(-2.0f, 2.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 2.0f);
    }
    for (auto& [value, n] : counts) EXPECT_NEAR(n, 2000, 200) << value;
    // An empty range has no value below its maximum, so it gives back the minimum.
    EXPECT_EQ(Random::range(5, 5), 5);
    EXPECT_LE(Random::insideUnitSphere().magnitude(), 1.0f);
}

TEST_F(ServicesTest, LogKeepsLinesForTests) {
    Debug::log("TIER 1");
    Debug::logWarning("careful");
    EXPECT_TRUE(logged("TIER 1"));
    // matching() takes part of a line: "care" finds "careful".
    EXPECT_EQ(world().log().matching("care").size(), 1u);
    EXPECT_EQ(world().log().entries().back().level, LogLevel::Warning);
}

TEST_F(ServicesTest, AudioPlaybackAdvancesWithRealTimeAndPitch) {
    auto clip = clipOf("ost1", 1.0f);
    auto* src = GameObject::create("music")->addComponent<AudioSource>();
    src->clip = clip;
    // At pitch 2 the clip moves two seconds per real second: 0.4 s reaches 0.8 of the 1 s clip,
    // and 0.2 s more would reach 1.2, past its end.
    src->pitch = 2.0f;
    src->play();
    Time::setTimeScale(0.0f);  // the game clock does not hold the music
    seconds(0.4f);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 0.8f, 0.02f);
    seconds(0.2f);
    EXPECT_FALSE(src->isPlaying()) << "a clip that is not looped ends";

    // The same sum with looping on: 0.6 s of real time covers 1.2 s of clip, so playback has to
    // wrap round to be still running.
    src->loop = true;
    src->play();
    seconds(0.6f);
    EXPECT_TRUE(src->isPlaying());

    AudioListener::setPaused(true);
    const float held = src->time();
    seconds(0.3f);
    EXPECT_FLOAT_EQ(src->time(), held);
    AudioListener::setPaused(false);

    // The looping clip is still playing here, so a count of 1 shows that one-shots are counted
    // apart from it.
    src->playOneShot(clipOf("coin", 0.1f));
    EXPECT_EQ(src->activeOneShots(), 1);
    seconds(0.1f);
    EXPECT_EQ(src->activeOneShots(), 0);
}

TEST_F(ServicesTest, PlayOnAwakeAndDisablingSilences) {
    auto* src = GameObject::create("s")->addComponent<AudioSource>();
    EXPECT_FALSE(src->isPlaying());
    // The clip and the flag are set after addComponent, so the source can start by itself only if
    // build() lets the callback finish before it is woken.
    world().build([&] {
        src = GameObject::create("t")->addComponent<AudioSource>();
        src->clip = clipOf("loop", 5.0f);
        src->playOnAwake = true;
    });
    EXPECT_TRUE(src->isPlaying());
    src->gameObject().setActive(false);
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(ServicesTest, ImageFillIsClampedAndButtonsRespectInteractable) {
    auto* img = GameObject::create("bar")->addComponent<UiImage>();
    img->setFillAmount(1.7f);
    EXPECT_EQ(img->fillAmount(), 1.0f);
    img->setFillAmount(-3.0f);
    EXPECT_EQ(img->fillAmount(), 0.0f);

    auto* button = GameObject::create("btn")->addComponent<Button>();
    int clicks = 0;
    button->addListener([&] { ++clicks; });
    button->click();
    button->interactable = false;
    button->click();
    // Made interactable again before the object is deactivated, so that inactivity alone has to
    // block the third click. Only the first click counts.
    button->interactable = true;
    button->gameObject().setActive(false);
    button->click();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ServicesTest, KeyDownAndUpLastOneFrame) {
    // The press becomes visible in the next frame. The down edge is gone one frame later while
    // getKey stays true until the release.
    world().input().setKey(Key::Escape, true);
    frames(1);
    EXPECT_TRUE(Input::getKeyDown(Key::Escape));
    EXPECT_TRUE(Input::backPressed());
    frames(1);
    EXPECT_FALSE(Input::getKeyDown(Key::Escape));
    EXPECT_TRUE(Input::getKey(Key::Escape));
    world().input().setKey(Key::Escape, false);
    frames(1);
    EXPECT_TRUE(Input::getKeyUp(Key::Escape));

    // A tap needs no release call: it gives the down edge in one frame and the up edge in the
    // next.
    world().input().tapKey(Key::R);
    frames(1);
    EXPECT_TRUE(Input::getKeyDown(Key::R));
    frames(1);
    EXPECT_TRUE(Input::getKeyUp(Key::R));
}

}  // namespace
}  // namespace skid
