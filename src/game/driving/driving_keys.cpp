/*
 * Turns keys and virtual buttons into calls on the driving objects. Reset, enter and layout act
 * once per press, while rewind, slow motion and nitro last as long as they are held. Each held
 * action remembers its last state, so its start and stop calls run on a change and not every
 * frame.
 */
#include "game/driving/driving_keys.h"

#include "game/driving/change_controls.h"
#include "game/driving/nitro.h"
#include "game/driving/rewind_manager.h"
#include "game/driving/select_car.h"
#include "game/race/stoptime.h"
#include "platform/input.h"

namespace skid {

namespace {
bool pressed(Key key, const char* button) { return Input::getKeyDown(key) || Input::getButtonDown(button); }
bool held(Key key, const char* button) { return Input::getKey(key) || Input::getButton(button); }
}  // namespace

void DrivingKeys::update() {
    if (moveOn) {
        if (pressed(Key::R, "Reset") && moveOn->inCar) moveOn->ResetCar();
        if (pressed(Key::E, "Enter")) {
            if (moveOn->inCar)
                moveOn->ExitCar();
            else
                moveOn->GoInCar();
        }
    }
    // Being in the car is part of the condition, so getting out with the key still down counts as
    // a release and ends the rewind.
    const bool wantRewind = held(Key::Q, "Rewind") && moveOn && moveOn->inCar;
    if (rewind && wantRewind != rewinding_) {
        rewinding_ = wantRewind;
        if (wantRewind)
            rewind->rewindOn();
        else
            rewind->rewindOff();
    }
    const bool wantSlow = held(Key::F, "SlowMotion");
    if (slowMotion && wantSlow != slowing_) {
        slowing_ = wantSlow;
        if (wantSlow)
            slowMotion->EnterStop();
        else
            slowMotion->ExitStop();
    }
    const bool wantBoost = held(Key::LeftShift, "Nitro");
    if (tank && wantBoost != boosting_) {
        boosting_ = wantBoost;
        if (wantBoost)
            tank->ClickNitro();
        else
            tank->ExitNitro();
    }
    if (layouts && pressed(Key::C, "Layout")) layouts->ChangeControls();
}

}  // namespace skid
