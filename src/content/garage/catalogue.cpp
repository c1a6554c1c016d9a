/*
 * Holds the table of car terms and builds the part of the hall menu that offers the car being
 * looked at. The table is copied into a checkCar component on the hall's detector, and that
 * component also receives the buttons, price texts and panels it has to show or hide. Its methods
 * are in turn the actions of the paint and buy buttons. The drive and upgrade buttons get no
 * action here and are passed on through `parts`.
 */
#include "content/garage/catalogue.h"

#include <string>

#include "content/audio/sounds.h"
#include "content/garage/garage_ui.h"
#include "game/garage/check_car.h"
#include "game/state/sfx_play.h"
#include "platform/resources.h"

namespace skid::content {

using namespace garage_ui;

// Built once, on the first call, and shared by reference after that. The row index is the car id:
// id 4 is {5000, 30, 3}, so 5000 coins, 30 gems and level 3. Inserting a row shifts the terms of
// the cars behind it.
const std::vector<CarOffer>& carOffers() {
    // Level-unlocked cars line up with the pause screen's "new car" pop-ups (levels 3, 5, 8,
    // 12, 16, 20); the coin prices pass its "enough coins" marks (15000, 40000, 100000).
    static const std::vector<CarOffer> offers{
        {0, 0, 1},         {1500, 10, 0},     {3000, 20, 0},     {6000, 35, 0},     {5000, 30, 3},
        {9000, 50, 0},     {15000, 80, 0},    {12000, 70, 5},    {20000, 100, 0},   {28000, 130, 0},
        {24000, 120, 8},   {40000, 180, 0},   {45000, 200, 12},  {60000, 250, 0},   {70000, 300, 16},
        {90000, 380, 20},  {100000, 400, 0},  {120000, 500, 0},  {150000, 600, 0},
    };
    return offers;
}

namespace {

/// An offer row: a price with its currency and a buy button.
struct OfferRow {
    GameObject* price;
    Text* amount;
    Button* buy;
};

// Builds one currency's row and leaves it to the caller to hand the parts to the detector. In the
// 380 wide block the price takes 230 from the left and the button 130 from the right, which leaves
// 20 between them.
OfferRow offerRow(const std::string& name, Transform& block, float y, const std::string& currency, Color tint,
                  Color buttonColor, checkCar& check, bool (checkCar::*buy)()) {
    const Look look;
    OfferRow row;
    row.price = panel(name + "Price", block, kTopLeft, {0, y}, {230, 56}, look.panel);
    label("Currency", row.price->transform(), kLeft, {12, 0}, {90, 56}, currency, look.buttonSize, TextAnchor::MiddleLeft, tint);
    row.amount = label("Amount", row.price->transform(), kRight, {-12, 0}, {140, 56}, "0", look.readoutSize,
                       TextAnchor::MiddleRight, tint);
    // The action keeps a handle instead of the reference and tests it at each press, so a press
    // after the component is gone does nothing.
    Handle<checkCar> alive(&check);
    row.buy = button(name + "Buy", block, kTopRight, {0, y}, {130, 56}, "BUY", buttonColor, [alive, buy] {
        if (alive) (alive.get()->*buy)();
    });
    return row;
}

}  // namespace

void buildCatalogue(GarageParts& parts, const Hall& hall, int mainCar) {
    const Look look;
    auto* check = hall.detector->addComponent<checkCar>();
    // Four parallel lists with one entry per car, read by the same index, so a new term has to be
    // pushed for each car, even where it is zero.
    for (const CarOffer& offer : carOffers()) {
        check->priceCar.push_back(offer.coins);
        check->gemsPrice.push_back(offer.gems);
        // A level above zero sets the gate: {5000, 30, 3} gives true with level 3, {6000, 35, 0}
        // gives false.
        check->isLevelUnlock.push_back(offer.level > 0.0f);
        check->levelPrice.push_back(offer.level);
    }
    for (Transform* car : hall.displayCars) check->cars.emplace_back(car);
    check->mainCar = mainCar;
    check->sfx = parts.sfx;
    check->unlockSFX = Resources::load<AudioClip>(kLevelUpClip);
    check->blockSFX = Resources::load<AudioClip>(kHornClip);
    parts.check = check;

    Transform& panelRoot = parts.menuUi->transform();
    GameObject* owned = placed("CarButtons", panelRoot, kBottomRight, {-24, 24}, {360, 200});
    // The action is left empty; the button is passed on in `parts.enterButton` for others to hook
    // into.
    Button* enter = button("Enter", owned->transform(), kBottom, {0, 0}, {360, 60}, "DRIVE  [RETURN]", look.buyButton, {});
    parts.paintButton = button("Paint", owned->transform(), kTopLeft, {0, -56}, {172, 56}, "PAINT", look.button, *check,
                               &checkCar::goPaint);
    // Paint mode comes with the painter; until then the button shows but does nothing.
    parts.paintButton->interactable = false;
    parts.upgradeButton = button("Upgrade", owned->transform(), kTopRight, {0, -56}, {172, 56}, "UPGRADE", look.button, {});
    // The upgrade window hooks itself to the button and makes it interactable.
    parts.upgradeButton->interactable = false;
    parts.enterButton = enter;
    check->enter = &enter->gameObject();
    check->paint = &parts.paintButton->gameObject();
    check->upgrade = &parts.upgradeButton->gameObject();

    // This block, the owned car's buttons and the level panel share one corner and offset, so they
    // would overlap if shown together.
    GameObject* block = placed("UnlockBlock", panelRoot, kBottomRight, {-24, 24}, {380, 150});
    const OfferRow coins = offerRow("Coins", block->transform(), 0, "COINS", look.gold, look.buyButton, *check,
                                    &checkCar::unlockCar);
    const OfferRow gems = offerRow("Gems", block->transform(), -72, "GEMS", look.gem, look.gemButton, *check,
                                   &checkCar::unlockCarGems);
    check->unlockBlock = block;
    check->priceObj = coins.price;
    check->priceText = coins.amount;
    check->unlockObj = &coins.buy->gameObject();
    check->priceObjGems = gems.price;
    check->priceTextGems = gems.amount;
    check->unlockObjGems = &gems.buy->gameObject();
    label("Keys", block->transform(), kBottom, {0, -4}, {380, 24}, "RETURN buys with coins, G with gems", 18);

    GameObject* level = panel("UnlockLevel", panelRoot, kBottomRight, {-24, 24}, {380, 90}, look.panel);
    label("Reach", level->transform(), kLeft, {16, 0}, {240, 90}, "REACH LEVEL", look.readoutSize, TextAnchor::MiddleLeft,
          look.levelGreen);
    check->requireLevel = label("Level", level->transform(), kRight, {-16, 0}, {110, 90}, "1", look.titleSize,
                                TextAnchor::MiddleRight, look.levelGreen);
    check->unlockLevel = level;

    // The coin price and its button are not in this list: they are children of the block and
    // appear with it. The gem pair is hidden on its own as well, so it has to be switched on
    // separately.
    for (Handle<GameObject>* shown : {&check->enter, &check->paint, &check->upgrade, &check->unlockBlock, &check->unlockLevel,
                                      &check->priceObjGems, &check->unlockObjGems})
        (*shown)->setActive(false);

    // Return serves both DRIVE and the coin BUY, which belong to groups that take the same corner
    // of the screen.
    shortcut(*parts.menuUi, Key::Return, "", {enter, coins.buy});
    shortcut(*parts.menuUi, Key::G, "Nitro", {gems.buy});
}

}  // namespace skid::content
