/*
 * Registers the first card list as the one that swipe input drives, sets up its cards and records
 * on creation, and then places, unlocks and recolours the cards every frame. The layout runs
 * before the tint because the closest card is read from the cards' positions.
 */
#include "game/menu/menu1.h"

namespace skid {

namespace {
Handle<Menu1>& kept() {
    static Handle<Menu1> first;
    return first;
}
}  // namespace

Menu1* Menu1::instance() { return kept().get(); }

void Menu1::awake() {
    // A later list leaves a live one in place, so gestures made on either of them drive the first.
    if (!kept()) kept() = Handle<Menu1>(this);
    setUpScroll();
    adoptCards();
    attachInput();
    findPictures();
    waitEn = kTapDelaySeconds;
    switchColliders(false);
    const int centred = closestCard();
    for (int i = 0; i < count(); ++i) tint(imgs, i, i == centred ? on : off);
    showScores();
}

void Menu1::onDestroy() {
    if (kept().get() == this) kept() = {};
}

void Menu1::tintByClosest() {
    const int centred = closestCard();
    for (int i = 0; i < count(); ++i) {
        tint(imgs, i, i == centred ? off : on);
        tint(bkg, i, i == centred ? offBkg : onBkg);
    }
}

void Menu1::update() {
    layOut();
    runTapDelay();
    tintByClosest();
}

}  // namespace skid
