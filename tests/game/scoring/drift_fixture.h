// A drift scorer on "Drifting" with its read-outs, four hand-driven wheels, a race controller,
// a disabled nitro tank (so top-ups stay readable) and the floating label template.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "game/driving/nitro.h"
#include "game/scoring/drift_amount.h"
#include "game/state/config.h"
#include "game/state/sfx_play.h"
#include "game/state/state_fixture.h"
#include "platform/resources.h"

namespace skid::testing {

class DriftTest : public StateTest {
protected:
    static constexpr const char* kLabelName = "DriftScoreLabel";

    DriftAmount* drift = nullptr;
    Text *coinsText = nullptr, *pointsText = nullptr, *ladderText = nullptr, *addText = nullptr;
    UiImage* gauge = nullptr;
    DriftScoreHolder* controller = nullptr;
    nitro* tank = nullptr;
    AudioSource* speaker = nullptr;
    std::shared_ptr<AudioClip> bankSound = std::make_shared<AudioClip>();
    std::array<VehicleWheel*, 4> wheel{};

    explicit DriftTest(bool freeRide = false, std::function<void(DriftAmount&)> configure = {}) {
        Config::freeRide = freeRide;
        bankSound->lengthSeconds = 10.0f;
        Resources::registerTemplate(kLabelName, [] {
            GameObject* label = GameObject::create(kLabelName);
            label->addComponent<Text>();
            label->setActive(false);
            return label;
        });
        world().build([&] {
            auto text = [](const char* name) { return GameObject::create(name)->addComponent<Text>(); };
            coinsText = text("coins");
            pointsText = text("points");
            ladderText = text("multiplier");
            GameObject* panel = GameObject::create("panel");
            addText = text("add");
            addText->transform().setParent(&panel->transform());
            addText->transform().setLocalPosition({3, 4, 0});
            addText->transform().setLocalScale({2, 2, 2});
            addText->fontSize = 40;
            gauge = GameObject::create("gauge")->addComponent<UiImage>();
            controller = GameObject::create("controller")->addComponent<DriftScoreHolder>();
            tank = GameObject::create("tank")->addComponent<nitro>();
            tank->setEnabled(false);
            GameObject* sound = GameObject::create("sfx");
            speaker = sound->addComponent<AudioSource>();
            sfxPlay* player = sound->addComponent<sfxPlay>();

            drift = GameObject::create("Drifting")->addComponent<DriftAmount>();
            drift->driftCoins = coinsText;
            drift->driftText = pointsText;
            drift->driftXText = ladderText;
            drift->addText = addText;
            drift->driftWheel = gauge;
            drift->manager = controller;
            drift->nitrous = tank;
            drift->sfx = player;
            drift->addSFX = bankSound;
            drift->driftValue = 2;
            drift->speedAdd = 100.0f;   // full after a second of skidding
            drift->scoreSpeed = 600.0f;  // 10 points a frame at 1X
            for (int i = 0; i < 4; ++i) {
                wheel[i] = GameObject::create("wheel")->addComponent<VehicleWheel>();
                drift->wheels[i] = wheel[i];
            }
            if (configure) configure(*drift);
        });
    }
    void skid(int skiddingWheels) {
        for (int i = 0; i < 4; ++i) wheel[i]->drift = i < skiddingWheels;
    }
    /// Steps frames until `done` holds; returns the frames taken, or -1 after `limit`.
    int framesUntil(const std::function<bool()>& done, int limit = 2000) {
        for (int i = 1; i <= limit; ++i) {
            frames(1);
            if (done()) return i;
        }
        return -1;
    }
    /// Puts the scorer mid-drift, scoring, with `points` already on it.
    void scoringWith(float points) {
        drift->driftAmount = 100.0f;
        drift->canBeDrifting = true;
        drift->canDrift = true;
        drift->stopCalculate = false;
        drift->addScore = points;
    }
    /// Ends the skid and steps until the drift is banked.
    void bankNow() {
        skid(0);
        ASSERT_GT(framesUntil([&] { return drift->stopCalculate; }), 0);
    }
    std::vector<Text*> floatingLabels() const {
        std::vector<Text*> out;
        for (GameObject* o : world_->objects())
            if (o->name() == kLabelName && !o->destroyPending()) out.push_back(o->getComponent<Text>());
        return out;
    }
};

class FreeRideDriftTest : public DriftTest {
protected:
    FreeRideDriftTest() : DriftTest(true) {}
};

}  // namespace skid::testing
