// The free ride's drift scorer on "Drifting" with its read-outs and label template, fed by four
// hand-driven wheels, with a race controller and a disabled nitro tank (so top-ups stay readable).
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "content/scenes/free_ride_parts.h"
#include "game/driving/nitro.h"
#include "game/scoring/drift_amount.h"
#include "game/state/config.h"
#include "game/state/sfx_play.h"
#include "game/state/state_fixture.h"
#include "platform/resources.h"

namespace skid::testing {

// Each test drives the scorer by setting the wheels with skid, or by jumping straight to a scoring
// state with scoringWith, and then stepping frames. The scorer and its read-outs come from the
// same builder as the game scene, so their wiring is tested as well.
class DriftTest : public StateTest {
protected:
    // Has to match the name the scorer gives its labels; otherwise floatingLabels finds none and
    // the checks for an empty list pass for the wrong reason.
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
        // Set before the build because the scorer reads the mode as soon as it is added, not in
        // its first frame.
        Config::freeRide = freeRide;
        bankSound->lengthSeconds = 10.0f;
        world().build([&] {
            GameObject* sound = GameObject::create("sfx");
            speaker = sound->addComponent<AudioSource>();
            sfxPlay* player = sound->addComponent<sfxPlay>();
            GameObject* hud = GameObject::create("HUD");
            drift = content::buildDriftScorer(hud->transform(), player);
            coinsText = drift->driftCoins.get();
            pointsText = drift->driftText.get();
            ladderText = drift->driftXText.get();
            addText = drift->addText.get();
            // An unusual position, scale and font size make it visible whether a floating label
            // really copies the template.
            addText->transform().setLocalPosition({3, 4, 0});
            addText->transform().setLocalScale({2, 2, 2});
            addText->fontSize = 40;
            gauge = drift->driftWheel.get();

            controller = GameObject::create("controller")->addComponent<DriftScoreHolder>();
            tank = GameObject::create("tank")->addComponent<nitro>();
            tank->setEnabled(false);
            drift->manager = controller;
            drift->nitrous = tank;
            drift->addSFX = bankSound;
            drift->scoreSpeed = 600.0f;  // 10 points a frame at 1X
            for (int i = 0; i < 4; ++i) {
                wheel[i] = GameObject::create("wheel")->addComponent<VehicleWheel>();
                drift->wheels[i] = wheel[i];
            }
            // Runs last in the build, so a test can override whatever the fixture has set, before
            // the first frame.
            if (configure) configure(*drift);
        });
    }
    void skid(int skiddingWheels) {
        // Sets all four wheels each time: the first ones skid and the rest are cleared, so skid(0)
        // stops every wheel.
        for (int i = 0; i < 4; ++i) wheel[i]->drift = i < skiddingWheels;
    }
    /// Puts the scorer mid-drift, scoring, with `points` already on it.
    void scoringWith(float points) {
        // Skips the sixty or so frames of filling. The wheels, the ladder label and the kept level
        // are not touched, so a test that needs the skid to go on must call skid as well.
        drift->driftAmount = 100.0f;
        drift->canBeDrifting = true;
        drift->canDrift = true;
        drift->stopCalculate = false;
        drift->addScore = points;
    }
    /// Ends the skid and steps until the drift is banked.
    void bankNow() {
        skid(0);
        // Waits for the gauge to drain, which is what triggers the bank. A failed ASSERT only
        // leaves this helper, so the calling test carries on to its own checks.
        ASSERT_GT(framesUntil([&] { return drift->stopCalculate; }), 0);
    }
    std::vector<Text*> floatingLabels() const {
        std::vector<Text*> out;
        // Labels already marked for destruction are left out, since they can still be listed among
        // the world's objects.
        for (GameObject* o : world_->objects())
            if (o->name() == kLabelName && !o->destroyPending()) out.push_back(o->getComponent<Text>());
        return out;
    }
};

class FreeRideDriftTest : public DriftTest {
protected:
    // The mode has to go through the base constructor, because the world is built there and a
    // change made in this body would come too late.
    FreeRideDriftTest() : DriftTest(true) {}
};

}  // namespace skid::testing
