/*
 * Restores, previews and confirms wheel disc designs and colours for regular cars. At start the
 * stored choices are put back on the garage's cars, and the current car's choice goes into Config.
 * While the screen is open, browsing and colour picking change the car's discs directly as a
 * preview. Confirming writes the result to the stored keys, the per-car lists and Config, and
 * falls back to the latest available design if the one shown is not it. Unique vehicles are turned
 * away by the entry points.
 */
#include "game/garage/select_disc.h"

#include "game/race/car_id.h"
#include "game/state/config.h"
#include "game/state/keys.h"
#include "platform/debug.h"

namespace skid {

namespace {
bool regularCar() { return Config::car < kFirstUniqueVehicle; }

// Alpha is not stored; checkOpen restores every colour with alpha 1.
void storeColor(int car, Color color) {
    keys::discColor(car, 'r').set(color.r);
    keys::discColor(car, 'g').set(color.g);
    keys::discColor(car, 'b').set(color.b);
}
}  // namespace

void SelectDisc::storeBought(int d) const { keys::discOpen(d).set(); }
bool SelectDisc::storedBought(int d) const { return keys::discOpen(d).isSet(); }

Color SelectDisc::discColor(int car) const {
    return inTable(playerCarDiscsColors, car) ? playerCarDiscsColors[car] : Color::white();
}

std::shared_ptr<Mesh> SelectDisc::design(int index) const {
    return inTable(diskMeshs, index) ? diskMeshs[index] : nullptr;
}

// Slots stay empty for a missing car, wheel node or wheel, and the fitting and painting loops skip
// empty slots.
std::array<Handle<Transform>, 4> SelectDisc::discsOf(int car) const {
    std::array<Handle<Transform>, 4> discs;
    if (!inTable(allCars, car) || !allCars[car]) return discs;
    Transform* wheels = allCars[car]->find("CAR_WHEELS");
    for (int k = 0; wheels && k < 4; ++k)
        if (Transform* wheel = wheels->child(k)) discs[k] = wheel->child(0);
    return discs;
}

// A null mesh leaves the discs wearing what they had, so an unknown design index never blanks a
// wheel.
void SelectDisc::fitDiscs(const std::array<Handle<Transform>, 4>& discs, const std::shared_ptr<Mesh>& mesh) {
    if (!mesh) return;
    for (const Handle<Transform>& disc : discs)
        if (disc)
            if (auto* filter = disc->gameObject().getComponent<MeshFilter>()) filter->mesh = mesh;
}

void SelectDisc::paintDiscs(const std::array<Handle<Transform>, 4>& discs, Color color) {
    for (const Handle<Transform>& disc : discs)
        if (disc)
            if (auto* renderer = disc->gameObject().getComponent<MeshRenderer>())
                if (Material* m = renderer->material(0)) m->setColor(color);
}

void SelectDisc::start() {
    if (!keys::discColor(0, 'r').exists() && inTable(playerCarDiscsColors, 0)) storeColor(0, playerCarDiscsColors[0]);
    SetWheels();
    // Has to run before the colour is read below, because it replaces the scene defaults in
    // playerCarDiscsColors with the stored colours.
    checkOpen();
    currenCar = Config::car;
    // The restore above covers the garage's cars even when a unique vehicle is current; only the
    // handover to Config is skipped for it.
    if (!regularCar()) return;
    if (inTable(playerCarDiscsColors, currenCar)) currentColor = playerCarDiscsColors[currenCar];
    currentDisc = keys::playerCarDiscs(currenCar).get();
    // A stored index outside the design list, or one with no mesh, falls back to design 0.
    if (!design(currentDisc)) currentDisc = 0;
    Config::discMesh = design(currentDisc);
    Config::currentDiscColor = currentColor;
}

void SelectDisc::SetWheels() {
    if (!regularCar()) return;
    wheelDisks = discsOf(currenCar);
}

void SelectDisc::checkOpen() {
    rebuildAvailability();
    // Every garage car gets its stored choice back, however many designs there are.
    for (int car = 0; car < static_cast<int>(allCars.size()); ++car) {
        const auto discs = discsOf(car);
        // The red key alone tells whether a colour was stored, which works because storeColor
        // writes all three channels together.
        if (keys::discColor(car, 'r').exists() && inTable(playerCarDiscsColors, car)) {
            playerCarDiscsColors[car] = {keys::discColor(car, 'r').get(), keys::discColor(car, 'g').get(),
                                         keys::discColor(car, 'b').get(), 1.0f};
            paintDiscs(discs, playerCarDiscsColors[car]);
        }
        if (keys::playerCarDiscs(car).exists() && inTable(playerCarDiscs, car)) {
            const int stored = keys::playerCarDiscs(car).get();
            if (!design(stored)) {
                Debug::logWarning("car " + std::to_string(car) + " has unknown disc design " + std::to_string(stored));
                // Only the design is skipped: the colour was already applied above, and the car
                // keeps its scene mesh and list entry.
                continue;
            }
            playerCarDiscs[car] = stored;
            fitDiscs(discs, design(stored));
        }
    }
}

void SelectDisc::openWheels() {
    if (!regularCar()) return;
    if (wheelsUI && wheelsUI->transform().child(0)) wheelsUI->transform().child(0)->gameObject().setActive(true);
    showObject(wheelsUI2, true);
    // Set before SetWheels, which finds the discs through currenCar; the other way round the
    // preview would land on the car worked on before.
    currenCar = Config::car;
    SetWheels();
    // The screen starts on the design the car wears, so confirming at once keeps it.
    if (inTable(playerCarDiscs, currenCar) && design(playerCarDiscs[currenCar])) {
        currentDisc = playerCarDiscs[currenCar];
        if (designOpen(currentDisc)) latestOpenDisc = currentDisc;
    }
    showObject(levelUnlock, false);
    showObject(unlockButton, false);
    showObject(price, false);
    showObject(priceGems, false);
    showObject(unlockButtonGems, false);
    if (inTable(playerCarDiscsColors, currenCar)) currentColor = playerCarDiscsColors[currenCar];
    showObject(menuUI, false);
    showObject(third, false);
    if (wleelCam) wleelCam->setEnabled(true);
    showObject(wheelsUI, true);
    play(unlockSfx);
    setOpen(true);
}

// The design is fitted to the car even when it is not available, as a preview. latestOpenDisc
// moves only for available ones, so it remembers what saveDisc can fall back to.
void SelectDisc::browse(int step) {
    if (!regularCar() || diskMeshs.empty()) return;
    currentDisc = stepped(currentDisc, step);
    play(changeSfx);
    fitDiscs(wheelDisks, design(currentDisc));
    if (showOffer(currentDisc)) latestOpenDisc = currentDisc;
}

void SelectDisc::UnlockDisc() {
    if (!regularCar()) return;
    if (buy(currentDisc)) latestOpenDisc = currentDisc;
}

void SelectDisc::saveDisc() {
    if (!regularCar()) return;
    pickedColor = false;
    const Color stored = inTable(playerCarDiscsColors, currenCar) ? playerCarDiscsColors[currenCar] : currentColor;
    // With design 2 the latest available and a locked design 4 on show, 4 differs from 2, so
    // design 2 is refitted and the car's former colour is repainted. A colour picked meanwhile is
    // dropped with the rejected design; it is stored only when the design shown is the latest
    // available one.
    if (currentDisc == latestOpenDisc) {
        storeColor(currenCar, currentColor);
        if (inTable(playerCarDiscsColors, currenCar)) playerCarDiscsColors[currenCar] = currentColor;
    } else {
        currentDisc = latestOpenDisc;
        fitDiscs(wheelDisks, design(currentDisc));
        paintDiscs(wheelDisks, stored);
        currentColor = stored;
    }
    // Written after the fallback, so the key, the list and Config all receive the design that was
    // settled on rather than the one previewed.
    keys::playerCarDiscs(currenCar).set(currentDisc);
    if (inTable(playerCarDiscs, currenCar)) playerCarDiscs[currenCar] = currentDisc;
    if (wleelCam) wleelCam->setEnabled(false);
    showObject(wheelsUI, false);
    showObject(menuUI, true);
    showObject(third, true);
    play(unlockSfx);
    showObject(wheelsUI2, false);
    Config::discMesh = design(currentDisc);
    Config::currentDiscColor = currentColor;
    setOpen(false);
}

void SelectDisc::inputColorPick() {
    if (!regularCar() || !colorCube) return;
    if (Material* m = colorCube->material(0)) {
        // Lets checkColor start following the picker; until then the cube's colour must not
        // replace the car's own.
        pickedColor = true;
        currentColor = m->color();
    }
}

// Runs every frame through update, but paints only between the first pick and the confirm that
// clears pickedColor.
void SelectDisc::checkColor() {
    if (!pickedColor || !colorCube) return;
    if (Material* m = colorCube->material(0)) currentColor = m->color();
    paintDiscs(wheelDisks, currentColor);
}

}  // namespace skid
