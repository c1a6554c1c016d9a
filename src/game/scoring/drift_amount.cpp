/*
 * Runs the detection half of the drift scorer and the ways a drift ends outside normal banking.
 * Each frame update() lets showAndBank() act on the canDrift and stopCalculate flags left by the
 * previous detectDrift(), then detects again. failDrift() throws the pending points away, while
 * FinishingRace() adds them to allScore; both set stopCalculate so that showAndBank() doesn't bank
 * the same drift afterwards.
 */
#include "game/scoring/drift_amount.h"

#include <string>

#include "game/driving/nitro.h"
#include "game/state/config.h"
#include "game/state/keys.h"
#include "platform/resources.h"
#include "platform/time.h"

namespace skid {

void DriftAmount::awake() {
    if (Config::freeRide) isFreeRide = true;
    if (isFreeRide && keys::coins().exists()) allScore = keys::coins().get();
    // Baseline for runningCoins(): with 300 stored coins in free ride, a later total of 340 reads
    // as 40 gained.
    coinsAtStart_ = allScore;
    if (driftCoins) driftCoins->text = std::to_string(allScore);
}

void DriftAmount::update() {
    if (!wheels[3]) return;
    const float dt = Time::deltaTime();
    // Banking before detection means a drift starts draining one frame after the skid ends.
    showAndBank(dt);
    detectDrift(dt);
}

void DriftAmount::detectDrift(float dt) {
    for (std::size_t i = 0; i < goDrift.size(); ++i) goDrift[i] = (wheels[i] && wheels[i]->drift) ? 1 : 0;
    if (goDrift[0] + goDrift[1] + goDrift[2] + goDrift[3] < driftValue) {
        // stopCalculate stays untouched, so a drift already begun remains pending and
        // showAndBank() drains its gauge, then banks it.
        canDrift = false;
        return;
    }
    if (driftAmount < 100.0f) {
        // No points accrue while filling; at the default rate the gauge takes about a second, and
        // an overshoot such as 101.6 is cut to 100 on the next skidding frame.
        driftAmount += dt * speedAdd;
    } else {
        canBeDrifting = true;
        driftAmount = 100.0f;
        addScore += dt * scoreSpeed * static_cast<float>(MultimleScore);
        if (addText && addText->gameObject().activeSelf()) addText->gameObject().setActive(false);
    }
    canDrift = true;
    stopCalculate = false;
}

void DriftAmount::useCar(const Handle<Rigidbody>&, const Handle<VehicleController>& controller) {
    wheels = controller->wheels();
}

void DriftAmount::useNitro(nitro& tank) { nitrous = &tank; }

void DriftAmount::failDrift() {
    canDrift = false;
    driftAmount = 0.0f;
    stopCalculate = true;
    canBeDrifting = false;
    if (addText) addText->color = failColor;
    const int lost = static_cast<int>(addScore);
    if (lost > 0) showFloatingLabel(lost, failColor);
    // runLadder() puts the label back to 1X only while xScore is 1.
    xScore = 1;
    addScore = 0.0f;
}

void DriftAmount::spawnScore(float scoreN) { showFloatingLabel(static_cast<int>(scoreN), Color::white()); }

void DriftAmount::FinishingRace() {
    stopCalculate = true;
    driftAmount = 0.0f;
    canBeDrifting = false;
    allScore += static_cast<int>(addScore);
    if (manager) manager->driftScore = allScore;
}

void DriftAmount::scoreForMission() {
    isFreeRide = false;
    allScore = coinsAtStart_ = 0;
    if (driftCoins) driftCoins->text = std::to_string(allScore);
    if (manager) manager->driftScore = 0;
}

void DriftAmount::addNitro(float val) {
    if (nitrous) nitrous->AddNitroValue(val);
}

void DriftAmount::showFloatingLabel(int number, Color color) {
    if (!addText) return;
    Transform& anchor = addText->transform();
    GameObject* copy = Resources::instantiate(addTextTemplate, anchor.position(), anchor.rotation());
    if (!copy) return;
    Text* label = copy->getComponentInChildren<Text>(true);
    if (label) label->color = color;
    // Placed on the template first, then handed to its parent, so it sits exactly where the
    // template is whatever the copy was built with.
    Transform& placed = copy->transform();
    placed.setParent(&anchor, true);
    placed.setLocalPosition(Vec3::zero());
    placed.setLocalRotation(Quat::identity());
    placed.setParent(anchor.parent(), true);
    if (label) {
        label->text = std::to_string(number);
        label->fontSize = addText->fontSize;
    }
    // Local scale depends on the parent, so it is copied only after the label shares the anchor's
    // parent.
    placed.setLocalScale(anchor.localScale());
    copy->setActive(true);
    GameObject::destroy(copy, kLabelSeconds);
}

}  // namespace skid
