/*
 * Turns a set of mission values into a running race, drift or time trial. It creates the
 * controller, copies the rules onto it, makes its countdown sounds, and then joins it to whatever
 * is there: the HUD, the pause menu's windows, the drift scorer and the car loader. The HUD texts
 * are created here with their first contents, and the controller receives pointers to those it has
 * to change. Links to absent parts are skipped, so the controller's fields for them stay unset.
 */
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
    Color plate = Color::fromBytes(14, 18, 30);
    /// Left of the drift gauge at the top centre.
    float readoutX = -240.0f;
};

// Parents without keeping the world position and then places the box by its corner, so the text
// lands at the same spot of the HUD wherever the parent stands.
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
    // The length follows from the duration, and the decay below is scaled by the same duration, so
    // a short and a long beep die away in the same shape.
    std::vector<float> samples(synth::samplesIn(seconds));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / synth::kRate;
        // `t * hz` counts whole waves. The decay falls to exp(-3), about 0.05, halfway through and
        // to exp(-6), about 0.0025, at the end, so the tone is nearly silent before it is cut.
        samples[i] = synth::sine(t * hz) * static_cast<float>(std::exp(-t * 6.0 / seconds));
    }
    // The faded edges avoid a click at the start and the end. Levelling comes after the fade, so
    // that the peak is measured on the final samples.
    synth::fadeEdges(samples, 0.003, 0.02);
    synth::normalize(samples, 0.6f);
    return synth::makeClip(name, std::move(samples));
}

// Fills only the text fields that this kind of mission uses; the controller's other task and lap
// fields are left as they were.
void buildReadouts(CarsPositions& mission, const MissionValues& values, Transform& hud) {
    const MissionLook look;
    GameObject* panel = GameObject::create("MissionHUD");
    panel->transform().setParent(&hud, false);
    panel->addComponent<RectTransform>()->stretch();
    Transform& p = panel->transform();
    // What stands there before the controller first writes: no place yet in a race, the full clock
    // in a drift run, and zero time in all other cases.
    const std::string first = values.racing ? "-/-" : values.drifting ? raceclock::wholeSeconds(values.driftSeconds)
                                                                      : raceclock::tenths(0.0f);
    mission.playerPlaceText = hudText("PlaceNow", p, first, 48, kTop, {look.readoutX, -50.0f}, {240.0f, 60.0f},
                                      look.readout);
    // The text is fixed at "1/2", so the flag stands for a mission of two laps and not for laps in
    // general.
    if (values.laps) {
        hudText("LapCaption", p, "LAP", 22, kTop, {look.readoutX - 70.0f, -105.0f}, {80.0f, 36.0f}, look.readout);
        mission.playerLapText = hudText("LapNow", p, "1/2", 30, kTop, {look.readoutX + 20.0f, -105.0f},
                                        {100.0f, 36.0f}, look.readout);
    }
    // Each number on its own backdrop, so the later one covers the one before.
    for (int i = 0; i < 3; ++i) {
        // Index 0 holds the "3" and index 2 the "1", so the controller shows the countdown by
        // going through the array in order. All three plates share one spot.
        GameObject* plate = GameObject::create("Count" + std::to_string(3 - i));
        plate->transform().setParent(&p, false);
        plate->addComponent<RectTransform>()->place(kCentre, {0.0f, 80.0f}, {180.0f, 180.0f});
        plate->addComponent<UiImage>()->color = look.plate;
        // The number is a child of its plate, so switching the plate on or off takes the number
        // along.
        hudText("Number", plate->transform(), std::to_string(3 - i), 150, kCentre, {}, {180.0f, 180.0f}, look.countdown);
        plate->setActive(false);
        mission.preStartIMG[static_cast<std::size_t>(i)] = plate;
    }
    // The task reads as a sentence with its number in the gap the controller's text leaves.
    const Vec2 taskAt{look.readoutX, -150.0f}, taskBox{420.0f, 32.0f};
    // The first flag that is set wins, in the same order as for the first text above; with none
    // set there is no task line.
    if (values.racing) {
        mission.taskRace = hudText("TaskRace", p, "FINISH      PLACE", 22, kTop, taskAt, taskBox, look.task);
        hudText("TaskRaceNumber", p, "1ST", 22, kTop, taskAt + Vec2{-6.0f, 0.0f}, {70.0f, 32.0f}, look.countdown);
    } else if (values.drifting) {
        mission.taskDrift = hudText("TaskDrift", p, "GET        POINTS", 22, kTop, taskAt, taskBox, look.task);
        // The cast drops the fraction, so a task of 1500.9 reads "1500".
        hudText("TaskDriftNumber", p, std::to_string(static_cast<int>(values.driftTask)), 22, kTop,
                taskAt + Vec2{-16.0f, 0.0f}, {100.0f, 32.0f}, look.countdown);
    } else if (values.timed) {
        // Here the number follows the sentence instead of sitting in a gap, so the sentence moves
        // 45 to the left and the number 130 to the right of the shared spot.
        mission.taskTime = hudText("TaskTime", p, "BE FASTER THAN ", 22, kTop, taskAt + Vec2{-45.0f, 0.0f}, taskBox,
                                   look.task);
        hudText("TaskTimeNumber", p, raceclock::tenths(values.timeLimitSeconds), 22, kTop,
                taskAt + Vec2{130.0f, 0.0f}, {110.0f, 32.0f}, look.countdown);
    }
}

// The failure window is linked before the check, so a pause menu without a results window still
// gets its game over screen.
void linkResults(CarsPositions& mission, pauseMenu& pause) {
    mission.FailedUI = pause.gameOverUI;
    if (!pause.completeRaceUI) return;
    Transform& complete = pause.completeRaceUI->transform();
    // Gives null both when the path is missing and when the object there has no text, so each of
    // the result fields may end up null.
    auto text = [&](const char* path) -> Text* {
        Transform* t = complete.find(path);
        return t ? t->gameObject().getComponent<Text>() : nullptr;
    };
    mission.placeText = text("Place");
    mission.scoreText = text("Score");
    mission.highscoreText = text("Highscore");
    mission.farmedCreditsText = text("Earned/Coins");
    // Kept as an object and not as a text, so that the whole badge can be switched on or off.
    if (Transform* badge = complete.find("NewHighscore")) mission.newHighscoreText = &badge->gameObject();
}

}  // namespace

// The HUD, pause menu, drift scorer and loader may each be absent. The route is passed on
// unchecked, and the rivals may be an empty list.
CarsPositions* buildMission(const MissionValues& values, const MissionParts& parts) {
    auto* mission = GameObject::create("Mission")->addComponent<CarsPositions>();
    mission->isRacing = values.racing;
    mission->isDrifting = values.drifting;
    mission->isTime = values.timed;
    mission->isNetwork = values.networked;
    mission->isNetworkFreeRide = values.networkFreeRide;
    mission->wayholder = parts.route;
    for (ZoltoAI* rival : parts.rivals) mission->cars.emplace_back(rival);
    mission->winScore = values.winScore;
    mission->wayChangeDistPlayer = values.playerChangeDistM;
    mission->hasLaps = values.laps;
    mission->lapOnValue = values.lapOnValue;
    mission->waitAfterStart = values.countdown;
    mission->waitingTime = values.countdownSeconds;
    // A drift run starts with its full time on the clock, matching the first HUD text; the other
    // kinds start from zero.
    mission->timer = values.drifting ? values.driftSeconds : 0.0f;
    mission->driftTask = values.driftTask;
    mission->TimeLimiter = values.timeLimitSeconds;
    mission->sfx = parts.effects;
    mission->secSfx = beep("countdown_tick", 880.0f, 0.18);
    // The start signal is half as high again as the ticks, 1320 to 880, and lasts longer, so it
    // stands out from them.
    mission->goSfx = beep("countdown_go", 1320.0f, 0.5);
    // The HUD is looked up by name, so it must have been created as "HUD" before this call;
    // otherwise the mission is built without read-outs.
    if (GameObject* hud = GameObject::find("HUD")) buildReadouts(*mission, values, hud->transform());
    if (parts.pause) {
        linkResults(*mission, *parts.pause);
        mission->AllUI = parts.pause->controlsUI;
    }
    if (parts.drift) {
        // Linked both ways: the controller gets the scorer's object, and the scorer learns which
        // controller it belongs to.
        mission->DriftingUI = &parts.drift->gameObject();
        parts.drift->manager = mission;
    }
    if (parts.loader) parts.loader->raceController = mission;
    return mission;
}

}  // namespace skid::content
