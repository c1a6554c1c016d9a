#include "content/levels/level_mission.h"

#include <string>

#include "content/audio/sounds.h"
#include "content/scene_parts.h"
#include "game/driving/pause_menu.h"
#include "game/driving/select_car.h"
#include "game/race/cars_positions.h"
#include "game/race/race_clock.h"
#include "game/race/waypoints.h"
#include "game/race/zolto_ai.h"
#include "game/scoring/drift_amount.h"
#include "game/state/sfx_play.h"
#include "platform/resources.h"
#include "platform/ui.h"

namespace skid::content {

namespace {
// Where the mission's read-outs sit, as anchor-and-pivot points of the screen.
constexpr Vec2 kTop{0.5f, 1.0f}, kTopLeft{0.0f, 1.0f}, kCentre{0.5f, 0.5f};
constexpr float kTrackerReachM = 14.0f;

Text* readout(const char* name, Transform& parent, Vec2 corner, Vec2 position, Vec2 size, int fontSize,
              const std::string& text = "") {
    GameObject* go = child(name, parent);
    go->addComponent<RectTransform>()->place(corner, position, size);
    Text* label = go->addComponent<Text>();
    label->fontSize = fontSize;
    label->alignment = TextAnchor::MiddleCenter;
    label->raycastTarget = false;
    label->text = text;
    return label;
}

/// The countdown's "3", "2", "1", big in the middle of the screen, hidden until their second.
/// An image once shown stays up until "go", so each digit has an opaque plate that covers the one before.
void countdownImages(CarsPositions& mission, Transform& hud) {
    const char* digits[] = {"3", "2", "1"};
    for (int i = 0; i < 3; ++i) {
        GameObject* plate = child(("Countdown" + std::string(digits[i])).c_str(), hud);
        plate->addComponent<RectTransform>()->place(kCentre, {0, 170}, {150, 150});
        UiImage* backing = plate->addComponent<UiImage>();
        backing->color = Color::fromBytes(22, 26, 36);
        backing->raycastTarget = false;
        Text* digit = readout("Digit", plate->transform(), kCentre, {0, 0}, {150, 150}, 110, digits[i]);
        digit->color = Color::fromBytes(255, 210, 70);
        plate->setActive(false);
        mission.preStartIMG[static_cast<std::size_t>(i)] = plate;
    }
}

/// The results on the race-complete screen: place, score, best, coins and the record badge, in a
/// column right of the screen's buttons.
void resultLabels(CarsPositions& mission, GameObject& complete) {
    Transform& screen = complete.transform();
    constexpr float kColumnX = 440.0f, kColumnW = 380.0f;
    const auto hidden = [](Text* text) {
        text->gameObject().setActive(false);
        return text;
    };
    mission.placeText = hidden(readout("Place", screen, kTop, {kColumnX, -250}, {kColumnW, 70}, 60));
    mission.scoreText = hidden(readout("Score", screen, kTop, {kColumnX, -320}, {kColumnW, 50}, 34));
    mission.highscoreText = hidden(readout("Highscore", screen, kTop, {kColumnX, -372}, {kColumnW, 44}, 28));
    GameObject* coins = child("Coins", screen);
    coins->addComponent<RectTransform>()->place(kTop, {kColumnX, -430}, {kColumnW, 56});
    coins->setActive(false);
    mission.farmedCreditsText = readout("FarmedCredits", coins->transform(), kCentre, {0, 0}, {kColumnW, 56}, 44);
    mission.farmedCreditsText->color = Color::fromBytes(255, 210, 70);
    mission.farmedCreditsText->gameObject().setActive(false);
    Text* record = hidden(readout("NewHighscore", screen, kTop, {kColumnX, -372}, {kColumnW, 44}, 28, "NEW RECORD!"));
    record->color = Color::fromBytes(110, 230, 120);
    mission.newHighscoreText = &record->gameObject();
}
}  // namespace

float lapsProgress(int waypoints, int laps) { return static_cast<float>(waypoints * laps) + 0.9f; }

// The last waypoint of an open route adds no passed waypoint: the finish is within a dozen
// metres of it.
float routeEndProgress(int waypoints) { return static_cast<float>(waypoints - 1) - 0.012f; }

CarsPositions* buildMission(const LevelGame& game, Waypoints_Holder& route, const std::vector<ZoltoAI*>& rivals,
                            const MissionValues& v) {
    auto* mission = game.aiLevel->addComponent<CarsPositions>();
    mission->isRacing = v.racing;
    mission->isDrifting = v.drifting;
    mission->isTime = v.timed;
    mission->wayholder = &route;
    for (ZoltoAI* rival : rivals) mission->cars.emplace_back(rival);
    mission->winScore = v.winScore;
    mission->wayChangeDistPlayer = kTrackerReachM;
    mission->loopRoute = v.loop;
    mission->hasLaps = v.hasLaps;
    mission->lapOnValue = v.lapOnValue;
    mission->waitAfterStart = v.countdownSeconds > 0.0f;
    mission->waitingTime = v.countdownSeconds;
    mission->timer = v.drifting ? v.driftSeconds : 0.0f;
    mission->driftTask = v.driftTask;
    mission->TimeLimiter = v.timeLimitSeconds;
    mission->sfx = game.effects;
    mission->secSfx = Resources::load<AudioClip>(kButtonClickClip);
    mission->goSfx = Resources::load<AudioClip>(kLevelUpClip);
    if (game.drift) {
        mission->DriftingUI = &game.drift->gameObject();
        game.drift->manager = mission;
    }
    mission->AllUI = game.carUI;
    mission->FailedUI = game.pause->gameOverUI;

    Transform& hud = game.hud->transform();
    // Under the level panel on the left, clear of the drift gauge at the top, on a plate of its
    // own: white figures over a white kerb or a sunlit wall would not read.
    GameObject* plate = child("MissionPlate", hud);
    plate->addComponent<RectTransform>()->place(kTopLeft, {12, -168}, {300, 156});
    UiImage* backing = plate->addComponent<UiImage>();
    backing->color = Color::fromBytes(22, 26, 36, 150);
    backing->raycastTarget = false;
    mission->playerPlaceText = readout("PlaceOrClock", hud, kTopLeft, {24, -176}, {300, 70}, 54);
    if (v.hasLaps) mission->playerLapText = readout("Lap", hud, kTopLeft, {24, -240}, {300, 40}, 30, "1/2");
    Text* task = readout("Task", hud, kTopLeft, {24, -280}, {300, 36}, 22);
    (v.timed ? mission->taskTime : v.drifting ? mission->taskDrift : mission->taskRace) = task;
    // The task's number goes in the gap its text leaves (after it for the time trial), a little
    // smaller than the words so it clears them; the gap sits off the centre by half the difference
    // of the words on either side.
    const std::string number = v.timed ? raceclock::tenths(v.timeLimitSeconds)
                               : v.drifting ? std::to_string(static_cast<int>(v.driftTask))
                                            : std::string("1ST");
    const float numberX = v.timed ? 174.0f : v.drifting ? 6.0f : 25.0f;
    Text* figure = readout("TaskNumber", hud, kTopLeft, {numberX, -280}, {300, 36}, v.timed ? 22 : v.drifting ? 18 : 16, number);
    figure->color = Color::fromBytes(255, 210, 70);
    countdownImages(*mission, hud);
    if (game.pause->completeRaceUI) resultLabels(*mission, *game.pause->completeRaceUI);
    game.loader->raceController = mission;
    return mission;
}

}  // namespace skid::content
