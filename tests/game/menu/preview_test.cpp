// The intro preview: its clips in turn, the slow-motion pulse switched on, and the skip that
// leads into the tutorial or, once the tutorial is done, straight into the game.
#include <string>
#include <vector>

#include "game/menu/preview_game.h"
#include "game/menu/preview_manager.h"
#include "game/state/config.h"
#include "game/state/keys.h"
#include "game/stunts/time_preview.h"
#include "platform/animation.h"
#include "platform/resources.h"
#include "platform/time.h"
#include "support/world_fixture.h"

namespace skid {
namespace {

// Covers the intro preview through three components: PreviewGame, whose skip ends the intro,
// PreviewManager, which plays numbered clips, and GamePreview, which enables the slow-motion
// pulse. The skip tests call build, then skip through the component and run a frame before
// checking, so that destroyed objects are gone. The stored tutorial key decides whether a skip
// creates the tutorial object or shows the game, and a flag for it must be set before the skip.
// The clip and pulse tests build their own objects.
class PreviewSkipTest : public testing::WorldTest {
protected:
    void build() {
        world().build([&] {
            game = GameObject::create("Game");
            game->setActive(false);
            preview = GameObject::create("IntroPreview");
            first = GameObject::create("PreviewSet");
            next = GameObject::create("PreviewCameras");
            auto* skip = preview->addComponent<PreviewGame>();
            skip->preview = preview;
            skip->game = game;
            skip->firstPreview = first;
            skip->nextPreview = next;
            skipper = skip;
        });
        // The created object has a name of its own, TutorialRun, so finding it proves that the
        // template registered as "Tutorial" was used.
        Resources::registerTemplate("Tutorial", [] { return GameObject::create("TutorialRun"); });
        Time::setTimeScale(0.1f);  // caught in a slow-motion pulse
    }

    Handle<GameObject> game, preview, first, next;
    Handle<PreviewGame> skipper;
};

TEST_F(PreviewSkipTest, WithoutTheTutorialDoneTheSkipCreatesIt) {
    build();
    // Choosing a driver also performs the skip; no separate call to Skip follows.
    skipper->selectMan();
    frames(1);
    EXPECT_TRUE(Config::isMan);
    EXPECT_FALSE(preview->activeSelf());
    EXPECT_FALSE(first || next) << "the preview's objects are gone";
    EXPECT_NE(GameObject::find("TutorialRun"), nullptr);
    EXPECT_FALSE(game->activeSelf()) << "the tutorial hands over to the game itself";
    EXPECT_TRUE(keys::skip().isSet());
    EXPECT_TRUE(Config::wasPreview);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // The handle turns false once its component is destroyed, which is how the removal shows.
    EXPECT_FALSE(skipper) << "the skip removes itself";
}

TEST_F(PreviewSkipTest, WithTheTutorialDoneTheSkipShowsTheGame) {
    keys::tutorial().set();  // the game never writes it; a store may hold it
    build();
    skipper->selectGirl();
    skipper->Skip();  // the same frame's key press as well
    frames(1);
    EXPECT_FALSE(Config::isMan);
    EXPECT_TRUE(game->activeSelf());
    EXPECT_EQ(GameObject::find("TutorialRun"), nullptr);
    EXPECT_FALSE(first || next);
    EXPECT_TRUE(keys::skip().isSet());
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(PreviewSkipTest, ASecondSkipInTheSameFrameCreatesOneTutorial) {
    build();
    skipper->Skip();
    // The component still exists until the frame has run, so this second call reaches it and must
    // not create another tutorial.
    skipper->Skip();
    frames(1);
    // Counts by name over all objects, because a lookup with find returns a single object and
    // would not reveal a duplicate.
    int runs = 0;
    for (GameObject* go : world().objects())
        if (go->name() == "TutorialRun") ++runs;
    EXPECT_EQ(runs, 1);
}

TEST_F(PreviewSkipTest, AMissingTutorialStillLeadsIntoTheGame) {
    build();
    // Registered after build so that it takes the place of the template build set under the same
    // name. Its null result must make the skip fall back to showing the game.
    Resources::registerTemplate("Tutorial", [] { return static_cast<GameObject*>(nullptr); });
    skipper->Skip();
    frames(1);
    EXPECT_TRUE(game->activeSelf());
}

class PreviewManagerTest : public testing::WorldTest {};

TEST_F(PreviewManagerTest, PlaysTheClipsOneToNThenShowsTheGame) {
    std::vector<std::string> played;
    Handle<Animation> anim;
    Handle<GameObject> game, preview;
    world().build([&] {
        game = GameObject::create("Game");
        game->setActive(false);
        preview = GameObject::create("Preview");
        GameObject* rig = GameObject::create("Rig");
        rig->transform().setParent(&preview->transform());
        anim = rig->addComponent<Animation>();
        // Names run from 1, as the manager counts them. Each clip lasts half a second and ends at
        // a z equal to its number, so the final position tells which clip finished last.
        for (int i = 1; i <= 3; ++i)
            anim->clips.push_back({"Preview " + std::to_string(i), {{0.0f, {}}, {0.5f, {0, 0, float(i)}}}});
        auto* manager = GameObject::create("PreviewManager")->addComponent<PreviewManager>();
        manager->anim = anim;
        manager->countAnims = 3;
        manager->Game = game;
        manager->preview = preview;
    });
    // The limit ends the loop if the preview never closes. Three half-second clips need about 90
    // frames at 60 a second, well within 200.
    for (int frame = 0; frame < 200 && preview->activeSelf(); ++frame) {
        frames(1);
        // Notes a clip only when its name differs from the last one noted, so the many frames of
        // one clip give one entry.
        if (anim->isPlaying() && (played.empty() || played.back() != anim->currentClip()))
            played.push_back(anim->currentClip());
        if (played.size() < 3) {
            EXPECT_FALSE(game->activeSelf()) << "shown before the last clip";
        }
    }
    EXPECT_EQ(played, (std::vector<std::string>{"Preview 1", "Preview 2", "Preview 3"}));
    EXPECT_TRUE(game->activeSelf());
    EXPECT_FALSE(preview->activeSelf());
    EXPECT_EQ(anim->transform().localPosition(), Vec3(0, 0, 3)) << "the last clip played to its end";
}

TEST_F(PreviewManagerTest, GamePreviewSwitchesThePulseOnAtItsFirstFrame) {
    Handle<TimePREVIEW> pulse;
    world().build([&] {
        GameObject* camera = GameObject::create("PreviewCamera");
        pulse = camera->addComponent<TimePREVIEW>();
        // Starts disabled so that the switch can be seen. It is still off after the build and on
        // after one frame, which places the change in the first frame and not at creation.
        pulse->setEnabled(false);
        GameObject::create("GamePreview")->addComponent<GamePreview>()->cam = camera;
    });
    EXPECT_FALSE(pulse->enabled());
    frames(1);
    EXPECT_TRUE(pulse->enabled());
}

}  // namespace
}  // namespace skid
