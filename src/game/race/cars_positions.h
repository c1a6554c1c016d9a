// The mission of a driving map: a race against the rivals, a drift challenge against a
// countdown and/or a time trial against a limit. Holds the cars through the start countdown,
// ranks the player every frame, runs the mode clock, fails the mission when it runs out and pays
// out when the player's tracker reaches the finish.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/race/mission_links.h"
#include "platform/audio.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace skid {

class Waypoints_Holder;
class ZoltoAI;
class playerPosition;
class sfxPlay;

/// What a run of the mission came to, for reports such as the autoplay summary.
struct MissionOutcome {
    const char* mode = "race";  ///< "race", "drift" or "time"
    int place = 0;              ///< the player's place (at the finish once finished)
    int cars = 0;               ///< cars ranked, the player's included
    int laps = 1;               ///< lap the player is on
    float seconds = 0.0f;       ///< time since "go" (the mode clock in drift and time modes)
    float limit = 0.0f;         ///< the time trial's limit
    int score = 0;              ///< drift points
    float task = 0.0f;          ///< drift points the level asks for
    bool finished = false;
    bool failed = false;
};

/// On the map's mission object; its scene values are set by the map builder.
class CarsPositions : public DriftScoreHolder {
public:
    /// Start delays of the first four rivals while the countdown holds them, s.
    static constexpr std::array<float, 4> kRivalStartWait{3.5f, 3.0f, 4.0f, 4.25f};
    /// Coins by place, 1st to 5th; other places earn nothing.
    static constexpr std::array<int, 5> kPlaceCoins{500, 350, 175, 100, 50};
    /// A time trial pays this less the seconds taken (never below nothing).
    static constexpr float kTimeTrialPurse = 750.0f;
    /// Config::mapMode that starts without a countdown.
    static constexpr int kNoCountdownMode = 4;

    // --- scene values: the modes and the route ---
    bool isRacing = true, isDrifting = false, isTime = false;
    /// Multiplayer free ride: no ranking, no laps, no route for the tracker, silent countdown.
    bool isNetworkFreeRide = false;
    /// Networked mission: the tracker counts as timed.
    bool isNetwork = false;
    Handle<Waypoints_Holder> wayholder;
    /// The rivals, in a fixed order.
    std::vector<Handle<ZoltoAI>> cars;
    /// Progress that finishes the route, and the tracker's waypoint switch distance, m.
    float winScore = 0.0f;
    float wayChangeDistPlayer = 12.0f;
    /// The route is a circuit: the player's tracker starts over at its first waypoint.
    bool loopRoute = false;
    /// Second lap from this progress on.
    bool hasLaps = false;
    float lapOnValue = 0.0f;
    /// Countdown before the start and its seconds.
    bool waitAfterStart = true;
    float waitingTime = 4.0f;
    /// Drift challenge: the countdown's seconds (counting down) and the points to make.
    /// Time trial: the clock (counting up from here) and its limit, s.
    float timer = 0.0f;
    float driftTask = 0.0f;
    float TimeLimiter = 0.0f;

    // --- scene values: screens and sounds ---
    Handle<GameObject> DriftingUI;  ///< carries the drift scorer
    Handle<GameObject> FailedUI, AllUI;
    Handle<Text> playerPlaceText, playerLapText;
    /// Shown below 3, 2 and 1 seconds of the countdown.
    std::array<Handle<GameObject>, 3> preStartIMG;
    Handle<sfxPlay> sfx;
    std::shared_ptr<AudioClip> secSfx, goSfx;
    Handle<AudioSource> music;
    Handle<Text> scoreText, highscoreText, farmedCreditsText, placeText;
    Handle<GameObject> newHighscoreText;
    Handle<Text> taskRace, taskDrift, taskTime;
    /// The waiting-for-opponent panel, hidden when the countdown starts.
    Handle<GameObject> netWait;

    // --- state ---
    /// The player's tracker, set by the car loader.
    Handle<playerPosition> playerPos;
    /// Ranking work arrays, one slot per rival and the player's last.
    std::vector<float> score, place, place2;
    int playerLap = 1;
    bool failedMap = false, finishedMap = false;
    bool playMusic = false;
    /// Multiplayer start handshake: both sides have counted down once prewait is 2.
    int prewait = 0;
    bool playerGO = false;
    /// The opponent is there: the networked countdown may run.
    bool waitEnemyNetwork = false;
    bool textureEnemySeted = false;

    void awake() override;
    void start() override;
    void update() override;

    /// Links the player's tracker to this mission and holds the cars for the countdown.
    void setPlayerValues();
    /// Gives the drift scorer the player's four wheels.
    void setDrift();
    /// The player reached the finish: results, coins, records, level completion.
    void RaceFinishing();
    /// A finish that is no success: the completion screen offers restart and menu only.
    void failBtns();
    /// The opponent's side of the start handshake.
    void networkGo() { ++prewait; }

    /// Places for these progress values: each is the number of values at least as high, so
    /// equal progress shares the larger place number.
    static std::vector<float> rank(const std::vector<float>& progress);
    MissionOutcome outcome() const;
    /// "mode=race place=2/6 laps=2 time=83.4 finished=1" and the like.
    std::string summary() const;

private:
    void CheckPlace();
    void checkLaps();
    void waitingStarT(float dt);
    void go();
    void Timing(float dt);
    void fail(float clock);
    void holdCars();
    void holdPlayer(bool held);
    void startMusic();
    void showCountdownImage(int index, bool visible);
    void finishRace(int place);
    void finishDrift();
    void finishTime();
    void payCoins(int coins);
    MissionDriftScorer* driftScorer() const;

    std::array<bool, 3> shownImage_{};
    float sinceGo_ = 0.0f;
};

}  // namespace skid
