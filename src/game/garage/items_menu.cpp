/*
 * Runs a shop of three item categories in which browsing also chooses what gets equipped. Opening
 * loads stored purchases and the equipped items; each update then works out whether the item shown
 * is owned and what it costs, and buyWeapon relies on those two results. Every owned item seen
 * becomes its category's last one, and okay copies these to GameManager and saves them. All
 * per-category data is reached through small accessors taking a category from 0 to 2.
 */
#include "game/garage/items_menu.h"

#include "game/garage/part_selector.h"
#include "game/race/car_id.h"
#include "game/state/config.h"
#include "game/state/game_manager.h"
#include "game/state/keys.h"
#include "game/state/sfx_play.h"
#include "platform/input.h"
#include "platform/time.h"

namespace skid {

namespace {
// The remainder of a negative number is negative in C++, hence the second step: -1 of 3 gives -1,
// then 2, so stepping back from the first entry reaches the last. An empty range gives 0.
int wrapped(int value, int count) { return count > 0 ? ((value % count) + count) % count : 0; }
}  // namespace

// Like the accessors below, treats any category other than 0 and 1 as the third.
std::vector<Handle<GameObject>>& itemsMenu::items(int c) {
    return c == 0 ? primaryWeapons : c == 1 ? secondaryWeapons : meleeWeapons;
}
std::vector<bool>& itemsMenu::owned(int c) { return c == 0 ? w1buy : c == 1 ? w2buy : w3buy; }
const std::vector<int>& itemsMenu::prices(int c) const { return c == 0 ? pricew1 : c == 1 ? pricew2 : pricew3; }
int& itemsMenu::shown(int c) { return c == 0 ? prim : c == 1 ? second : melee; }
int& itemsMenu::last(int c) { return c == 0 ? lastw1 : c == 1 ? lastw2 : lastw3; }

// An index outside the table counts as not owned, so a stale stored item cannot read past the end.
bool itemsMenu::isOwned(int c, int item) { return inTable(owned(c), item) && owned(c)[item]; }

void itemsMenu::showOnly(int c, int item) {
    for (int i = 0; i < static_cast<int>(items(c).size()); ++i) showObject(items(c)[i], i == item);
}

void itemsMenu::play(const std::shared_ptr<AudioClip>& clip) {
    if (sfx && clip) sfx->play(clip);
}

void itemsMenu::onDisable() { showObject(stage, false); }

void itemsMenu::onEnable() {
    showObject(stage, true);
    for (int c = 0; c < kCategories; ++c) {
        std::vector<bool>& has = owned(c);
        // Growing the table keeps the ownership already set and adds the new entries as not owned;
        // the loop below only ever turns entries on.
        has.resize(items(c).size(), false);
        for (int i = 0; i < static_cast<int>(items(c).size()); ++i)
            if (keys::weaponBought(c + 1, i).isSet()) has[i] = true;
    }
    if (randomEquip) randomEquip->setIsOnWithoutNotify(GameManager::randomEquip);
    prim = GameManager::prim;
    second = GameManager::sec;
    melee = GameManager::mel;
    // What is equipped stays equipped unless another owned item is seen in its category.
    for (int c = 0; c < kCategories; ++c)
        if (isOwned(c, shown(c))) last(c) = shown(c);
    showOnly(0, prim);
    checkScreen();
}

void itemsMenu::checkScreen() {
    switch (CurretScreen) {
        case 0:
            showObject(primText, true);
            showObject(secondText, false);
            showObject(meleeText, false);
            showObject(prevSreenButton, false);
            showObject(nextScreenButton, true);
            break;
        case 1:
            showObject(primText, false);
            showObject(secondText, true);
            showObject(meleeText, false);
            showObject(nextScreenButton, true);
            showObject(prevSreenButton, true);
            break;
        default:
            showObject(nextScreenButton, false);
            showObject(prevSreenButton, true);
            showObject(primText, false);
            showObject(secondText, false);
            showObject(meleeText, true);
            break;
    }
    // The markers copy the active state of the texts, so this has to follow the switch.
    showObject(primO, primText && primText->activeSelf());
    showObject(secO, secondText && secondText->activeSelf());
    showObject(meleO, meleeText && meleeText->activeSelf());
    showOnly(CurretScreen, shown(CurretScreen));
}

void itemsMenu::stepScreen(int step) {
    play(click);
    CurretScreen = wrapped(CurretScreen + step, kCategories);
    checkScreen();
}

void itemsMenu::browse(int step) {
    play(click);
    const int count = static_cast<int>(items(CurretScreen).size());
    if (count == 0) return;
    // A reference into prim, second or melee, so each category remembers its own position when the
    // screen changes.
    int& item = shown(CurretScreen);
    item = wrapped(item + step, count);
    showOnly(CurretScreen, item);
}

void itemsMenu::update() {
    const int c = CurretScreen, item = shown(c);
    if (inTable(items(c), item) && items(c)[item]) {
        GameObject& model = *items(c)[item];
        if (nameWeapon) {
            nameWeapon->text = model.name();
            if (useColors)
                if (const auto* id = model.getComponent<IDObj>()) nameWeapon->color = id->ColorObj;
        }
    }
    // Worked out anew each frame, so a purchase shows up here without buyWeapon having to refresh
    // the display.
    if (isOwned(c, item)) {
        unlocked = true;
        // Locked items do not touch this. With item 0 owned and item 1 not, moving from 0 to 1 and
        // leaving still equips 0.
        last(c) = item;
    } else {
        unlocked = false;
        curPrice = inTable(prices(c), item) ? prices(c)[item] : 0;
    }
    if (randomEquip) randomEquip->gameObject().setActive(unlocked);
    if (!unlocked && priceStars) priceStars->text = std::to_string(curPrice);
    showObject(buyImg, !unlocked);
    showObject(lockImg, !unlocked);
    showObject(unlockImg, !unlocked);
    if (colorsUnlock && unlock && nameWeapon) unlock->color = nameWeapon->color;
    if (Input::backPressed()) {
        okay();
        // The menu has just been left, so the model is not turned any further this frame.
        return;
    }
    rotY += Time::deltaTime() * speedRot;
    GameObject* turning = unboxed ? (inTable(items(c), item) ? items(c)[item].get() : nullptr) : cardbox.get();
    if (turning) {
        // Only the turn about y is replaced; the model keeps the tilt it was set up with.
        const Vec3 e = turning->transform().localEulerAngles();
        turning->transform().setLocalEulerAngles({e.x, rotY, e.z});
    }
}

void itemsMenu::buyWeapon() {
    if (unlocked) return;
    // Compares with the price the last update found for the item shown.
    if (Config::stars < curPrice) {
        play(cantBuy);
        return;
    }
    const int c = CurretScreen, item = shown(c);
    if (!inTable(owned(c), item)) return;
    owned(c)[item] = true;
    // Stored categories count from 1, hence c + 1, matching the keys read in onEnable.
    keys::weaponBought(c + 1, item).set();
    int& count = c == 0 ? Config::w1count : c == 1 ? Config::w2count : Config::w3count;
    ++count;
    keys::weaponCount(c + 1).set(count);
    // Stars are taken and saved only after ownership has been recorded.
    Config::stars -= curPrice;
    Config::saveStars();
    play(buyed);
}

void itemsMenu::okay() {
    play(click);
    // Copies the last owned items rather than those on show, and must come before saveWeapons.
    GameManager::prim = lastw1;
    GameManager::sec = lastw2;
    GameManager::mel = lastw3;
    if (randomEquip) GameManager::randomEquip = randomEquip->isOn();
    GameManager::saveWeapons();
    showObject(ITEMUI, false);
    showObject(MENUUI, true);
}

}  // namespace skid
