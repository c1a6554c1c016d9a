// The item menu: three categories of items bought once with stars, shown one at a time as a
// slowly turning model; the last owned item seen in each category is equipped on leaving.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace skid {

class sfxPlay;

class itemsMenu : public Behaviour {
public:
    static constexpr int kCategories = 3;

    /// The item models of categories 0, 1, 2; an object's name is the item's display name.
    std::vector<Handle<GameObject>> primaryWeapons, secondaryWeapons, meleeWeapons;
    std::vector<bool> w1buy, w2buy, w3buy;   // owned, per category (scene values count as owned)
    std::vector<int> pricew1, pricew2, pricew3;  // prices in stars
    int CurretScreen = 0;                   // the category shown
    int prim = 0, second = 0, melee = 0;    // the item shown in each category
    int lastw1 = 0, lastw2 = 0, lastw3 = 0; // the last owned item shown: equipped on leaving
    bool unlocked = false;                  // the item shown is owned
    int curPrice = 0;                       // its price when it is not
    Handle<Text> nameWeapon;
    bool useColors = false, colorsUnlock = false;
    Handle<Text> priceStars;
    Handle<GameObject> buyImg, lockImg, unlockImg;
    Handle<UiImage> unlock;
    Handle<Toggle> randomEquip;
    Handle<GameObject> primText, secondText, meleeText, primO, secO, meleO;
    Handle<GameObject> prevSreenButton, nextScreenButton;
    Handle<GameObject> ITEMUI, MENUUI;
    /// Where the models stand, out only while the menu is up.
    Handle<GameObject> stage;
    /// Shown turning instead of the item while `unboxed` is false.
    Handle<GameObject> cardbox;
    bool unboxed = true;
    float rotY = 0.0f;
    float speedRot = 3.0f;  // degrees per second
    Handle<sfxPlay> sfx;
    std::shared_ptr<AudioClip> click, buyed, cantBuy;

    void onEnable() override;
    void onDisable() override;
    void update() override;

    void nextWeapon() { browse(+1); }
    void prevWeapon() { browse(-1); }
    void nextScreen() { stepScreen(+1); }
    void prevScreen() { stepScreen(-1); }
    void buyWeapon();
    /// Leaves the menu, equipping the last owned item seen in each category.
    void okay();
    void checkScreen();

private:
    std::vector<Handle<GameObject>>& items(int category);
    std::vector<bool>& owned(int category);
    const std::vector<int>& prices(int category) const;
    int& shown(int category);
    int& last(int category);
    bool isOwned(int category, int item);
    void showOnly(int category, int item);
    void browse(int step);
    void stepScreen(int step);
    void play(const std::shared_ptr<AudioClip>& clip);
};

}  // namespace skid
