/*
 * Restores, previews and confirms the wing of each regular car. At start the stored wings are
 * refitted to the garage's cars and the current car's mesh is placed in Config. Browsing swaps the
 * mesh on the car itself, while latestOpenSpoiler tracks the last available design seen or bought.
 * Confirming settles on that design and writes it to the stored key, the per-car list and Config.
 */
#include "game/garage/select_spoiler.h"

#include "game/race/car_id.h"
#include "game/state/config.h"
#include "game/state/keys.h"
#include "platform/debug.h"

namespace skid {

namespace {
bool regularCar() { return Config::car < kFirstUniqueVehicle; }
}  // namespace

void SelectSpoiler::storeBought(int d) const { keys::spoilerOpen(d).set(); }
bool SelectSpoiler::storedBought(int d) const { return keys::spoilerOpen(d).isSet(); }

std::shared_ptr<Mesh> SelectSpoiler::design(int index) const {
    return inTable(spoilerMeshes, index) ? spoilerMeshes[index] : nullptr;
}

// Null when the index is out of range, the slot is empty or the car has no "SPOILER" node; fit
// accepts that and does nothing.
Transform* SelectSpoiler::wingOf(int car) const {
    return inTable(allCars, car) && allCars[car] ? allCars[car]->find("SPOILER") : nullptr;
}

void SelectSpoiler::fit(Transform* wing, const std::shared_ptr<Mesh>& mesh) {
    if (!wing || !mesh) return;
    if (auto* filter = wing->gameObject().getComponent<MeshFilter>()) filter->mesh = mesh;
}

void SelectSpoiler::start() {
    SetWheels();
    checkOpen();
    currenCar = Config::car;
    if (!regularCar()) return;
    currentSpoiler = keys::playerCarSpoilers(currenCar).get();
    // An index with no mesh behind it falls back to design 0 before the mesh is handed to Config.
    if (!design(currentSpoiler)) currentSpoiler = 0;
    Config::currentSpoiler = design(currentSpoiler);
}

void SelectSpoiler::SetWheels() {
    if (regularCar()) spoilerTransform = wingOf(currenCar);
}

void SelectSpoiler::checkOpen() {
    rebuildAvailability();
    // Every garage car gets its stored wing back, however many designs there are.
    for (int car = 0; car < static_cast<int>(allCars.size()); ++car) {
        // A car with no stored choice keeps the wing and list entry the scene gave it.
        if (!keys::playerCarSpoilers(car).exists() || !inTable(playerCarSpoilers, car)) continue;
        const int stored = keys::playerCarSpoilers(car).get();
        if (!design(stored)) {
            Debug::logWarning("car " + std::to_string(car) + " has unknown spoiler design " + std::to_string(stored));
            continue;
        }
        playerCarSpoilers[car] = stored;
        fit(wingOf(car), design(stored));
    }
}

void SelectSpoiler::openSpoiler() {
    if (!regularCar()) return;
    // Set before SetWheels, which looks the wing up through currenCar; reversed, browsing would
    // change the previous car's wing.
    currenCar = Config::car;
    SetWheels();
    // The screen starts on the wing the car wears, so confirming at once keeps it.
    if (inTable(playerCarSpoilers, currenCar) && design(playerCarSpoilers[currenCar])) {
        currentSpoiler = playerCarSpoilers[currenCar];
        if (designOpen(currentSpoiler)) latestOpenSpoiler = currentSpoiler;
    }
    showObject(spoilersUI2, true);
    showObject(unlockButton, false);
    showObject(price, false);
    showObject(priceGems, false);
    showObject(unlockButtonGems, false);
    showObject(levelUnlock, false);
    showObject(menuUI, false);
    showObject(third, false);
    if (spoilerCam) spoilerCam->setEnabled(true);
    showObject(spoilersUI, true);
    play(unlockSfx);
    setOpen(true);
}

void SelectSpoiler::browse(int step) {
    if (!regularCar() || spoilerMeshes.empty()) return;
    currentSpoiler = stepped(currentSpoiler, step);
    play(changeSfx);
    // Fitted before availability is checked, so locked wings can be seen on the car too.
    fit(spoilerTransform.get(), design(currentSpoiler));
    if (showOffer(currentSpoiler)) latestOpenSpoiler = currentSpoiler;
}

void SelectSpoiler::UnlockDisc() {
    if (!regularCar()) return;
    // A refused purchase leaves latestOpenSpoiler alone, so confirming still returns to the
    // earlier wing.
    if (buy(currentSpoiler)) latestOpenSpoiler = currentSpoiler;
}

void SelectSpoiler::saveDisc() {
    if (!regularCar()) return;
    // With wing 1 the latest available and a locked wing 3 on show, the index goes back to 1 and
    // its mesh is refitted, undoing the preview.
    if (currentSpoiler != latestOpenSpoiler) {
        currentSpoiler = latestOpenSpoiler;
        fit(spoilerTransform.get(), design(currentSpoiler));
    }
    // Comes after the fallback so that the previewed index is not what gets stored.
    keys::playerCarSpoilers(currenCar).set(currentSpoiler);
    if (inTable(playerCarSpoilers, currenCar)) playerCarSpoilers[currenCar] = currentSpoiler;
    if (spoilerCam) spoilerCam->setEnabled(false);
    showObject(spoilersUI, false);
    showObject(menuUI, true);
    showObject(third, true);
    play(unlockSfx);
    showObject(spoilersUI2, false);
    Config::currentSpoiler = design(currentSpoiler);
    setOpen(false);
}

}  // namespace skid
