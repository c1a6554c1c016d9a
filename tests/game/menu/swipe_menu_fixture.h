// A level list of plain cards in front of a camera: each card a quad with its picture,
// "Background", "LOCKLEVEL" and "PACK" children and a collider for taps.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/menu/menu.h"
#include "game/menu/menu1.h"
#include "game/menu/menu_item.h"
#include "game/state/keys.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "support/world_fixture.h"

namespace skid::testing {

// Builds swipeable lists of cards for tests, with all that a list needs already wired: colours,
// cards, a camera and, for level lists, the buttons and icons. The list comes back on an inactive
// object, so a test can still store keys or change fields before activating it. After that the
// static helpers read tints, parts and positions back from the list, and tapCentre() sends a tap
// through the world's input.
class SwipeMenuTest : public WorldTest {
protected:
    /// An inactive menu object with `cards` cards; activating it creates the list.
    template <class M>
    M* makeList(int cards, const std::string& name = "List") {
        GameObject* root = GameObject::create(name);
        // Switched off before the component is added, so the list does not come up while its
        // colours, cards and camera are still unset.
        root->setActive(false);
        M* list = root->template addComponent<M>();
        list->on = kOn;
        list->off = kOff;
        list->onBkg = kOnBkg;
        list->offBkg = kOffBkg;
        list->onBkgLocked = kLockedPicture;
        // The cards hang under an object of their own, so they are not switched off along with the
        // inactive list object.
        GameObject* cardsParent = GameObject::create(name + "Cards");
        for (int i = 0; i < cards; ++i) list->menuItems.emplace_back(card(*cardsParent, i));
        GameObject* eye = GameObject::create(name + "Camera");
        // The cards' parent stays at the origin, which puts the eye 4 units from it along z.
        eye->transform().setPosition({0.0f, 0.0f, -4.0f});
        list->tapCamera = eye->addComponent<Camera>();
        return list;
    }

    // Adds the buttons, colours and icons of a level list. The result is still inactive, as
    // makeList() left it.
    Menu* makeLevelList(int cards) {
        Menu* list = makeList<Menu>(cards);
        list->nextBTN = GameObject::create("Next");
        list->prevBTN = GameObject::create("Prev");
        list->prevBTN->setActive(false);
        list->playBTN = GameObject::create("Play")->addComponent<UiImage>();
        list->playImg = GameObject::create("PlayIcon")->addComponent<UiImage>();
        list->unlockedColor = kOn;
        list->lockedColor = kOff;
        list->unlockImg = unlockIcon;
        list->lockImg = lockIcon;
        return list;
    }

    // The bound is inclusive: openLevels(2) stores levels 0, 1 and 2, and a negative bound stores
    // none.
    static void openLevels(int upTo) {
        for (int k = 0; k <= upTo; ++k) keys::levelOpen(k).set();
    }

    // The found child is dereferenced at once, so part must be a name that card() gives: Picture,
    // Background, LOCKLEVEL or PACK.
    static GameObject& cardPart(const SwipeMenu& list, int index, const char* part) {
        return list.menuItems[static_cast<std::size_t>(index)]->transform().find(part)->gameObject();
    }
    // The fixture never fills imgs or bkg itself, so the tints can be read only once the list has
    // been activated.
    static Color pictureTint(const SwipeMenu& list, int index) {
        return list.imgs[static_cast<std::size_t>(index)]->material()->color();
    }
    static Color backgroundTint(const SwipeMenu& list, int index) {
        return list.bkg[static_cast<std::size_t>(index)]->material()->color();
    }
    // The position is local, so it is measured from the cards' common parent.
    static float cardX(const SwipeMenu& list, int index) {
        return list.menuItems[static_cast<std::size_t>(index)]->transform().localPosition().x;
    }

    /// Presses and lets go at the window's centre, where the centred card stands.
    void tapCentre() {
        const Vec2 centre{640.0f, 360.0f};
        world().input().setPointer(centre, true);
        // Press and release each get a frame of their own; set within one frame, the second would
        // overwrite the first before the list saw it.
        frames(1);
        world().input().setPointer(centre, false);
        frames(1);
    }

    static constexpr Color kOn{1, 1, 1, 1}, kOff{0.5f, 0.5f, 0.5f, 1};
    // Each on colour differs from its off colour, and the locked picture from both picture
    // colours, so a tint alone tells a card's state.
    static constexpr Color kOnBkg{0, 0, 1, 1}, kOffBkg{0, 1, 0, 1}, kLockedPicture{0.2f, 0.2f, 0.2f, 1};
    // Two separate sprites, so a test can tell the icons apart by pointer although both are
    // default-made.
    std::shared_ptr<Sprite> unlockIcon = std::make_shared<Sprite>(), lockIcon = std::make_shared<Sprite>();

private:
    static MenuItem* card(GameObject& parent, int index) {
        GameObject* card = GameObject::create("Card" + std::to_string(index));
        card->transform().setParent(&parent.transform(), false);
        auto* item = card->addComponent<MenuItem>();
        card->addComponent<BoxCollider>()->setSize({0.8f, 0.5f, 0.05f});
        for (const char* part : {"Picture", "Background"}) {
            GameObject* quad = GameObject::create(part);
            quad->transform().setParent(&card->transform(), false);
            // Each quad has a material of its own; with a shared one, tinting one card would tint
            // the others too.
            quad->addComponent<MeshRenderer>()->materials.push_back(std::make_shared<Material>());
        }
        GameObject* lock = GameObject::create("LOCKLEVEL");
        lock->transform().setParent(&card->transform(), false);
        // Hidden at first, so a lock that shows was switched on by the list.
        lock->setActive(false);
        GameObject::create("PACK")->transform().setParent(&card->transform(), false);
        return item;
    }
};

}  // namespace skid::testing
