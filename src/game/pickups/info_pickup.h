// An information point: driving into it plays a short camera fly-over of a place of interest,
// and it may unlock a vehicle for good.
#pragma once

#include "platform/math.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/render.h"

namespace skid {

class SelectCar;
class InfoPickup;

/// The cut-scene skip button's hold on the fly-over being played; the skip button builds on it.
class SkipCutscene : public Behaviour {
public:
    /// The information point of the last fly-over started.
    Handle<InfoPickup> info;
    /// The skip button, shown only while a fly-over plays.
    Handle<GameObject> button;
    /// The skip button's click: ends that fly-over if it is still playing.
    void Skip();
    void update() override;
};

class InfoPickup : public Behaviour {
public:
    /// The car waits this far below where it was, out of sight, m.
    static constexpr float kHideDepthMeters = 555.0f;
    /// Fly-over lengths, s: the usual one, the `bribe` one, and any that unlocks a vehicle.
    static constexpr float kFlyOverSeconds = 8.0f;
    static constexpr float kBribeSeconds = 4.5f;
    static constexpr float kUnlockSeconds = 4.0f;
    /// Seconds after a fly-over before the point can be entered again.
    static constexpr float kReArmSeconds = 5.0f;

    // --- scene values ---
    Handle<SelectCar> selectCar;
    Handle<SkipCutscene> skipcutscene;
    /// The HUD root, hidden during the fly-over.
    Handle<GameObject> all;
    /// The fly-over camera; its parent and grandparent carry the fly-over's motion and are
    /// active only while it plays.
    Handle<Camera> infoCam;
    /// Sends the player to `spawnPos` instead of putting the car back.
    bool bribe = false;
    Handle<Transform> spawnPos;
    /// Far clip distance of the player camera for this point's view, m, when `changeViewDist`.
    bool changeViewDist = false;
    float viewDist = 1500.0f;
    /// Unlocks car `carN` for good; the point is gone once that car is unlocked.
    bool unlockVehicle = false;
    int carN = 0;

    // --- state ---
    /// The player's camera object: child 0 of child 0 of the loader's follow camera, or the
    /// follow camera's own object, which carries the Camera in our maps.
    Handle<GameObject> playerCam;
    Handle<GameObject> player;  ///< the car of the last fly-over
    Handle<Collider> col;
    Handle<MeshRenderer> rend;
    float waitForReturn = 0.0f;  ///< fly-over seconds left
    bool returned = true;        ///< no fly-over is playing
    float activeWait = 0.0f;     ///< seconds until armed again
    bool activated = true;       ///< armed
    /// The car's pose before the fly-over; Euler degrees.
    Vec3 savepos, saverot;

    /// Ends the fly-over at once, exactly as its timed end does; nothing when none plays.
    void Skip();

    void awake() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;
    /// Back to the start of the process: no fly-over playing.
    static void resetStatics() { playing_.reset(); }

private:
    void startFlyOver(Rigidbody& car);
    void endFlyOver();
    void show(bool visible);
    void showInfoCam(bool on);
    void setViewDistance();

    Handle<Rigidbody> hiddenCar_;
    /// The point whose fly-over is playing; one at a time for the whole map.
    static inline Handle<InfoPickup> playing_;
};

}  // namespace skid
