// The stunt scorer: names the flips and barrel rolls the rig counters report, rewards long jumps,
// and pays the stunt points out as coins and experience when the car lands. Also the scene's
// level-up announcer.
#pragma once

#include <memory>
#include <string>

#include "game/state/level_line.h"
#include "platform/audio.h"
#include "platform/object.h"
#include "platform/vehicle.h"

namespace skid {

class DriftAmount;
class SelectCar;
class sfxPlay;

class tricks final : public LevelUpAnnouncer {
public:
    /// Seconds from the first completed turn until the stunt is named.
    static constexpr float kDecisionSeconds = 0.25f;

    // --- scene values ---
    /// Source of the player's car.
    Handle<SelectCar> selectcar;
    /// Flight time above which a landing counts as a big jump, s.
    float bigJumpTime = 1.2f;
    /// Placement of the stunt labels under its parent; its text and its first child's text give
    /// the font sizes of the label and of its points.
    Handle<Transform> stuntText;
    /// Template (by resource name) of the stunt label: a text with a first child text for points.
    std::string addTextStunt;
    /// Placement and template (by resource name) of the level-up banner.
    Handle<Transform> levelUPpos;
    std::string levelUP;
    /// Owner of the coin total shown during the run.
    Handle<DriftAmount> drift;
    Handle<sfxPlay> sfx;
    std::shared_ptr<AudioClip> upSfx;  ///< played with the level-up banner

    // --- state ---
    /// The player's car, taken from `selectcar` once it exists.
    Handle<VehicleController> car;
    /// Turns completed in the current decision window.
    bool forwardFlip = false, backwardFlip = false, rightBarrel = false, leftBarrel = false;
    bool determinateStunt = false;  ///< a decision window is open
    float determinateTime = kDecisionSeconds;  ///< seconds left in the window
    float inAirTime = 0.0f;  ///< seconds of the current flight
    bool notGrounded = false;  ///< airborne since the last landing
    int score = 0;  ///< stunt points since the last landing
    int stuntsAwarded = 0;  ///< stunts named in this map, for run reports

    /// Registers this scorer as the level system's announcer.
    void awake() override;
    void update() override;

    /// The level-up banner and its sound.
    void lvlUP();
    void showLevelUp() override { lvlUP(); }
    /// The stunt points of the current flight are lost.
    void CrashScore();

private:
    void flightStep(float dt);
    void decisionStep(float dt);
    void closeWindow();
    void award(const char* label, int points);
    void payOut();
};

}  // namespace skid
