// Sound and music players: effect volume and pitch, the menu soundtrack cycle, ambient pauses
// and the fading jingle.
#include <set>
#include <string>

#include "game/state/config.h"
#include "game/state/discover_music.h"
#include "game/state/gameplay_music.h"
#include "game/state/music_on.h"
#include "game/state/music_player.h"
#include "game/state/sfx_play.h"
#include "game/state/sound_fixture.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/time.h"

namespace skid {
namespace {

using testing::clipOf;
using testing::SoundTest;


// The sound cases steer the players through shared settings: the volumes in Config and the time
// scale in Time. A test builds a source and a player, changes those settings, steps frames or
// calls the player, and reads the result from the AudioSource. Short clips let tracks end quickly,
// and long ones keep playing while something else is measured.
class SfxPlayTest : public SoundTest {};

TEST_F(SfxPlayTest, PitchFollowsTimeScaleAndVolumeOnceAppliesToOneCall) {
    sfxPlay* sfx = nullptr;
    AudioSource* local = nullptr;
    world().build([&] {
        GameObject* go = GameObject::create("sfx");
        local = go->addComponent<AudioSource>();
        sfx = go->addComponent<sfxPlay>();
    });
    // Five seconds long and no frame is stepped, so all four one-shots are still active when they
    // are counted at the end.
    auto splash = clipOf("splash", 5.0f);
    Config::volume = 0.8f;

    // The flag alternates, so each plain call after a changed one shows whether the reduction
    // leaked. A changed call plays at 0.8 * 0.3 = 0.24.
    const struct {
        float timeScale;
        bool volumeChange;
        float expectedScale;
    } calls[] = {
        {1.0f, false, 0.8f},
        {0.25f, true, 0.8f * 0.3f},  // the water splash
        {2.0f, false, 0.8f},         // the flag was cleared by the previous call
        {0.5f, true, 0.8f * 0.3f},
    };
    for (const auto& c : calls) {
        Time::setTimeScale(c.timeScale);
        sfx->volumeChange = c.volumeChange;
        // Set on every pass, even when the flag is off, to show that the value alone has no
        // effect.
        sfx->volumeOnce = 0.3f;
        sfx->play(splash);
        EXPECT_FLOAT_EQ(local->pitch, c.timeScale);
        // Stops the test here if nothing was played, since back() on an empty list is undefined.
        ASSERT_FALSE(local->oneShots().empty());
        EXPECT_FLOAT_EQ(local->oneShots().back().volumeScale, c.expectedScale)
            << "time scale " << c.timeScale;
        EXPECT_FALSE(sfx->volumeChange);
    }
    EXPECT_EQ(local->activeOneShots(), 4);
    EXPECT_FALSE(local->isPlaying()) << "one-shots leave the main clip alone";
}

TEST_F(SfxPlayTest, SceneSourceWinsOverTheLocalOne) {
    AudioSource* scene = nullptr;
    AudioSource* local = nullptr;
    sfxPlay* sfx = nullptr;
    world().build([&] {
        scene = makeSource("effects");
        GameObject* go = GameObject::create("sfx");
        local = go->addComponent<AudioSource>();
        sfx = go->addComponent<sfxPlay>();
        // Both sources exist, so this case decides precedence. The previous test leaves this field
        // unset and the local source is used.
        sfx->source = scene;
    });
    sfx->play(clipOf("nitro", 1.0f));
    EXPECT_EQ(scene->activeOneShots(), 1);
    EXPECT_EQ(local->activeOneShots(), 0);
}

// --- gameplayMusic ---

class GameplayMusicTest : public SoundTest {};

TEST_F(GameplayMusicTest, FollowsTheEffectVolumeEveryFrame) {
    AudioSource* music = makeSource("music");
    GameObject::create("gameplay")->addComponent<gameplayMusic>()->source = music;
    Config::volume = 0.3f;
    // Deliberately different from the effect volume, so following the wrong setting would fail the
    // check.
    Config::musicVolume = 0.9f;
    frames(1);
    EXPECT_FLOAT_EQ(music->volume, 0.3f);
    Config::volume = 0.0f;
    frames(1);
    EXPECT_FLOAT_EQ(music->volume, 0.0f);
}

// --- MusicOn ---

class MusicOnTest : public SoundTest {
protected:
    // Registers the tracks by name as resources, because the tests hand MusicOn no clips. At a
    // tenth of a second each, a full cycle passes quickly.
    MusicOnTest() {
        for (int n = 1; n <= 3; ++n) {
            const std::string name = "ost" + std::to_string(n);
            Resources::registerAsset<AudioClip>(name, clipOf(name, 0.1f));
        }
    }
    /// Names of the tracks as they start, until `count` have been heard.
    std::vector<std::string> listen(AudioSource* source, std::size_t count) {
        std::vector<std::string> heard;
        std::shared_ptr<AudioClip> last;
        stepUntil([&] {
            // A track is recorded once, when the playing clip differs from the last one recorded.
            // The same clip played twice in a row would therefore count once. If stepping gives up
            // early, the list comes back short and the caller's comparison fails.
            if (source->clip && source->clip != last && source->isPlaying()) {
                last = source->clip;
                heard.push_back(last->name);
            }
            return heard.size() >= count;
        });
        return heard;
    }
};

TEST_F(MusicOnTest, CyclesTheThreeTracksAtTheMusicVolume) {
    AudioSource* source = nullptr;
    world().build([&] {
        GameObject* go = GameObject::create("menu music");
        source = go->addComponent<AudioSource>();
        go->addComponent<MusicOn>();
    });
    Config::musicVolume = 0.7f;
    Config::volume = 0.2f;
    // The fourth name shows the wrap back to the first track.
    EXPECT_EQ(listen(source, 4), (std::vector<std::string>{"ost1", "ost2", "ost3", "ost1"}));
    EXPECT_FLOAT_EQ(source->volume, 0.7f);
    Config::musicVolume = 0.0f;
    frames(1);
    EXPECT_FLOAT_EQ(source->volume, 0.0f) << "muting takes effect while a track plays";
}

TEST_F(MusicOnTest, NextSceneContinuesTheSequence) {
    AudioSource* first = makeSource("menu music");
    first->gameObject().addComponent<MusicOn>();
    EXPECT_EQ(listen(first, 2), (std::vector<std::string>{"ost1", "ost2"}));
    GameObject::destroy(&first->gameObject());
    frames(1);
    // The position lives in Config rather than in the component, so it outlasts the destroyed
    // object. After two tracks it is 2, and the next player begins with the third.
    EXPECT_EQ(Config::musicN, 2);

    AudioSource* second = makeSource("garage music");
    second->gameObject().addComponent<MusicOn>();
    EXPECT_EQ(listen(second, 3), (std::vector<std::string>{"ost3", "ost1", "ost2"}));
}

// --- MusicPlayer ---

class MusicPlayerTest : public SoundTest {};

TEST_F(MusicPlayerTest, ReplaysTheFirstSongAfterEachDrawnPause) {
    const struct {
        float minWait, maxWait;
    } cases[] = {{1.0f, 1.0f}, {1.0f, 1.5f}, {0.2f, 0.3f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "wait " << c.minWait << ".." << c.maxWait);
        AudioSource* source = nullptr;
        world().build([&] {
            GameObject* go = GameObject::create("ambient");
            source = go->addComponent<AudioSource>();
            auto* player = go->addComponent<MusicPlayer>();
            // The second song is there to show that it is never picked: each replay is checked to
            // be the first.
            player->songs = {clipOf("birds", 0.5f), clipOf("wind", 0.5f)};
            player->minWait = c.minWait;
            player->maxWait = c.maxWait;
        });
        frames(1);
        ASSERT_TRUE(source->isPlaying()) << "plays at start";
        EXPECT_EQ(source->clip->name, "birds");

        for (int replay = 0; replay < 4; ++replay) {
            ASSERT_TRUE(stepUntil([&] { return !source->isPlaying(); }));
            int silentFrames = 0;
            // The comma expression adds a frame to the count and yields false, so stepping goes on
            // until the source plays again. Only frames without sound are counted.
            ASSERT_TRUE(stepUntil([&] { return source->isPlaying() || (++silentFrames, false); }));
            // Silence is counted in whole frames, so it may miss the wait by a frame either way.
            const float silence = silentFrames * kFrame;
            // Allows the one-frame miss plus half a frame for rounding in the float arithmetic.
            EXPECT_GE(silence, c.minWait - 1.5f * kFrame) << "replay " << replay;
            EXPECT_LE(silence, c.maxWait + 1.5f * kFrame) << "replay " << replay;
            EXPECT_EQ(source->clip->name, "birds");
        }
        GameObject::destroy(&source->gameObject());
        frames(1);
    }
}

// --- DiscoverMusic ---

class DiscoverMusicTest : public SoundTest {
protected:
    DiscoverMusic* makeJingle() {
        DiscoverMusic* jingle = nullptr;
        world().build([&] {
            GameObject* go = GameObject::create("discovery");
            // The clip is much longer than the fade of about nine seconds, so a stop can only come
            // from the fade and not from the clip running out.
            go->addComponent<AudioSource>()->clip = clipOf("found", 30.0f);
            jingle = go->addComponent<DiscoverMusic>();
        });
        return jingle;
    }
};

TEST_F(DiscoverMusicTest, FadesByGameTimeAtTheEffectVolume) {
    const struct {
        float timeScale, expectedAfterOneSecond;
    } cases[] = {{1.0f, 0.89f}, {0.5f, 0.945f}};
    for (const auto& c : cases) {
        DiscoverMusic* jingle = makeJingle();
        Time::setTimeScale(c.timeScale);
        Config::volume = 0.5f;
        frames(30);
        EXPECT_FLOAT_EQ(jingle->vol, 1.0f) << "nothing fades before it is started";
        jingle->startPlay();
        seconds(1.0f);
        EXPECT_NEAR(jingle->vol, c.expectedAfterOneSecond, 1e-4f) << "time scale " << c.timeScale;
        // The effect volume scales the fading level: 0.89 * 0.5 = 0.445 in the first case.
        EXPECT_NEAR(jingle->source->volume, jingle->vol * 0.5f, 1e-6f);
        GameObject::destroy(&jingle->gameObject());
        frames(1);
    }
}

TEST_F(DiscoverMusicTest, StopsWhenFadedOutAndIsReadyAgainAtFullLevel) {
    DiscoverMusic* jingle = makeJingle();
    AudioSource& source = *jingle->source;
    // The second round reuses the same jingle, which works only if the first stop restored the
    // level. Otherwise it would start already faded out.
    for (int round = 0; round < 2; ++round) {
        jingle->startPlay();
        int playingFrames = 0;
        ASSERT_TRUE(stepUntil([&] { return !source.isPlaying() || (++playingFrames, false); }));
        // 1 / 0.11 s of fading, well before the 30 s clip ends.
        EXPECT_NEAR(playingFrames * kFrame, 1.0f / 0.11f, 2 * kFrame) << "round " << round;
        EXPECT_FLOAT_EQ(jingle->vol, 1.0f);
        // Stopping rewinds the clip, whereas one left running at zero volume would stand about
        // nine seconds in.
        EXPECT_FLOAT_EQ(source.time(), 0.0f) << "stopped, not merely silent";
    }
}

}  // namespace
}  // namespace skid
