// The drift scorer of a driving map: fills a gauge while the player's car skids, scores points
// up a multiplier ladder once it is full, and banks them when the gauge has drained.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "game/driving/car_users.h"
#include "game/driving/drift_events.h"
#include "game/race/mission_links.h"
#include "game/state/player_coins.h"
#include "platform/audio.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/ui.h"
#include "platform/vehicle.h"

namespace skid {

class nitro;
class sfxPlay;

/// Lives on the scene object "Drifting", where the crash hooks and the stunt scorers find it.
class DriftAmount : public CoinTally,
                    public DriftEvents,
                    public DrivenCarUser,
                    public NitroUser,
                    public MissionDriftScorer {
public:
    /// Seconds a floating score label stays on screen.
    static constexpr float kLabelSeconds = 1.5f;

    // --- scene values ---
    /// The drift canvas is shown exactly when the gameplay canvas is.
    Handle<GameObject> gameplayCanvas, driftCanvas;
    Handle<Text> driftCoins;  ///< shows allScore
    bool gameFinished = false;  ///< freezes the gauge and labels
    Handle<UiImage> driftWheel;  ///< the gauge, filled driftAmount / 100
    Handle<Text> driftText;  ///< points of the current drift
    Handle<Text> driftXText;  ///< multiplier label, "1X" .. "7X"
    int driftValue = 2;  ///< skidding wheels (of four) that make a drift
    float speedAdd = 100.0f;  ///< gauge fill rate, gauge units per second
    float scoreSpeed = 100.0f;  ///< points per second at multiplier 1
    /// Placement, size and parent of the floating score labels; hidden while points accumulate.
    Handle<Text> addText;
    /// Template (by resource name) the floating score labels are built from.
    std::string addTextTemplate = "DriftScoreLabel";
    Handle<sfxPlay> sfx;
    std::shared_ptr<AudioClip> addSFX;  ///< played when a drift is banked
    Color completeColor = Color::green();
    Color failColor = Color::red();
    Handle<DriftScoreHolder> manager;  ///< receives the drift total
    bool isFreeRide = false;  ///< banks coins and experience; forced on in free ride

    // --- state ---
    bool canDrift = false;  ///< the last detection step found enough skidding wheels
    float driftAmount = 0.0f;  ///< the gauge, 0..100
    std::array<int, 4> goDrift{};  ///< per-wheel skid flags of the last detection step, 0 or 1
    bool stopCalculate = true;  ///< no drift is pending
    float addScore = 0.0f;  ///< points of the current drift
    /// From the gauge first reaching 100 until the drift is banked or failed.
    bool canBeDrifting = false;
    /// Free ride: the stored coin total; other modes: banked drift points of this map.
    int allScore = 0;
    int earnCoins = 0;  ///< truncated addScore minus 100, what the ladder reads
    int MultimleScore = 1;  ///< points multiplier, 1..7
    int xScore = 1;  ///< ladder level the label last reached; picks the drain factor
    bool inst = false;  ///< a floating label was already shown for the present bank
    int driftsBanked = 0;  ///< banked drifts that scored points, for run reports
    std::array<Handle<VehicleWheel>, 4> wheels;  ///< nothing happens until wheels[3] is set
    Handle<nitro> nitrous;  ///< set by the player's nitro tank

    void awake() override;
    void update() override;

    void failDrift() override;
    /// Watches the driven car's wheels.
    void useCar(const Handle<Rigidbody>&, const Handle<VehicleController>& controller) override;
    void useNitro(nitro& tank) override;
    /// The mission controller's registration of the player's wheels.
    void useWheels(const std::array<Handle<VehicleWheel>, 4>& carWheels) override { wheels = carWheels; }
    /// A white floating label with the integer part of `scoreN`; no score changes.
    void spawnScore(float scoreN);
    /// Map end: closes the pending drift straight into the total, without banking rules.
    void FinishingRace() override;
    void scoreForMission() override;
    void addNitro(float val);
    void stopDrift() { canDrift = false; }

    /// Free ride: the coins the wallet gained since this map started; other modes: allScore.
    int runningCoins() const override { return isFreeRide ? allScore - coinsAtStart_ : allScore; }

private:
    void detectDrift(float dt);
    void showAndBank(float dt);
    void bankDrift();
    void runLadder();
    void showFloatingLabel(int number, Color color);

    int coinsAtStart_ = 0;  // free ride: the wallet when the map started
};

}  // namespace skid
