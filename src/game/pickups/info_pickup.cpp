/*
 * Plays a timed camera fly-over when the player's car enters a point, then gives control back. The
 * trigger saves the car's pose, freezes the car, moves it away and swaps the cameras. From then on
 * update() counts the time down, and both the timeout and the skip button finish through the same
 * ending routine. That routine disarms the point for a few seconds before it can be entered again.
 * A static handle shared by the points keeps a second fly-over from starting meanwhile.
 */
#include "game/pickups/info_pickup.h"

#include "game/driving/map_cameras.h"
#include "game/driving/rewind_manager.h"
#include "game/driving/select_car.h"
#include "game/race/stoptime.h"
#include "game/state/config.h"
#include "game/state/keys.h"
#include "platform/time.h"

namespace skid {

namespace {
// Falls back to the rig's own object when either child level is missing; the result is null only
// without a loader or its camera.
GameObject* rigCamera(const SelectCar* loader) {
    if (!loader || !loader->cam) return nullptr;
    Transform& rig = loader->cam->transform();
    Transform* pivot = rig.child(0);
    Transform* eye = pivot ? pivot->child(0) : nullptr;
    return eye ? &eye->gameObject() : &rig.gameObject();
}

void setActive(Transform* t, bool on) {
    if (t) t->gameObject().setActive(on);
}
}  // namespace

// `info` still names the last point after its fly-over has ended; that point ignores the call once
// `returned` is true.
void SkipCutscene::Skip() {
    if (info) info->Skip();
}

void SkipCutscene::update() {
    if (!button) return;
    const bool playing = info && !info->returned;
    if (button->activeSelf() != playing) button->setActive(playing);
}

void InfoPickup::awake() {
    if (unlockVehicle && keys::unlockCar(carN).isSet()) {
        gameObject().setActive(false);
        return;
    }
    if (!bribe) {
        const Vec3 e = transform().localEulerAngles();
        transform().setLocalEulerAngles({-90.0f, e.y, e.z});
    }
    col = getComponent<Collider>();
    rend = getComponent<MeshRenderer>();
    playerCam = rigCamera(selectCar.get());
}

void InfoPickup::show(bool visible) {
    if (col) col->setEnabled(visible);
    if (rend) rend->setEnabled(visible);
}

void InfoPickup::showInfoCam(bool on) {
    if (!infoCam) return;
    infoCam->setEnabled(on);
    Transform* parent = infoCam->transform().parent();
    setActive(parent, on);
    setActive(parent ? parent->parent() : nullptr, on);
}

void InfoPickup::setViewDistance() {
    if (RenderSettings* look = RenderSettings::current()) look->fog = changeViewDist;
    Camera* camera = playerCam ? playerCam->getComponent<Camera>() : nullptr;
    if (!camera) return;
    if (changeViewDist)
        camera->farClip = viewDist;
    else
        camera->farClip = Config::lowTier ? LimitRenderDistance::kLowTierFarClip : LimitRenderDistance::kFarClip;
}

void InfoPickup::onTriggerEnter(Collider& other) {
    if (!other.compareTag("Player") || !selectCar || !selectCar->inCar || !selectCar->car) return;
    // A second point entered in the same step would save the hidden car's pose as the one to
    // return to, so only one fly-over plays at a time.
    if (!returned || !activated || playing_) return;
    startFlyOver(*selectCar->car);
}

void InfoPickup::startFlyOver(Rigidbody& car) {
    if (skipcutscene) skipcutscene->info = this;
    // Set at the start rather than the end, so skipping the fly-over does not cost the player the
    // unlock.
    if (unlockVehicle) keys::unlockCar(carN).set();
    stoptime::returnStop = true;
    player = &car.gameObject();
    if (all) all->setActive(false);
    if (!bribe) show(false);
    setViewDistance();

    Transform& t = car.transform();
    savepos = t.position();
    saverot = t.eulerAngles();
    // Kinematic before the move, so gravity does not pull the car further while it is away: from y
    // = 10 it waits at y = -545.
    car.setIsKinematic(true);
    t.setPosition(savepos + Vec3::down() * kHideDepthMeters);
    hiddenCar_ = &car;

    if (playerCam) playerCam->setActive(false);
    showInfoCam(true);
    if (bribe) {
        waitForReturn = kBribeSeconds;
        if (spawnPos) t.setPositionAndRotation(spawnPos->position(), spawnPos->rotation());
    } else {
        if (selectCar->cam) selectCar->cam->setEnabled(false);
        waitForReturn = kFlyOverSeconds;
    }
    // Comes last because it overrides both lengths above: an unlocking point runs 4 s with or
    // without `bribe`.
    if (unlockVehicle) waitForReturn = kUnlockSeconds;
    returned = false;
    playing_ = this;
}

void InfoPickup::Skip() {
    if (!returned) endFlyOver();
}

void InfoPickup::endFlyOver() {
    showInfoCam(false);
    // The car moved away is the one brought back, even if the player has another by now.
    if (Rigidbody* car = hiddenCar_.get()) {
        if (!bribe) car->transform().setPositionAndRotation(savepos, Quat::euler(saverot));
        // Physics resumes only after the pose is restored; the other way round the car could be
        // simulated at its hidden depth.
        car->setIsKinematic(false);
    }
    if (selectCar && selectCar->cam) selectCar->cam->setEnabled(true);
    if (playerCam) playerCam->setActive(true);
    if (all) all->setActive(true);
    // The car is put back where it touched the trigger, so without this delay the fly-over could
    // start again at once.
    activeWait = kReArmSeconds;
    activated = false;
    returned = true;
    hiddenCar_.reset();
    if (playing_ == this) playing_.reset();
    // The recording holds the hidden car's poses; rewinding into them would lose the car.
    RewindManager::rewindReturn = true;
}

void InfoPickup::update() {
    const float dt = Time::deltaTime();
    if (!activated) {
        activeWait -= dt;
        if (activeWait <= 0.0f) {
            // Brings back what startFlyOver() hid; a usual point is therefore gone for about 8 + 5
            // = 13 s when nobody skips.
            show(true);
            activated = true;
        }
    }
    if (!returned) {
        waitForReturn -= dt;
        if (waitForReturn <= 0.0f) endFlyOver();
    }
}

}  // namespace skid
