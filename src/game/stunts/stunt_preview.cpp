/*
 * Runs the tutorial stunt as a sequence driven by flags that update() checks each frame. After a
 * wait the car drives off, a trigger calls jumpStop() to freeze it, and freezeCountdown() releases
 * it with a flip. The end trigger sets `ends`, which starts the fade and leads to finish().
 */
#include "game/stunts/stunt_preview.h"

#include "game/race/stoptime.h"
#include "game/state/keys.h"
#include "game/state/sfx_play.h"
#include "platform/time.h"

namespace skid {

namespace {
void setEffect(const Handle<stoptime>& stopTime, bool on, float saturation) {
    if (!stopTime || !stopTime->color) return;
    stopTime->color->setEnabled(on);
    stopTime->color->saturation = saturation;
}

void show(const Handle<GameObject>& object, bool visible) {
    if (object) object->setActive(visible);
}
}  // namespace

void StuntPreview::update() {
    // The velocity saved by jumpStop() doubles as a marker: once it is non-zero, the drive is not
    // started again after the freeze.
    if (FirstWait > 0.0f)
        FirstWait -= Time::deltaTime();
    else if (velocity == Vec3::zero())
        firstMoving = true;
    if (firstMoving && car) car->gasInput = 1.0f;
    freezeCountdown();
    fadeOut();
}

void StuntPreview::jumpStop() {
    if (inJump || !rigid) return;
    if (cam) cam->setEnabled(false);
    // The motion has to be read before the body is made kinematic and put to sleep;
    // freezeCountdown() gives it back.
    velocity = rigid->velocity();
    angVelocity = rigid->angularVelocity();
    firstMoving = false;
    inJump = true;
    rigid->setIsKinematic(true);
    rigid->sleep();
    swipinng = true;
    setEffect(stopTime, true, kFrozenSaturation);
    show(swipeDown, true);
    show(swipeGas, false);
}

void StuntPreview::freezeCountdown() {
    if (!swipinng) return;
    waitSwipe -= Time::deltaTime();
    if (waitSwipe > 0.0f) return;
    if (rigid) {
        // The body must be simulated again before it gets its velocities and the flip torque, as a
        // kinematic body does not respond to forces.
        rigid->setIsKinematic(false);
        rigid->setVelocity(velocity);
        rigid->setAngularVelocity(angVelocity);
    }
    if (sfx) sfx->play(audi);
    if (rigid && camTransform) rigid->addTorque(-camTransform->right() * kFlipTorque, ForceMode::Force);
    swipinng = false;
    setEffect(stopTime, false, 1.0f);
    show(swipeDown, false);
    if (cam) cam->setEnabled(true);
}

void StuntPreview::fadeOut() {
    if (!ends) return;
    // The image takes last frame's alpha, so it trails the value by one frame.
    if (black) black->color = col;
    col.a = blackColor;
    // At 0.02 s a frame the alpha grows by 0.025, so the fade takes about 40 frames.
    if (blackColor < 1.0f)
        blackColor += Time::deltaTime() * kFadePerSecond;
    else
        finish();
}

void StuntPreview::finish() {
    // Hidden at once, because destroyed objects stay until the end of the frame.
    show(preview, false);
    if (cam) GameObject::destroy(&cam->gameObject());
    show(Game, true);
    if (testCheck) Time::setTimeScale(0.0f);
    if (preview) GameObject::destroy(preview.get());
    keys::finishTutorial().set();
    // Gone at the end of this frame, so the key is written once.
    GameObject::destroy(&gameObject());
}

void jumpchecker::onTriggerEnter(Collider& other) {
    if (!stunt || !other.compareTag("Player")) return;
    if (endJump)
        stunt->ends = true;
    else
        stunt->jumpStop();
}

}  // namespace skid
