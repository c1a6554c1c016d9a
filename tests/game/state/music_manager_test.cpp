// The map-run radio: random first track, toggling, the next track, the radio area and the
// hand-over between the on-foot and in-car buttons.
#include <set>
#include <string>

#include "game/state/config.h"
#include "game/state/music_manager.h"
#include "game/state/sound_fixture.h"
#include "platform/physics.h"
#include "platform/random.h"

namespace skid {
namespace {

using testing::clipOf;
using testing::SoundTest;

// --- musicManager ---

class MusicManagerTest : public SoundTest {
protected:
    // The clips last a quarter of a second, so a test can wait for several tracks to end without
    // stepping for long. Both buttons are made here, outside the radio's own object, so they
    // survive when a test destroys the radio.
    MusicManagerTest() {
        for (const char* name : {"radio1", "radio2", "radio3"}) clips.push_back(clipOf(name, 0.25f));
        footButton = GameObject::create("foot radio")->addComponent<Button>();
        footButton->targetGraphic = footButton->gameObject().addComponent<UiImage>();
        // The car button has no target graphic: its picture is the image beside it.
        carButton = GameObject::create("car radio")->addComponent<Button>();
        carPicture = carButton->gameObject().addComponent<UiImage>();
    }

    // Builds a radio wired to the shared clips, sprites and buttons, then runs one frame so that
    // callers get it already switched on with a track chosen. A test may call this repeatedly once
    // the previous radio is destroyed.
    musicManager* makeRadio() {
        musicManager* radio = nullptr;
        world().build([&] {
            GameObject* go = GameObject::create("radio");
            go->addComponent<AudioSource>();
            radio = go->addComponent<musicManager>();
            radio->clips = clips;
            radio->onSprite = onSprite;
            radio->offSprite = offSprite;
            radio->footButton = footButton;
            radio->carButton = carButton;
        });
        frames(1);
        return radio;
    }

    // Finds the index of the current clip by comparing pointers, not names. The result is -1 when
    // the source holds none of the three clips.
    int trackOf(musicManager* radio) const {
        for (std::size_t i = 0; i < clips.size(); ++i)
            if (radio->source->clip == clips[i]) return static_cast<int>(i);
        return -1;
    }
    UiImage* footPicture() const { return footButton->targetGraphic.get(); }

    std::vector<std::shared_ptr<AudioClip>> clips;
    std::shared_ptr<Sprite> onSprite = std::make_shared<Sprite>(Sprite{"radio on", 64, 64});
    std::shared_ptr<Sprite> offSprite = std::make_shared<Sprite>(Sprite{"radio off", 64, 64});
    Button* footButton = nullptr;
    Button* carButton = nullptr;
    UiImage* carPicture = nullptr;
};

TEST_F(MusicManagerTest, SwitchesOnAtStartWithARandomFirstTrack) {
    std::set<int> firstTracks;
    // Each seed gets a fresh radio, and the old one is destroyed and a frame run before the next
    // is made, so two radios do not share the buttons.
    for (unsigned long long seed = 1; seed <= 12; ++seed) {
        Random::setSeed(seed);
        musicManager* radio = makeRadio();
        EXPECT_TRUE(radio->isOn());
        EXPECT_TRUE(radio->source->isPlaying());
        EXPECT_EQ(footPicture()->sprite, onSprite);
        firstTracks.insert(trackOf(radio));
        GameObject::destroy(&radio->gameObject());
        frames(1);
    }
    EXPECT_FALSE(firstTracks.contains(-1));
    EXPECT_GT(firstTracks.size(), 1u) << "the first track is drawn, not fixed";
}

TEST_F(MusicManagerTest, ButtonTogglesAndEachSwitchOnAdvancesAndWraps) {
    musicManager* radio = makeRadio();
    const int first = trackOf(radio);
    // No frame runs between clicks, so a track cannot end by itself and each change comes from
    // switching on. Starting at track 2, the three rounds give 0, 1 and 2.
    for (int step = 1; step <= 3; ++step) {
        footButton->click();
        EXPECT_FALSE(radio->isOn());
        EXPECT_FALSE(radio->source->isPlaying());
        EXPECT_EQ(footPicture()->sprite, offSprite);

        footButton->click();
        EXPECT_TRUE(radio->source->isPlaying());
        EXPECT_EQ(footPicture()->sprite, onSprite);
        EXPECT_EQ(trackOf(radio), (first + step) % 3) << "switch-on " << step;
    }
}

TEST_F(MusicManagerTest, PlaysTheNextTrackWhenOneEndsButNotWhileOff) {
    musicManager* radio = makeRadio();
    AudioSource& source = *radio->source;
    int track = trackOf(radio);
    // Four changes are one more than the number of tracks, so the wrap from the last to the first
    // is crossed whatever the random start was.
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(stepUntil([&] { return trackOf(radio) != track; }));
        track = (track + 1) % 3;
        EXPECT_EQ(trackOf(radio), track);
        EXPECT_TRUE(source.isPlaying());
    }
    radio->toggle();
    // One second is four clip lengths, long enough for the radio to move on if it treated being
    // switched off as the end of a track.
    seconds(1.0f);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(trackOf(radio), track);
}

TEST_F(MusicManagerTest, RadioAreaShowsAndHidesTheButton) {
    musicManager* radio = makeRadio();
    auto zone = [](const char* tag) {
        GameObject* go = GameObject::create(tag);
        go->setTag(tag);
        auto* area = go->addComponent<BoxCollider>();
        area->setIsTrigger(true);
        return static_cast<Collider*>(area);
    };
    Collider* radioArea = zone("checkMusic");
    Collider* road = zone("road");

    // The callbacks are called directly, without moving bodies through the physics world. Leaving
    // comes first because the button must be hidden before entering can be seen to show it.
    radio->onTriggerExit(*radioArea);
    EXPECT_FALSE(footButton->gameObject().activeSelf());
    radio->onTriggerEnter(*road);
    EXPECT_FALSE(footButton->gameObject().activeSelf()) << "other triggers leave it alone";
    radio->onTriggerEnter(*radioArea);
    EXPECT_TRUE(footButton->gameObject().activeSelf());
    radio->onTriggerExit(*road);
    EXPECT_TRUE(footButton->gameObject().activeSelf());
}

TEST_F(MusicManagerTest, CarAndFootViewsHandThePictureOver) {
    musicManager* radio = makeRadio();
    footButton->click();  // off while on foot
    // Entering the car copies the current state to the car picture. From then on clicks update
    // only that picture, and the foot picture stays out of date until exitCar() refreshes it.
    radio->enterCar();
    EXPECT_EQ(carPicture->sprite, offSprite);

    carButton->click();  // on from the car: only the car picture changes
    EXPECT_TRUE(radio->isOn());
    EXPECT_EQ(carPicture->sprite, onSprite);
    EXPECT_EQ(footPicture()->sprite, offSprite);

    radio->exitCar();
    EXPECT_EQ(footPicture()->sprite, onSprite);
    // This click switches the radio off, so the foot picture changes while the car picture keeps
    // showing the earlier state.
    footButton->click();
    EXPECT_EQ(footPicture()->sprite, offSprite);
    EXPECT_EQ(carPicture->sprite, onSprite) << "back on foot, the car button is left as it was";
}

TEST_F(MusicManagerTest, ButtonsOutlivingTheRadioDoNothing) {
    musicManager* radio = makeRadio();
    // The buttons still exist after this, so a click reaches whatever the radio registered on
    // them. The foot picture must keep the sprite it got at start.
    GameObject::destroy(&radio->gameObject());
    frames(1);
    footButton->click();
    carButton->click();
    EXPECT_EQ(footPicture()->sprite, onSprite);
}

}  // namespace
}  // namespace skid
