/*
 * Swaps the menu panel and the exit panel on the back key or a button, and refreshes the promo
 * banners for whichever is showing. `update` picks the direction from the static `isPreclose`, so
 * every path that opens or closes the panel has to keep that flag in step.
 */
#include "game/menu/pre_close_screen.h"

#include "game/driving/pause_menu.h"
#include "game/garage/main_menu.h"
#include "platform/input.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "platform/url_opener.h"

namespace skid {

namespace {
bool up(const Handle<GameObject>& object) { return object && object->activeInHierarchy(); }
void show(const Handle<GameObject>& object, bool shown) {
    if (object) object->setActive(shown);
}
}  // namespace

void PreCloseScreen::start() { refresh(kMenuSlot); }

void PreCloseScreen::update() {
    const bool menuUp = up(menu) && menuWasUp;
    // Recorded before the early return below, so the history stays right even in frames without a
    // back key.
    menuWasUp = up(menu);
    if (!Input::backPressed() || MainMenu::goLoad || isWaitAd || FocusNavigator::keysTakenThisFrame()) return;
    if (!isPreclose) {
        if (menuUp) open();
    } else if (up(PreClose)) {
        // Opening hides `menu`, so the back key closes the screen it opened.
        closeByBackKey();
    }
}

void PreCloseScreen::open() {
    refresh(kExitSlot);
    show(menu, false);
    show(PreClose, true);
    isPreclose = true;
}

void PreCloseScreen::closeByBackKey() {
    refresh(kMenuSlot);
    show(PreClose, false);
    show(menu, true);
    // With `menObj` up the flag stays set and the exit panel is hidden, so further back presses do
    // nothing until `Resume` clears it.
    if (up(menObj)) return;
    isPreclose = false;
    if (!psCheck) Time::setTimeScale(1.0f);
}

// Unlike the back key, this clears `isPreclose` whatever the state of `menObj`.
void PreCloseScreen::Resume() {
    show(PreClose, false);
    show(menu, true);
    refresh(kMenuSlot);
    isPreclose = false;
    if (!psCheck) Time::setTimeScale(1.0f);
}

void PreCloseScreen::Quito() { Application::quit(); }

void PreCloseScreen::rateClick() { UrlOpener::open(rateUrl); }

void PreCloseScreen::refresh(int slot) {
    if (promoBanners) promoBanners->RefreshBanners(kPromoFeed, slot);
}

}  // namespace skid
