// A flat free-ride map with the player's car from the content resources, and the drift scorer,
// pause menu, level line and stunt rigs as the map builds them. The car is made kinematic, so
// the vehicle package leaves `groundedAll` alone and tests say when it flies.
#pragma once

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "content/content.h"
#include "content/scenes/free_ride_parts.h"
#include "content/world/stunt_rigs.h"
#include "game/driving/driving_fixture.h"
#include "game/driving/pause_menu.h"
#include "game/driving/select_car.h"
#include "game/scoring/drift_amount.h"
#include "game/scoring/flight_bonus.h"
#include "game/scoring/forward_spin_pos.h"
#include "game/scoring/spin_check.h"
#include "game/scoring/tricks.h"
#include "game/state/sfx_play.h"
#include "platform/rewind.h"
#include "platform/time.h"

namespace skid::testing {

class StuntScoringTest : public DrivingTest {
protected:
    static constexpr const char* kDriftLabel = "DriftScoreLabel";

    struct Label {
        std::string name;
        std::string points;
        bool operator==(const Label&) const = default;
        friend void PrintTo(const Label& l, std::ostream* os) { *os << '"' << l.name << "\" " << l.points; }
    };

    explicit StuntScoringTest(bool spawnCar = true) {
        content::registerContent();
        Config::freeRide = true;
        Config::multiplayer = !spawnCar;
        world().build([&] {
            slab("Ground", {0, -0.5f, 0}, {400, 1, 400});
            clock = GameObject::create("TimeRewind")->addComponent<TimeRewindManager>();
            GameObject::create("LevelLine")->addComponent<LevelLine>();
            GameObject* sound = GameObject::create("sfxPlay");
            speaker = sound->addComponent<AudioSource>();
            sfx = sound->addComponent<sfxPlay>();
            hud = GameObject::create("HUD");
            drift = content::buildDriftScorer(hud->transform(), sfx);
            pause = GameObject::create("PauseMenu")->addComponent<pauseMenu>();
            GameObject* spawn = GameObject::create("spawn");
            spawn->transform().setPosition({0, 0.6f, 0});
            GameObject* moveOn = GameObject::create("MoveOn");
            loader = moveOn->addComponent<SelectCar>();
            loader->spawnPoses.emplace_back(&spawn->transform());
            loader->pause = pause;
            loader->drift = drift;
            loader->UseNitro = false;
            rigs = content::buildStuntRigs(*loader, *pause, *drift, sfx, hud->transform());
        });
        // The pause menu starts the map at play speed; these cases count plain seconds.
        Time::setTimeScale(1.0f);
        if (spawnCar) holdCar();
    }

    /// Takes the car out of the simulation; its rotation and `groundedAll` are the test's.
    void holdCar() {
        loader->car->setIsKinematic(true);
        controller = loader->currentCar.get();
    }
    void fly(bool airborne) { controller->groundedAll = airborne; }
    void setRewinding(bool on) { clock->setTimeScale(on ? RewindManager::kRewindTimeScale : 1.0f); }

    /// Feeds one whole turn to a counter, the way its probe passes the zones.
    static void turn(SpinCounter& counter, bool positive) {
        for (const char* zone : positive ? std::vector<const char*>{"1", "2", "3", "4", "CHECK"}
                                         : std::vector<const char*>{"4", "3", "2", "1", "CHECK"})
            counter.passZone(zone);
    }
    void forwardFlip() { turn(*rigs.flips, false); }
    void backFlip() { turn(*rigs.flips, true); }
    void leftRoll() { turn(*rigs.spins, true); }
    void rightRoll() { turn(*rigs.spins, false); }

    /// Stunt labels on screen, oldest first.
    std::vector<Label> stuntLabels() const {
        std::vector<Label> out;
        for (GameObject* o : world_->objects()) {
            if (o->name() != content::kStuntLabelTemplate || o->destroyPending()) continue;
            const Text* points = o->transform().child(0)->gameObject().getComponent<Text>();
            out.push_back({o->getComponent<Text>()->text, points->text});
        }
        return out;
    }
    std::vector<GameObject*> named(const std::string& name) const {
        std::vector<GameObject*> out;
        for (GameObject* o : world_->objects())
            if (o->name() == name && !o->destroyPending()) out.push_back(o);
        return out;
    }

    TimeRewindManager* clock = nullptr;
    AudioSource* speaker = nullptr;
    sfxPlay* sfx = nullptr;
    GameObject* hud = nullptr;
    DriftAmount* drift = nullptr;
    pauseMenu* pause = nullptr;
    SelectCar* loader = nullptr;
    VehicleController* controller = nullptr;
    content::StuntRigs rigs;
};

}  // namespace skid::testing
