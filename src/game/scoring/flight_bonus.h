// The air-time bonus: counts the seconds the player's car is in the air into bonus points, shows
// them once they pass 10 and pays them as coins on landing.
#pragma once

#include <memory>

#include "platform/audio.h"
#include "platform/object.h"
#include "platform/ui.h"
#include "platform/vehicle.h"

namespace skid {

class DriftAmount;
class pauseMenu;
class sfxPlay;

class FlightBonus : public Behaviour {
public:
    /// Bonus points per second of flight, set at creation.
    static constexpr float kPointsPerSecond = 10.0f;
    /// The bonus is shown, and paid, only above this many points.
    static constexpr float kShowAbovePoints = 10.0f;

    // --- scene values ---
    Handle<Text> bonusText;  ///< the bonus read-out
    Handle<pauseMenu> pause;  ///< source of the car
    Handle<DriftAmount> drift;  ///< owner of the coin total shown during the run
    Handle<sfxPlay> sfx;
    std::shared_ptr<AudioClip> addSfx;  ///< played when the bonus is paid

    // --- state ---
    /// The player's car, taken from the pause menu once it exists.
    Handle<VehicleController> car;
    float score = 0.0f;  ///< bonus points
    float speedADD = 0.0f;  ///< bonus points per second of flight
    bool canAdd = false;  ///< the bonus passed 10 and is paid on landing

    void awake() override;
    void update() override;

private:
    void pay();
};

}  // namespace skid
