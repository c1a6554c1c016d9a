#include "content/scenes/mission_hud.h"

#include <cmath>
#include <string>

#include "content/audio/synth.h"
#include "game/driving/pause_menu.h"
#include "game/driving/select_car.h"
#include "game/race/cars_positions.h"
#include "game/race/race_clock.h"
#include "game/race/waypoints.h"
#include "game/race/zolto_ai.h"
#include "game/scoring/drift_amount.h"
#include "game/state/sfx_play.h"
#include "platform/ui.h"

namespace skid::content {

namespace {

constexpr Vec2 kTop{0.5f, 1.0f}, kCentre{0.5f, 0.5f};

struct MissionLook {
    Color readout = Color::white();
    Color countdown = Color::fromBytes(255, 200, 60);
    Color task = Color{1.0f, 1.0f, 1.0f, 0.85f};
    /// Left of the drift gauge at the top centre.
    float readoutX = -240.0f;
};

Text* hudText(const char* name, Transform& parent, const std::string& text, int size, Vec2 corner, Vec2 at, Vec2 box,
              Color color) {
    GameObject* go = GameObject::create(name);
    go->transform().setParent(&parent, false);
    go->addComponent<RectTransform>()->place(corner, at, box);
    auto* label = go->addComponent<Text>();
    label->text = text;
    label->fontSize = size;
    label->alignment = TextAnchor::MiddleCenter;
    label->color = color;
    return label;
}

/// A short sine beep with a fast decay.
std::shared_ptr<AudioClip> beep(const char* name, float hz, double seconds) {
    std::vector<float> samples(synth::samplesIn(seconds));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / synth::kRate;
        samples[i] = synth::sine(t * hz) * static_cast<float>(std::exp(-t * 6.0 / seconds));
    }
    synth::fadeEdges(samples, 0.003, 0.02);
    synth::normalize(samples, 0.6f);
    return synth::makeClip(name, std::move(samples));
}

void buildReadouts(CarsPositions& mission, const MissionValues& values, Transform& hud) {
    const MissionLook look;
    GameObject* panel = GameObject::create("MissionHUD");
    panel->transform().setParent(&hud, false);
    panel->addComponent<RectTransform>()->stretch();
    Transform& p = panel->transform();
    const std::string first = values.racing ? "-/-" : values.drifting ? raceclock::wholeSeconds(values.driftSeconds)
                                                                      : raceclock::tenths(0.0f);
    mission.playerPlaceText = hudText("PlaceNow", p, first, 48, kTop, {look.readoutX, -50.0f}, {240.0f, 60.0f},
                                      look.readout);
    if (values.laps) {
        hudText("LapCaption", p, "LAP", 22, kTop, {look.readoutX - 70.0f, -105.0f}, {80.0f, 36.0f}, look.readout);
        mission.playerLapText = hudText("LapNow", p, "1/2", 30, kTop, {look.readoutX + 20.0f, -105.0f},
                                        {100.0f, 36.0f}, look.readout);
    }
    for (int i = 0; i < 3; ++i) {
        Text* count = hudText(("Count" + std::to_string(3 - i)).c_str(), p, std::to_string(3 - i), 160, kCentre,
                              {0.0f, 60.0f}, {300.0f, 200.0f}, look.countdown);
        count->gameObject().setActive(false);
        mission.preStartIMG[static_cast<std::size_t>(i)] = &count->gameObject();
    }
    // The task reads as a sentence with its number in the gap the controller's text leaves.
    const Vec2 taskAt{0.0f, -240.0f}, taskBox{700.0f, 40.0f};
    if (values.racing) {
        mission.taskRace = hudText("TaskRace", p, "FINISH      PLACE", 28, kTop, taskAt, taskBox, look.task);
        hudText("TaskRaceNumber", p, "1ST", 28, kTop, taskAt + Vec2{-8.0f, 0.0f}, {90.0f, 40.0f}, look.countdown);
    } else if (values.drifting) {
        mission.taskDrift = hudText("TaskDrift", p, "GET        POINTS", 28, kTop, taskAt, taskBox, look.task);
        hudText("TaskDriftNumber", p, std::to_string(static_cast<int>(values.driftTask)), 28, kTop,
                taskAt + Vec2{-20.0f, 0.0f}, {120.0f, 40.0f}, look.countdown);
    } else if (values.timed) {
        mission.taskTime = hudText("TaskTime", p, "BE FASTER THAN ", 28, kTop, taskAt + Vec2{-60.0f, 0.0f}, taskBox,
                                   look.task);
        hudText("TaskTimeNumber", p, raceclock::tenths(values.timeLimitSeconds), 28, kTop,
                taskAt + Vec2{170.0f, 0.0f}, {140.0f, 40.0f}, look.countdown);
    }
}

void linkResults(CarsPositions& mission, pauseMenu& pause) {
    mission.FailedUI = pause.gameOverUI;
    if (!pause.completeRaceUI) return;
    Transform& complete = pause.completeRaceUI->transform();
    auto text = [&](const char* path) -> Text* {
        Transform* t = complete.find(path);
        return t ? t->gameObject().getComponent<Text>() : nullptr;
    };
    mission.placeText = text("Place");
    mission.scoreText = text("Score");
    mission.highscoreText = text("Highscore");
    mission.farmedCreditsText = text("Earned/Coins");
    if (Transform* badge = complete.find("NewHighscore")) mission.newHighscoreText = &badge->gameObject();
}

}  // namespace

CarsPositions* buildMission(const MissionValues& values, const MissionParts& parts) {
    auto* mission = GameObject::create("Mission")->addComponent<CarsPositions>();
    mission->isRacing = values.racing;
    mission->isDrifting = values.drifting;
    mission->isTime = values.timed;
    mission->wayholder = parts.route;
    for (ZoltoAI* rival : parts.rivals) mission->cars.emplace_back(rival);
    mission->winScore = values.winScore;
    mission->wayChangeDistPlayer = values.playerChangeDistM;
    mission->hasLaps = values.laps;
    mission->lapOnValue = values.lapOnValue;
    mission->waitAfterStart = values.countdown;
    mission->waitingTime = values.countdownSeconds;
    mission->timer = values.drifting ? values.driftSeconds : 0.0f;
    mission->driftTask = values.driftTask;
    mission->TimeLimiter = values.timeLimitSeconds;
    mission->sfx = parts.effects;
    mission->secSfx = beep("countdown_tick", 880.0f, 0.18);
    mission->goSfx = beep("countdown_go", 1320.0f, 0.5);
    if (GameObject* hud = GameObject::find("HUD")) buildReadouts(*mission, values, hud->transform());
    if (parts.pause) {
        linkResults(*mission, *parts.pause);
        mission->AllUI = parts.pause->controlsUI;
    }
    if (parts.drift) {
        mission->DriftingUI = &parts.drift->gameObject();
        parts.drift->manager = mission;
    }
    if (parts.loader) parts.loader->raceController = mission;
    return mission;
}

}  // namespace skid::content
