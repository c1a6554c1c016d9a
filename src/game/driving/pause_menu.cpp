/*
 * Holds the run's pause state and, once per frame, steps the pop-ups, the finish delay, a pending
 * menu load, the water recovery and the back key. Pausing and resuming are mirror images over
 * sound, time scale, slow motion, rewind and screens, so a change to one usually needs its
 * counterpart in the other. The water recovery ends through the same resume, without a pause
 * before it. Scene objects are checked for null before use, so a scene may leave some of them
 * unset.
 */
#include "game/driving/pause_menu.h"

#include "game/driving/drown_in_water.h"
#include "game/driving/select_car.h"
#include "game/driving/water_points.h"
#include "game/race/stoptime.h"
#include "game/state/config.h"
#include "game/state/sfx_play.h"
#include "platform/ads.h"
#include "platform/debug.h"
#include "platform/input.h"
#include "platform/time.h"

namespace skid {

namespace {
void setStopTimeEnabled(bool enabled) {
    if (Config::stopTime) Config::stopTime->setEnabled(enabled);
}

void setOnFootCameraEnabled(const Handle<DrowInWater>& water, bool enabled) {
    if (water && water->camPlayer) water->camPlayer->setEnabled(enabled);
}
}  // namespace

void pauseMenu::show(const Handle<GameObject>& object, bool visible) {
    if (object) object->setActive(visible);
}

// Copies the kept values and leaves them in place, so calling it twice in a row, as the water
// recovery does, gives the same result.
void pauseMenu::restoreVolumes() {
    Config::volume = Config::saveVolume;
    Config::musicVolume = Config::saveMusic;
}

void pauseMenu::awake() {
    isPause = false;
    AudioListener::setPaused(false);
    // Whatever scene came before (the boot chain runs at 1), a map run starts at play speed.
    Time::setTimeScale(kPlayTimeScale);
}

void pauseMenu::start() {
    if ((Config::multiplayer || Config::mapMode == 5) && pauseUI) {
        // No respawning in these modes: the menu button takes the respawn button's place.
        Transform* respawn = pauseUI->transform().find("Respawn");
        Transform* menu = pauseUI->transform().find("Menu");
        respBtn = respawn ? &respawn->gameObject() : nullptr;
        menBtn = menu ? &menu->gameObject() : nullptr;
        // Both buttons are needed for the swap; with either missing, the respawn button stays
        // where it is.
        if (respawn && menu) {
            menu->setPosition(respawn->position());
            respawn->gameObject().setActive(false);
        }
    }
    SetCarPos();
    stoptime::globalWork = true;
    setRewindEnabled(true);
    setStopTimeEnabled(true);
    loadPopupFlags();
}

void pauseMenu::SetCarPos() {
    if (!carRigid) return;
    pos = carRigid->transform().position();
    rot = carRigid->transform().eulerAngles();
}

// The back key is read last, so it sees the flags as the other steps left them: a recovery that
// ends in this frame no longer blocks it.
void pauseMenu::update() {
    popupCheck();
    raceCompleteDelay();
    delayedStep();
    waterStep();
    backKey();
}

void pauseMenu::backKey() {
    if (waterLoading || finishedRace || goLoad || !Input::backPressed()) return;
    if (isPause)
        resume();
    else
        pause();
}

// Expects a run that is not already paused, which backKey checks through isPause: a second call
// would save the volumes already set to 0.
void pauseMenu::pause() {
    AudioListener::setPaused(true);
    setRewindEnabled(false);
    show(controlsUI, false);
    show(pauseUI, true);
    isPause = true;
    stoptime::globalWork = false;
    setStopTimeEnabled(false);
    Time::setTimeScale(0.0f);
    playClick();
    // Saved before the zeroing below; the other way round, resume would bring back silence.
    Config::saveMusic = Config::musicVolume;
    Config::saveVolume = Config::volume;
    Config::volume = 0.0f;
    Config::musicVolume = 0.0f;
}

void pauseMenu::resume() {
    if (promoBanners) promoBanners->RefreshBanners(kPromoFeed, kPromoSlot);
    AudioListener::setPaused(false);
    isPause = false;
    Time::setTimeScale(kPlayTimeScale);
    stoptime::globalWork = true;
    setRewindEnabled(true);
    setStopTimeEnabled(true);
    playClick();
    restoreVolumes();
    show(controlsUI, true);
    show(pauseUI, false);
}

void pauseMenu::pauseCar() {
    pausoCar = true;
    show(pauseUI, true);
    // Makes the next back key press resume instead of pausing again.
    isPause = true;
    // The other player's game goes on, so a networked run is never frozen.
    if (!Config::multiplayer) Time::setTimeScale(0.0f);
    playClick();
}

// Counts down waterWait, then does the whole recovery in a single later frame. The play speed is
// set again on each frame of the wait, so the countdown keeps moving. Clearing waterLoading and
// refilling waterWait at the end readies the step for the next drowning.
void pauseMenu::waterStep() {
    if (!waterLoading) return;
    Time::setTimeScale(kPlayTimeScale);
    if (waterWait > 0.0f) {
        waterWait -= Time::deltaTime();
        return;
    }
    if (!intShowed) {
        intShowed = true;
        Ads::showInterstitial();
    }
    // Read once, before the recovery changes anything, because the same answer picks the branch
    // here and decides below whether the slow motion flag and the camera mode are touched.
    const bool walkerFellIn = drowWwater && drowWwater->playerInWater;
    if (walkerFellIn)
        bringWalkerAshore();
    else
        bringCarAshore();
    show(UnWater, false);
    resume();
    show(allUI, true);
    show(allUI2, true);
    waterLoading = false;
    waterWait = maxWaterWait;
    if (drowWwater) drowWwater->Drowned = false;
    if (!walkerFellIn) {
        stoptime::returnStop = true;
        if (camera) camera->mode = VehicleCamera::Mode::ThirdPerson;
    }
    intShowed = false;
    restoreVolumes();
}

// Called only when waterStep has found drowWwater set, hence no check on it here. Without a shore
// point the walker stays put, but the car is still brought over and the camera switched on.
void pauseMenu::bringWalkerAshore() {
    GameObject* walker = drowWwater->playersingle.get();
    Transform* point = walker && waterPoints ? waterPoints->ClosePoint(walker->transform()) : nullptr;
    if (point)
        walker->transform().setPositionAndRotation(point->position(), point->rotation());
    else
        Debug::logError("water recovery: no shore point under WaterPoints for the walker");
    if (moveon) moveon->moveCarToPlayer();
    setOnFootCameraEnabled(drowWwater, true);
}

void pauseMenu::bringCarAshore() {
    if (!carRigid) return;
    Rigidbody& body = *carRigid;
    body.setVelocity(Vec3::zero());
    Transform& t = body.transform();
    if (Transform* point = waterPoints ? waterPoints->ClosePoint(t) : nullptr) {
        t.setPosition(point->position());
        t.setEulerAngles(point->eulerAngles());
    } else {
        Debug::logError("water recovery: no shore point under WaterPoints for the car");
    }
    // The player was on foot when the car went in, so they are put back into it once it stands on
    // its new spot.
    if (moveon && !moveon->inCar) {
        moveon->moveToCar();
        setOnFootCameraEnabled(drowWwater, true);
    }
    // Cleared again after the move and the possible boarding, so the body goes to sleep without
    // leftover motion or spin.
    body.setVelocity(Vec3::zero());
    body.setAngularVelocity(Vec3::zero());
    body.sleep();
}

void pauseMenu::playClick() {
    if (sfx && click) sfx->play(click);
}

// An assigned clock wins; otherwise the current one is looked up on each call, and it may be null,
// which setRewindEnabled checks.
TimeRewindManager* pauseMenu::rewindClock() const {
    return timeRewind ? timeRewind.get() : TimeRewindManager::current();
}

void pauseMenu::setRewindEnabled(bool enabled) const {
    if (TimeRewindManager* clock = rewindClock()) clock->setEnabled(enabled);
}

}  // namespace skid
