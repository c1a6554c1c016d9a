/*
 * Turns the flags set by the spin counters into named stunts and pays their points when the car
 * lands. Points gather in score during a flight; flightStep() runs first and pays them on the
 * landing frame, then decisionStep() drops a turn still undecided. Here groundedAll is true while
 * the car is airborne, as the inAirTime count shows. CrashScore() clears the gathered points, so
 * the next landing pays only what is earned after it.
 */
#include "game/scoring/tricks.h"

#include <string>

#include "game/driving/select_car.h"
#include "game/scoring/drift_amount.h"
#include "game/state/sfx_play.h"
#include "game/state/wallet.h"
#include "platform/debug.h"
#include "platform/resources.h"
#include "platform/rewind.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace skid {

namespace {

constexpr int kPointsPerCoin = 10;
constexpr int kBigJumpPoints = 500;

// Checked in this order; the first whose flags are all set names the stunt.
struct Stunt {
    bool tricks::*first;
    bool tricks::*second;  // null for a single turn
    const char* label;
    int points;
};
// Pairs come before single turns: with forwardFlip and rightBarrel both set, the single entry
// would otherwise win and give 500 instead of 1000.
constexpr Stunt kStunts[] = {
    {&tricks::forwardFlip, &tricks::rightBarrel, "NIGHTMARE FLIP", 1000},
    {&tricks::forwardFlip, &tricks::leftBarrel, "POP FLIP", 1000},
    {&tricks::rightBarrel, &tricks::backwardFlip, "GAZELLE FLIP", 1000},
    {&tricks::leftBarrel, &tricks::backwardFlip, "DRAGON FLIP", 1000},
    {&tricks::forwardFlip, nullptr, "FORWARD FLIP", 500},
    {&tricks::backwardFlip, nullptr, "BACK FLIP", 500},
    {&tricks::leftBarrel, nullptr, "LEFT SPIN", 750},
    {&tricks::rightBarrel, nullptr, "RIGHT SPIN", 750},
};

bool rewinding() { return TimeRewindManager::currentTimeScale() != 1.0f; }

/// A copy of `templateName` under `place`'s parent, at `place`'s local position.
GameObject* copyAt(const std::string& templateName, const Transform& place) {
    GameObject* copy = Resources::instantiate(templateName);
    if (!copy) return nullptr;
    copy->transform().setParent(place.parent(), false);
    copy->transform().setLocalPosition(place.localPosition());
    return copy;
}

Text* firstChildText(const Transform& t) {
    return t.childCount() > 0 ? t.child(0)->gameObject().getComponent<Text>() : nullptr;
}

}  // namespace

void tricks::awake() { LevelLine::emulator = this; }

void tricks::update() {
    // Compared by game object, so the component is looked up again only when the loader's car
    // changes or none is held yet.
    if (selectcar && selectcar->car && !(car && &car->gameObject() == &selectcar->car->gameObject()))
        car = selectcar->car->getComponent<VehicleController>();
    if (!car) return;
    const float dt = Time::deltaTime();
    flightStep(dt);
    decisionStep(dt);
}

void tricks::flightStep(float dt) {
    if (car->groundedAll) {
        inAirTime += dt;
        notGrounded = true;
        return;
    }
    // Lets the landing run once; later frames on the ground stop here.
    if (!notGrounded) return;
    // Awarded before payOut() so that its 500 points are part of the same payment.
    if (inAirTime > bigJumpTime) award("BIG JUMP", kBigJumpPoints);
    payOut();
    notGrounded = false;
    inAirTime = 0.0f;
}

void tricks::decisionStep(float dt) {
    if (rewinding() || !car->groundedAll) {
        closeWindow();
        return;
    }
    if (!determinateStunt) return;
    if (determinateTime > 0.0f) {
        // The wait gives a second turn time to join the first as a pair; a new turn does not
        // restart it.
        determinateTime -= dt;
        return;
    }
    determinateStunt = false;
    determinateTime = kDecisionSeconds;
    for (const Stunt& s : kStunts) {
        if (this->*s.first && (!s.second || this->*s.second)) {
            award(s.label, s.points);
            break;
        }
    }
    forwardFlip = backwardFlip = rightBarrel = leftBarrel = false;
}

void tricks::closeWindow() {
    determinateStunt = false;
    determinateTime = kDecisionSeconds;
    forwardFlip = backwardFlip = rightBarrel = leftBarrel = false;
}

void tricks::award(const char* label, int points) {
    // Added before the display checks, so a missing label costs no points.
    score += points;
    ++stuntsAwarded;
    if (!stuntText) return;
    GameObject* copy = copyAt(addTextStunt, *stuntText);
    if (!copy) return;
    copy->transform().setLocalScale(stuntText->localScale());
    const Text* placeName = stuntText->gameObject().getComponent<Text>();
    const Text* placePoints = firstChildText(*stuntText);
    if (Text* name = copy->getComponent<Text>()) {
        name->text = label;
        if (placeName) name->fontSize = placeName->fontSize;
    }
    if (Text* shown = firstChildText(copy->transform())) {
        // Shows the flight's running total: a 500 flip followed by a 750 spin reads 1250.
        shown->text = std::to_string(score);
        if (placePoints) shown->fontSize = placePoints->fontSize;
    }
}

void tricks::payOut() {
    if (score <= 0) return;
    Debug::log("SPAWN SCORE " + std::to_string(score));
    // A score of 1250 pays 125 coins, but the full 1250 as experience.
    wallet::addCoins(score / kPointsPerCoin);
    if (drift) drift->allScore = wallet::coins();
    LevelLine::addExp(static_cast<float>(score));
    score = 0;
}

void tricks::lvlUP() {
    if (levelUPpos) copyAt(levelUP, *levelUPpos);
    if (sfx) sfx->play(upSfx);
}

void tricks::CrashScore() {
    inAirTime = 0.0f;
    score = 0;
}

}  // namespace skid
