// The wheel and spoiler screens in the real garage scene, from the keyboard and the pointer:
// browsing, buying, picking a disc colour and confirming.
#include "content/content.h"
#include "content/garage/customise_screens.h"
#include "game/garage/items_menu.h"
#include "game/garage/select_disc.h"
#include "game/garage/select_spoiler.h"
#include "game/state/config.h"
#include "game/state/keys.h"
#include "platform/color_picker.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "support/world_fixture.h"
#include "support/menu_steps.h"

namespace skid {
namespace {

// Plays the wheel, spoiler and item screens in the loaded garage hall through key taps and one
// pointer press, then checks the stored keys, the Config values and the meshes on the display
// cars. Each test first stores the coins or owned parts it needs, then calls enterGarage, which
// loads the hall and looks up both selectors on one holder object. From there tap carries the
// player from the hall to a screen and out again with Escape.
class CustomiseSceneTest : public testing::WorldTest {
protected:
    CustomiseSceneTest() { content::registerContent(); }
    void enterGarage() {
        testing::loadGarageHall(world());
        GameObject* holder = GameObject::find("PartSelectors");
        disc = holder->getComponent<SelectDisc>();
        spoiler = holder->getComponent<SelectSpoiler>();
    }
    void tap(Key key) {
        world().input().tapKey(key);
        frames(2);
    }
    static Transform* carDisc(int car, int wheel) {
        // Object names count from 1 and ids from 0, so carDisc(0, 2) is the third wheel of "Car1".
        return GameObject::find("Car" + std::to_string(car + 1))->transform().find("CAR_WHEELS")->child(wheel)->child(0);
    }
    static const Mesh* meshOf(Transform* t) { return t->gameObject().getComponent<MeshFilter>()->mesh.get(); }

    SelectDisc* disc = nullptr;
    SelectSpoiler* spoiler = nullptr;
};

TEST_F(CustomiseSceneTest, TheKeysBrowseBuyAndFitADiscAndThePointerPicksItsColour) {
    keys::coins().set(2000);
    enterGarage();
    tap(Key::K);
    // K opens the choice of screens; Left there leads to the wheels, and Right, as in the next
    // test, to the spoilers. Once a screen is open the same arrows browse its designs.
    tap(Key::Left);
    ASSERT_TRUE(disc->wheelsUI->activeSelf());
    EXPECT_TRUE(disc->wleelCam->isActiveAndEnabled());
    EXPECT_FALSE(disc->menuUI->activeSelf());
    tap(Key::Right);
    EXPECT_EQ(meshOf(carDisc(0, 0)), disc->diskMeshs[1].get());
    EXPECT_TRUE(disc->unlockButton->activeSelf());
    tap(Key::Return);
    EXPECT_TRUE(keys::discOpen(1).isSet());
    // The price comes from the content table, so a new price does not break the test.
    EXPECT_EQ(keys::coins().get(), 2000 - content::discOffers()[1].coins);

    // A press on the ring's right edge is red; the discs follow at once.
    auto* picker = GameObject::find("Ring")->getComponent<ColorPicker>();
    const Rect ring = picker->ring->getComponent<RectTransform>()->screenRect();
    // For a ring 200 wide the press lands 190 from its left edge, at mid height; the zero offset
    // keeps the pointer in place.
    drag({ring.x + ring.width * 0.95f, ring.center().y}, {0, 0}, 1);
    frames(1);
    // The mesh was checked on wheel 0 and the colour is read from wheel 2, so a change that
    // reached the first wheel alone would fail.
    const Color picked = carDisc(0, 2)->gameObject().getComponent<MeshRenderer>()->material()->color();
    EXPECT_GT(picked.r, 0.5f);
    EXPECT_LT(picked.g, picked.r);

    tap(Key::Escape);
    EXPECT_FALSE(disc->wheelsUI->activeSelf());
    EXPECT_FALSE(disc->wleelCam->isActiveAndEnabled());
    EXPECT_EQ(keys::playerCarDiscs(0).get(), 1);
    EXPECT_NEAR(keys::discColor(0, 'r').get(), picked.r, 1e-5f);
    EXPECT_EQ(Config::discMesh, disc->diskMeshs[1]);
    EXPECT_TRUE(disc->menuUI->activeSelf());
}

TEST_F(CustomiseSceneTest, TheSpoilerScreenFallsBackToAnOwnedWingWhenLeftOnALockedOne) {
    keys::spoilerOpen(3).set();
    enterGarage();
    tap(Key::K);
    tap(Key::Right);
    ASSERT_TRUE(spoiler->spoilersUI->activeSelf());
    EXPECT_TRUE(spoiler->spoilerCam->isActiveAndEnabled());
    tap(Key::Left);  // design 3, owned
    tap(Key::Left);  // design 2, opened at a level not reached
    EXPECT_TRUE(spoiler->levelUnlock->activeSelf());
    // Design 3 was passed on the way to design 2, which makes it the last owned wing seen and the
    // one fitted here.
    tap(Key::Escape);
    EXPECT_EQ(keys::playerCarSpoilers(0).get(), 3);
    EXPECT_EQ(GameObject::find("Car1")->transform().find("SPOILER")->gameObject().getComponent<MeshFilter>()->mesh,
              spoiler->spoilerMeshes[3]);
    EXPECT_FALSE(spoiler->spoilersUI->activeSelf());
}

TEST_F(CustomiseSceneTest, TheItemMenuOpensFromTheHallShowsItsModelAndEscapeEquipsAndLeaves) {
    keys::weaponBought(1, 1).set();
    enterGarage();
    tap(Key::I);
    auto* items = GameObject::find("ItemUI")->getComponent<itemsMenu>();
    ASSERT_TRUE(items->ITEMUI->activeSelf());
    EXPECT_TRUE(items->stage->activeInHierarchy());
    EXPECT_TRUE(items->primaryWeapons[0]->activeInHierarchy());
    tap(Key::Right);
    EXPECT_EQ(items->nameWeapon->text, "TURBO KIT");
    tap(Key::Right);  // not owned
    tap(Key::Escape);
    EXPECT_FALSE(items->ITEMUI->activeSelf());
    EXPECT_FALSE(items->stage->activeInHierarchy());
    EXPECT_TRUE(items->MENUUI->activeSelf());
    EXPECT_EQ(keys::weaponSlot(1).get(), 1) << "the last owned item seen";
}

}  // namespace
}  // namespace skid
