// Pausing and resuming a map run.
#include <string>
#include <utility>
#include <vector>

#include "driving_fixture.h"
#include "game/state/sfx_play.h"
#include "platform/audio.h"
#include "platform/time.h"

namespace skid {
namespace {

// Pauses and resumes a hand-built map run and compares the state on both sides. A pause reaches
// well beyond the menu, into the time scale, the audio listener, the Config volumes, the
// slow-motion component and the rewind clock, and a resume has to put all of it back. Banner
// refreshes are recorded as pairs of arguments, so a test can check both when they happen and with
// what. Each test calls build() and then runs a frame, in which the menu starts, before it acts.
class RecordingBanners : public PromoBanners {
public:
    std::vector<std::pair<int, int>> refreshed;
    void RefreshBanners(int feed, int slot) override { refreshed.emplace_back(feed, slot); }
};

class PauseMenuTest : public testing::DrivingTest {
protected:
    // Can be called several times in one test, provided the old objects are destroyed and a frame
    // is run in between; otherwise two menus would answer the same key.
    void build() {
        world().build([&] {
            slow = GameObject::create("camera")->addComponent<stoptime>();
            clock = GameObject::create("TimeRewind")->addComponent<TimeRewindManager>();
            controls = GameObject::create("Controls");
            pauseScreen = GameObject::create("PauseUI");
            for (const char* name : {"Respawn", "Menu"}) {
                GameObject* button = GameObject::create(name);
                button->transform().setParent(&pauseScreen->transform(), false);
            }
            // The heights matter: where Respawn is dropped, the Menu button is expected to move up
            // from -150 to -50.
            respawn().setLocalPosition({0, -50, 0});
            menuButton().setLocalPosition({0, -150, 0});
            pauseScreen->setActive(false);
            GameObject* sfxObject = GameObject::create("sfx");
            clickSource = sfxObject->addComponent<AudioSource>();
            car = carBody("car", {4, 1, 9}, Quat::euler(0, 45, 0));
            // Without gravity the car stays at (4, 1, 9), so the position the menu records can be
            // compared exactly.
            car->setUseGravity(false);

            menu = GameObject::create("PauseMenu")->addComponent<pauseMenu>();
            menu->controlsUI = controls;
            menu->pauseUI = pauseScreen;
            menu->sfx = sfxObject->addComponent<sfxPlay>();
            menu->click = std::make_shared<AudioClip>();
            menu->click->lengthSeconds = 0.2f;
            menu->carRigid = car;
            banners = GameObject::create("CrossPromo")->addComponent<RecordingBanners>();
            menu->promoBanners = banners;
        });
    }
    void pressBack() {
        // The key is only queued here; the menu sees it in the frame that follows.
        world().input().tapKey(Key::Escape);
        frames(1);
    }
    Transform& respawn() const { return *pauseScreen->transform().find("Respawn"); }
    Transform& menuButton() const { return *pauseScreen->transform().find("Menu"); }

    stoptime* slow = nullptr;
    TimeRewindManager* clock = nullptr;
    GameObject *controls = nullptr, *pauseScreen = nullptr;
    AudioSource* clickSource = nullptr;
    Rigidbody* car = nullptr;
    pauseMenu* menu = nullptr;
    RecordingBanners* banners = nullptr;
};

TEST_F(PauseMenuTest, BackKeyPausesAndResumesTheRun) {
    build();
    frames(1);
    Config::volume = 0.7f;
    Config::musicVolume = 0.3f;

    pressBack();
    EXPECT_TRUE(pauseMenu::isPause);
    EXPECT_TRUE(AudioListener::paused());
    EXPECT_FALSE(clock->enabled());
    EXPECT_FALSE(controls->activeSelf());
    EXPECT_TRUE(pauseScreen->activeSelf());
    EXPECT_FALSE(stoptime::globalWork);
    EXPECT_FALSE(slow->enabled());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(clickSource->activeOneShots(), 1);
    // The pause moves the volumes into the save fields and then zeroes them: 0.7 goes to
    // saveVolume, volume becomes 0, and the resume brings 0.7 back.
    EXPECT_EQ(Config::saveVolume, 0.7f);
    EXPECT_EQ(Config::saveMusic, 0.3f);
    EXPECT_EQ(Config::volume, 0.0f);
    EXPECT_EQ(Config::musicVolume, 0.0f);
    // Holding the pause for 30 frames shows that no other component sets time running again.
    frames(30);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(banners->refreshed.empty());

    pressBack();
    EXPECT_FALSE(pauseMenu::isPause);
    EXPECT_FALSE(AudioListener::paused());
    EXPECT_TRUE(clock->enabled());
    EXPECT_TRUE(controls->activeSelf());
    EXPECT_FALSE(pauseScreen->activeSelf());
    EXPECT_TRUE(stoptime::globalWork);
    EXPECT_TRUE(slow->enabled());
    EXPECT_EQ(Time::timeScale(), pauseMenu::kPlayTimeScale);
    EXPECT_EQ(clickSource->activeOneShots(), 2);
    EXPECT_EQ(Config::volume, 0.7f);
    EXPECT_EQ(Config::musicVolume, 0.3f);
    // The list was still empty during the pause, so this single refresh belongs to the resume.
    EXPECT_EQ(banners->refreshed, (std::vector<std::pair<int, int>>{{0, 1}}));
}

TEST_F(PauseMenuTest, BackKeyIsIgnoredDuringWaterRecovery) {
    build();
    menu->waterLoading = true;
    // A long wait keeps the recovery from ending within the frames this test runs.
    menu->waterWait = 10.0f;
    frames(1);
    pressBack();
    EXPECT_FALSE(pauseMenu::isPause);
    EXPECT_FALSE(pauseScreen->activeSelf());
    EXPECT_EQ(Time::timeScale(), pauseMenu::kPlayTimeScale);
}

TEST_F(PauseMenuTest, BackKeyIsIgnoredAfterTheFinishAndWhileTheMenuLoadIsPending) {
    struct Case {
        const char* name;
        void (*block)(pauseMenu&);
    };
    const Case blockers[] = {
        {"race finished", [](pauseMenu& m) { m.finishedRace = true; }},
        {"menu load pending",
         [](pauseMenu& m) {
             m.goLoad = true;
             // The wait must outlast the key press, or the menu scene would load before the key
             // could be checked.
             m.waitLoad = 100.0f;
         }},
    };
    for (const Case& c : blockers) {
        // Both states are tried because a blocked key must neither pause a running game nor resume
        // a paused one.
        for (const bool paused : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (paused ? ", paused" : ", playing"));
            build();
            frames(1);
            if (paused) menu->pause();
            // The block is applied after the optional pause and to the menu just built, since
            // every round has a new one.
            c.block(*menu);
            pressBack();
            // isPause is static and does not vanish with its menu, so a playing round that follows
            // a paused one also depends on it being reset in between.
            EXPECT_EQ(pauseMenu::isPause, paused);
            EXPECT_EQ(pauseScreen->activeSelf(), paused);
            for (GameObject* go : world().objects()) GameObject::destroy(go);
            frames(1);
        }
    }
}

TEST_F(PauseMenuTest, InCarPauseShowsThePauseScreenAndFreezesOnlyALocalGame) {
    for (const bool networked : {false, true}) {
        SCOPED_TRACE(networked ? "networked" : "local");
        Config::multiplayer = networked;
        build();
        frames(1);
        Time::setTimeScale(pauseMenu::kPlayTimeScale);
        Config::volume = 0.7f;
        menu->pauseCar();
        EXPECT_TRUE(menu->pausoCar);
        EXPECT_TRUE(pauseMenu::isPause);
        EXPECT_TRUE(pauseScreen->activeSelf());
        // A networked game goes on for the other players, so its time scale keeps the value set
        // above.
        EXPECT_EQ(Time::timeScale(), networked ? pauseMenu::kPlayTimeScale : 0.0f);
        EXPECT_EQ(clickSource->activeOneShots(), 1);
        // Unlike pause(), the in-car pause leaves the volume alone.
        EXPECT_EQ(Config::volume, 0.7f);
        for (GameObject* go : world().objects()) GameObject::destroy(go);
        frames(1);
    }
}

TEST_F(PauseMenuTest, StartRecordsTheCarSwitchesTheRunOnAndDropsRespawnWhereThereIsNone) {
    struct Case {
        const char* name;
        bool multiplayer;
        int mapMode;
        bool respawnKept;
    };
    // Being networked or being in mode 5 is enough by itself to remove Respawn; it stays in a
    // local run in mode 0.
    for (const Case c : {Case{"free ride", false, 0, true}, Case{"networked", true, 0, false},
                         Case{"mode 5", false, 5, false}}) {
        SCOPED_TRACE(c.name);
        Config::multiplayer = c.multiplayer;
        Config::mapMode = c.mapMode;
        build();
        // All three are switched off first, so finding them on after the frame proves that the
        // menu's start did it.
        stoptime::globalWork = false;
        clock->setEnabled(false);
        slow->setEnabled(false);
        frames(1);
        EXPECT_EQ(menu->pos, Vec3(4, 1, 9));
        EXPECT_NEAR(menu->rot.y, 45.0f, 0.01f);
        EXPECT_TRUE(stoptime::globalWork);
        EXPECT_TRUE(clock->enabled());
        EXPECT_TRUE(slow->enabled());
        EXPECT_EQ(respawn().gameObject().activeSelf(), c.respawnKept);
        // Without Respawn the Menu button takes over its place at -50; otherwise it stays at -150.
        EXPECT_EQ(menuButton().localPosition().y, c.respawnKept ? -150.0f : -50.0f);
        for (GameObject* go : world().objects()) GameObject::destroy(go);
        frames(1);
    }
}

}  // namespace
}  // namespace skid
