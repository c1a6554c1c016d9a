// The end of a mission: results, coins, records and level completion, and what the run came to.
#include <cmath>
#include <cstdio>

#include "game/race/cars_positions.h"
#include "game/race/player_position.h"
#include "game/race/race_clock.h"
#include "game/state/config.h"
#include "game/state/keys.h"
#include "game/state/wallet.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace skid {

namespace {
// Must stay as long as kPlaceCoins: finishRace() checks the place against this array and uses the
// same index for both.
constexpr std::array<const char*, 5> kPlaceNames{"1st", "2nd", "3rd", "4th", "5th"};

void showLabel(const Handle<Text>& label, const std::string& text) {
    if (!label) return;
    label->text = text;
    label->gameObject().setActive(true);
}

/// Puts `item` where `spot` stands in its own parent.
void moveTo(Transform* item, const Transform* spot) {
    if (!item || !spot) return;
    auto* to = item->gameObject().getComponent<RectTransform>();
    const auto* from = spot->gameObject().getComponent<RectTransform>();
    // An anchored position is relative to the anchors and pivot, so copying it without them could
    // land the item elsewhere.
    if (to && from) {
        to->anchorMin = from->anchorMin;
        to->anchorMax = from->anchorMax;
        to->pivot = from->pivot;
        to->anchoredPosition = from->anchoredPosition;
    } else {
        item->setLocalPosition(spot->localPosition());
    }
}
}  // namespace

// Each active mode is settled and paid on its own, so a mission with several modes pays several
// times. The first call sets `finishedMap`, which stops a second payout and halts the mode clock.
// Multiplayer runs still pay coins and keep records but open no level.
void CarsPositions::RaceFinishing() {
    if (failedMap || finishedMap) return;
    const int placeNow = playerPos ? static_cast<int>(playerPos->position) : 0;
    if (isRacing) finishRace(placeNow);
    if (isDrifting) finishDrift();
    if (!Config::multiplayer) {
        // Read after finishDrift(), because that call banks the pending drift into `driftScore`. A
        // time trial needs no check of its own: one that ran out of time has already returned at
        // the top.
        const bool completed =
            (isRacing && placeNow == 1) || (isDrifting && driftTask <= static_cast<float>(driftScore)) || isTime;
        if (completed) keys::levelOpen(Config::mapNumber).set();
    }
    if (isTime) finishTime();
    finishedMap = true;
}

void CarsPositions::finishRace(int placeNow) {
    int coins = 0;
    // Place 0 (no tracker) and places past 5th keep the label's existing text and earn 0 coins,
    // shown as "+0".
    if (placeNow >= 1 && placeNow <= static_cast<int>(kPlaceNames.size())) {
        const auto slot = static_cast<std::size_t>(placeNow - 1);
        if (placeText) placeText->text = kPlaceNames[slot];
        coins = kPlaceCoins[slot];
    }
    if (placeText) placeText->gameObject().setActive(true);
    payCoins(coins);
    // Second place earns 350 coins but still counts as unsuccessful here.
    if (placeNow != 1) failBtns();
}

void CarsPositions::finishDrift() {
    // Has to come first: the score label, coins, record and task check below all use the total it
    // completes.
    if (auto* scorer = driftScorer()) scorer->FinishingRace();
    if (DriftingUI) DriftingUI->setActive(false);
    showLabel(scoreText, "Your score: " + std::to_string(driftScore));
    // Integer division drops the remainder, so 1239 points pay 123 coins. They are paid even when
    // the task was missed.
    payCoins(driftScore / 10);
    const keys::IntKey best = keys::driftRecord(SceneManager::activeSceneIndex());
    // An equal score leaves the old record standing. Without a stored record any score is saved,
    // even 0. Records go by scene index, while level completion goes by Config::mapNumber.
    if (best.exists() && best.get() >= driftScore) {
        showLabel(highscoreText, "Highscore: " + std::to_string(best.get()));
    } else {
        best.set(driftScore);
        if (newHighscoreText) newHighscoreText->setActive(true);
    }
    if (driftTask > static_cast<float>(driftScore)) failBtns();
}

// A finish at 83.4 s pays 750 - 83.4 = 666.6, cut to 666 coins; one at 800 s would give -50 and
// pays 0.
void CarsPositions::finishTime() {
    showLabel(scoreText, "Your Time: " + raceclock::tenths(timer));
    // A run slower than the purse earns nothing rather than taking coins away.
    payCoins(std::max(0, static_cast<int>(std::trunc(kTimeTrialPurse - timer))));
    const keys::FloatKey best = keys::timeRecord(SceneManager::activeSceneIndex());
    // Lower is better here, the reverse of the drift record; an equal time does not replace the
    // old one.
    if (best.exists() && best.get() <= timer) {
        showLabel(highscoreText, "Highscore: " + raceclock::tenths(best.get()));
    } else {
        best.set(timer);
        if (newHighscoreText) newHighscoreText->setActive(true);
    }
}

void CarsPositions::payCoins(int coins) {
    if (farmedCreditsText) {
        // Appended, not "x" + string: GCC 12 at -O3 warns falsely (-Wrestrict) on that insert.
        showLabel(farmedCreditsText, std::string("+").append(std::to_string(coins)));
        // An active label stays invisible under an inactive parent, so the parent is switched on
        // too.
        if (Transform* parent = farmedCreditsText->transform().parent()) parent->gameObject().setActive(true);
    }
    wallet::addCoins(coins);
}

void CarsPositions::failBtns() {
    GameObject* menuObject = GameObject::find("PauseMenu");
    auto* screens = menuObject ? menuObject->getComponent<MissionScreens>() : nullptr;
    GameObject* complete = screens ? screens->raceCompleteScreen() : nullptr;
    if (!complete) return;
    Transform& buttons = complete->transform();
    // Done before the failed screen is looked up, so "Next" disappears even when there are no
    // spots to move the other buttons to.
    if (Transform* next = buttons.find("Next")) next->gameObject().setActive(false);
    GameObject* failed = FailedUI ? FailedUI.get() : GameObject::find("FailedUI");
    if (!failed) return;
    moveTo(buttons.find("Restart"), failed->transform().find("Menu (1)"));
    moveTo(buttons.find("Menu"), failed->transform().find("Respawn (1)"));
}

MissionOutcome CarsPositions::outcome() const {
    MissionOutcome out;
    out.mode = isRacing ? "race" : isDrifting ? "drift" : isTime ? "time" : "race";
    // `position` is ranked anew while the rivals drive on, so a finished run reports the place
    // kept at the finish.
    if (playerPos) out.place = static_cast<int>(playerPos->finishedRace ? playerPos->finishPlace : playerPos->position);
    out.cars = static_cast<int>(cars.size()) + 1;
    out.laps = playerLap;
    // In a pure drift challenge this is the time left, not the time used. Racing takes precedence
    // and reports the time since the start, which stops at a finish or failure.
    out.seconds = (isDrifting || isTime) && !isRacing ? timer : sinceGo_;
    out.limit = TimeLimiter;
    out.score = driftScore;
    out.task = driftTask;
    out.finished = finishedMap;
    out.failed = failedMap;
    return out;
}

std::string CarsPositions::summary() const {
    const MissionOutcome o = outcome();
    char line[160];
    // Copied into a string so that the comparisons below compare text; on the `const char*` they
    // would compare addresses.
    const std::string mode = o.mode;
    if (mode == "race")
        std::snprintf(line, sizeof line, "mode=race place=%d/%d laps=%d time=%.1f finished=%d", o.place, o.cars, o.laps,
                      static_cast<double>(o.seconds), o.finished ? 1 : 0);
    else if (mode == "drift")
        std::snprintf(line, sizeof line, "mode=drift score=%d task=%.0f finished=%d failed=%d", o.score,
                      static_cast<double>(o.task), o.finished ? 1 : 0, o.failed ? 1 : 0);
    else
        std::snprintf(line, sizeof line, "mode=time time=%.1f limit=%.1f finished=%d failed=%d",
                      static_cast<double>(o.seconds), static_cast<double>(o.limit), o.finished ? 1 : 0,
                      o.failed ? 1 : 0);
    return line;
}

}  // namespace skid
