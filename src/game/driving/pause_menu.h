// The map run's screen keeper on "PauseMenu": pauses and resumes the run and brings a drowned
// car or walker back to the shore.
#pragma once

#include <memory>

#include "platform/audio.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/rewind.h"
#include "platform/vehicle.h"

namespace skid {

class DrowInWater;
class SelectCar;
class WaterPoints;
class sfxPlay;

class pauseMenu : public Behaviour {
public:
    /// Every way back to play runs the game at this time scale.
    static constexpr float kPlayTimeScale = 1.25f;

    static inline bool isPause = false;

    // --- screens ---
    /// Driving controls, pause screen, water screen.
    Handle<GameObject> controlsUI, pauseUI, UnWater;
    /// The two gameplay screens, hidden while drowning.
    Handle<GameObject> allUI, allUI2;
    Handle<sfxPlay> sfx;
    std::shared_ptr<AudioClip> click;
    /// The pause screen's "Respawn" and "Menu" buttons, found at start in modes without respawning.
    Handle<GameObject> respBtn, menBtn;

    // --- the run ---
    /// The player's car, set by the car loader.
    Handle<VehicleController> car;
    Handle<Rigidbody> carRigid;
    Handle<SelectCar> moveon;
    /// Held while paused; the scene's current one when unset.
    Handle<TimeRewindManager> timeRewind;
    /// The car's position and Euler angles when it was placed.
    Vec3 pos, rot;

    // --- water recovery ---
    /// A drowning is in progress: the back key is ignored and the water step runs.
    bool waterLoading = false;
    /// Seconds the drowning screen shows before recovery, counted down from maxWaterWait.
    float waterWait = 3.0f;
    float maxWaterWait = 3.0f;
    /// The recovery's interstitial was requested.
    bool intShowed = false;
    Handle<DrowInWater> drowWwater;
    Handle<WaterPoints> waterPoints;
    Handle<VehicleCamera> camera;

    /// Pause button and back key.
    void pause();
    void resume();
    /// Records where the car stands now, for a networked car handed over after start.
    void SetCarPos();

    void awake() override;
    void start() override;
    void update() override;

private:
    void waterStep();
    void bringWalkerAshore();
    void bringCarAshore();
    void backKey();
    void playClick();
    TimeRewindManager* rewindClock() const;
    void setRewindEnabled(bool enabled) const;
};

}  // namespace skid
