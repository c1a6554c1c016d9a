// A mission on a straight route of bare waypoints: the player's car is a kinematic body moved by
// hand, the rivals are drivers without cars whose progress the tests set.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/race/cars_positions.h"
#include "game/race/mission_links.h"
#include "game/race/player_position.h"
#include "game/race/waypoints.h"
#include "game/race/zolto_ai.h"
#include "game/state/sfx_play.h"
#include "game/state/state_fixture.h"
#include "platform/audio.h"
#include "platform/physics.h"
#include "platform/ui.h"

namespace skid::testing {

/// The pause menu as the mission sees it, with the complete and failed screens' buttons.
class FakeScreens : public Behaviour, public MissionScreens {
public:
    // A count rather than a flag, so a test can tell one finish from two.
    int finishedCalls = 0;
    Handle<GameObject> complete;
    void PlayerFinishedRace() override { ++finishedCalls; }
    GameObject* raceCompleteScreen() const override { return complete.get(); }
};

/// The drift scorer as the mission sees it.
class FakeScorer : public Behaviour, public MissionDriftScorer {
public:
    int finishCalls = 0;
    bool forMission = false;
    int pending = 0;  // points the finish adds to the controller's total
    std::array<Handle<VehicleWheel>, 4> wheels;
    Handle<DriftScoreHolder> manager;
    void useWheels(const std::array<Handle<VehicleWheel>, 4>& w) override { wheels = w; }
    void scoreForMission() override { forMission = true; }
    // The pending points are not cleared, so a second finish would pay them again: 300 pending and
    // two calls make 600. Without a manager the call is still counted.
    void FinishingRace() override {
        ++finishCalls;
        if (manager) manager->driftScore += pending;
    }
};

// Gives a clip just a name, by which plays() finds it, and a length far beyond the default
// countdown of 4 seconds.
inline std::shared_ptr<AudioClip> longClip(const std::string& name) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->lengthSeconds = 100.0f;
    return clip;
}

class MissionTest : public StateTest {
protected:
    static constexpr int kWaypoints = 10;
    static constexpr float kSpacingM = 20.0f;
    /// Reached 10 m before the last waypoint.
    static constexpr float kWinScore = kWaypoints - 1.01f;

    // The defaults describe a plain race against four rivals that starts at once. The mode flags
    // are copied to the mission one by one, so a drift or timed case has to switch racing off
    // itself if it does not want both.
    struct Setup {
        int rivals = 4;
        bool racing = true, drifting = false, timed = false;
        bool countdown = false;
        float waitingTime = 4.0f;
        float timer = 0.0f, limit = 0.0f, task = 0.0f;
        bool networkFreeRide = false;
    };

    // Starts switched off, so a test that finds the label active knows the mission turned it on.
    Text* label(const std::string& name, Transform* parent = nullptr) {
        GameObject* go = GameObject::create(name);
        if (parent) go->transform().setParent(parent, false);
        go->setActive(false);
        return go->addComponent<Text>();
    }
    // Each button gets its own height on its screen, which lets a test see by position where the
    // mission has moved it.
    GameObject* button(const std::string& name, Transform& parent, Vec2 at) {
        GameObject* go = GameObject::create(name);
        go->transform().setParent(&parent, false);
        go->addComponent<RectTransform>()->anchoredPosition = at;
        return go;
    }

    // Everything is made in one build block, so the links between the objects are complete before
    // the block ends. The tracker and the scorer exist before the mission that refers to them, and
    // the player's values are handed over last.
    void build(const Setup& s) {
        world().build([&] {
            GameObject::create("AILevel");
            route = GameObject::create("route")->addComponent<Waypoints_Holder>();
            // The waypoints stand at z = 20, 40 and so on up to 200, with the player starting at
            // 0.
            for (int i = 1; i <= kWaypoints; ++i) route->checkRay({0.0f, 0.0f, kSpacingM * static_cast<float>(i)});

            GameObject* pauseObject = GameObject::create("PauseMenu");
            screens = pauseObject->addComponent<FakeScreens>();
            GameObject* complete = GameObject::create("CompleteRaceUI");
            screens->complete = complete;
            next = button("Next", complete->transform(), {0, 100});
            restart = button("Restart", complete->transform(), {0, 0});
            button("Garage", complete->transform(), {0, -100});
            menu = button("Menu", complete->transform(), {0, -200});
            failed = GameObject::create("FailedUI");
            // The failed screen starts hidden. Its two buttons sit at heights 100 and 0, while
            // Restart and Menu on the complete screen start at 0 and -200, so a move onto these
            // spots can be told from no move.
            failed->setActive(false);
            button("Respawn (1)", failed->transform(), {0, 100});
            button("Menu (1)", failed->transform(), {0, 0});
            allUI = GameObject::create("AllUI");

            GameObject* drifting = GameObject::create("Drifting");
            scorer = drifting->addComponent<FakeScorer>();

            GameObject* player = GameObject::create("Player");
            // Kinematic, so neither gravity nor contacts shift the car between the positions
            // driveTo gives it.
            player->addComponent<Rigidbody>()->setIsKinematic(true);
            car = player->addComponent<VehicleController>();
            tracker = player->addComponent<playerPosition>();

            GameObject* effects = GameObject::create("sfxPlay");
            source = effects->addComponent<AudioSource>();
            auto* sfx = effects->addComponent<sfxPlay>();

            mission = GameObject::create("Mission")->addComponent<CarsPositions>();
            // The scorer adds its pending points to the mission's own driftScore, so the mission
            // sees them as soon as FinishingRace returns.
            scorer->manager = mission;
            for (int i = 0; i < s.rivals; ++i) {
                // A bare driver with no vehicle or body beside it; nothing moves it, so its
                // progress stays what a test writes into it. The same pointer goes into the
                // fixture's list and the mission's, in the same order.
                auto* rival = GameObject::create("Rival" + std::to_string(i))->addComponent<ZoltoAI>();
                rivals.push_back(rival);
                mission->cars.emplace_back(rival);
            }
            mission->isRacing = s.racing;
            mission->isDrifting = s.drifting;
            mission->isTime = s.timed;
            mission->isNetworkFreeRide = s.networkFreeRide;
            mission->wayholder = route;
            mission->winScore = kWinScore;
            mission->wayChangeDistPlayer = 2.0f;
            mission->waitAfterStart = s.countdown;
            mission->waitingTime = s.waitingTime;
            mission->timer = s.timer;
            mission->TimeLimiter = s.limit;
            mission->driftTask = s.task;
            mission->DriftingUI = drifting;
            mission->FailedUI = failed;
            mission->AllUI = allUI;
            mission->playerPlaceText = label("PlaceNow");
            mission->playerLapText = label("LapNow");
            for (int i = 0; i < 3; ++i) {
                // Slot 0 is Count3 and slot 2 is Count1, so the index runs upwards as the
                // countdown runs down.
                images[static_cast<std::size_t>(i)] = GameObject::create("Count" + std::to_string(3 - i));
                images[static_cast<std::size_t>(i)]->setActive(false);
                mission->preStartIMG[static_cast<std::size_t>(i)] = images[static_cast<std::size_t>(i)];
            }
            mission->sfx = sfx;
            mission->secSfx = longClip("tick");
            mission->goSfx = longClip("go");
            GameObject* earned = GameObject::create("Earned");
            earned->setActive(false);
            // The coins label hangs under Earned, and both start off. The amount is visible once
            // both have been switched on, not just the label.
            mission->farmedCreditsText = label("Coins", &earned->transform());
            mission->placeText = label("Place");
            mission->scoreText = label("Score");
            mission->highscoreText = label("Highscore");
            mission->newHighscoreText = GameObject::create("NewHighscore");
            mission->newHighscoreText->setActive(false);
            mission->playerPos = tracker;
        });
        // As the car loader does when it places the car.
        mission->setPlayerValues();
    }

    /// An empty world and store for the next case of a table.
    void freshRun() {
        world_.reset();  // before the next one, which takes over the world statics
        world_ = std::make_unique<World>();
        // A new store drops saved coins, level keys and highscores, which would otherwise carry
        // over from the previous case.
        setPrefs(makeMemoryStore());
        // build() overwrites the other pointers but appends to this list, so old entries would be
        // left pointing into the world that is gone.
        rivals.clear();
    }

    /// Puts the player's car `metres` along the route, waypoint by waypoint so none is skipped.
    void driveTo(float metres) {
        Transform& t = car->transform();
        // Steps of 1 m stay below the 2 m reach of a waypoint, so each one is met on the way. The
        // last step is cut to the target: from 0 to 2.5 the car stands at 1, 2 and 2.5. A target
        // behind the car does not move it.
        for (float z = t.position().z; z < metres; z += 1.0f) {
            t.setPosition({0.0f, 0.0f, std::min(z + 1.0f, metres)});
            frames(1);
        }
        // One more frame at the final position lets the mission act on what the last step changed.
        frames(1);
    }
    // Ends on the last waypoint at 200 m, 10 m beyond the point where kWinScore is reached.
    void driveToFinish() { driveTo(kSpacingM * kWaypoints); }
    int plays(const std::string& clip) const {
        int n = 0;
        // Shots without a clip are passed over before the name is read.
        for (const auto& shot : source->oneShots()) n += shot.clip && shot.clip->name == clip ? 1 : 0;
        return n;
    }

    Waypoints_Holder* route = nullptr;
    FakeScreens* screens = nullptr;
    FakeScorer* scorer = nullptr;
    VehicleController* car = nullptr;
    playerPosition* tracker = nullptr;
    CarsPositions* mission = nullptr;
    AudioSource* source = nullptr;
    // The world owns these drivers, so the pointers hold until freshRun replaces it.
    std::vector<ZoltoAI*> rivals;
    std::array<GameObject*, 3> images{};
    GameObject *next = nullptr, *restart = nullptr, *menu = nullptr, *failed = nullptr, *allUI = nullptr;
};

}  // namespace skid::testing
