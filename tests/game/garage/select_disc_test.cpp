// The wheel screen: restoring every car's discs, availability, browsing with its offers,
// purchases, the confirm rules and the live colour preview.
#include "customise_fixture.h"
#include "game/garage/select_disc.h"
#include "game/state/keys.h"
#include "game/state/wallet.h"
#include "platform/ui.h"

namespace skid {
namespace {

// Builds a garage of eight display cars with a disc selector and checks what the selector
// restores, offers, sells and stores. Each visit makes a fresh scene, while the stored keys and
// Config carry over, so a second visit shows what was really saved. Tests set keys, the level and
// Config::car before the visit, since the selector reads them as it starts. After that they call
// its methods directly and compare the car meshes, the panels, the wallet and the keys.
constexpr int kDesigns = 6, kCars = 8;
// Differs from the white of the display cars' new materials, so a test can tell which of the two a
// disc got.
const Color kSceneColor{0.9f, 0.1f, 0.1f, 1.0f};

// The six designs cover the ways to open one: 0 is open from the start, 1 and 4 cost coins, 2
// costs gems, 3 needs level 5, and 5 has a price of 0 and is not open.
class SelectDiscTest : public testing::CustomiseTest {
protected:
    /// A garage visit: a fresh scene whose selector starts for `Config::car`.
    void visit() {
        visitScene([&] {
            // The pointers from the last visit lead to destroyed objects by now.
            cars.clear();
            for (int id = 0; id < kCars; ++id) cars.push_back(displayCar(id));
            sel = GameObject::create("SelectDisc")->addComponent<SelectDisc>();
            sel->diskMeshs = designs(kDesigns);
            sel->openDiscs = {true, false, false, false, false, false};
            sel->discsPrices = {0, 500, 0, 0, 800, 0};
            sel->gemsPrice = {0, 0, 20, 0, 0, 0};
            sel->useGems = {false, false, true, false, false, false};
            sel->useLevel = {false, false, false, true, false, false};
            sel->levelPrice = {0, 0, 0, 5, 0, 0};
            for (Transform* c : cars) sel->allCars.push_back(c);
            sel->playerCarDiscs.assign(kCars, 0);
            sel->playerCarDiscsColors.assign(kCars, kSceneColor);
            for (auto [field, name] : {std::pair{&sel->price, "price"}, {&sel->unlockButton, "buy"},
                                       {&sel->priceGems, "gemPrice"}, {&sel->unlockButtonGems, "gemBuy"},
                                       {&sel->levelUnlock, "level"}, {&sel->wheelsUI, "wheelsUI"},
                                       {&sel->wheelsUI2, "wheelsUI2"}, {&sel->menuUI, "menu"}})
                *field = panel(name);
            sel->priceText = panel("priceText")->addComponent<Text>();
            sel->priceTextGems = panel("gemText")->addComponent<Text>();
            sel->requireLevel = panel("levelText")->addComponent<Text>();
            sel->colorCube = meshChild("ColorCube", panel("picker")->transform())->getComponent<MeshRenderer>();
            sel->wleelCam = panel("WheelCam")->addComponent<Camera>();
            // Starts off, as do the two wheel panels, so that opening the screen makes a change
            // the tests can see.
            sel->wleelCam->setEnabled(false);
            sel->wheelsUI->setActive(false);
            sel->wheelsUI2->setActive(false);
        });
    }
    // Has no null check: the handle must have been filled by visit first.
    static bool shown(const Handle<GameObject>& go) { return go->activeSelf(); }
    // Works as the picker does: the colour goes on the cube's material first, and then the
    // selector is told to read it. The discs take it on during a later frame.
    void pickColor(Color c) {
        sel->colorCube->material(0)->setColor(c);
        sel->inputColorPick();
    }

    std::vector<Transform*> cars;
    SelectDisc* sel = nullptr;
};

TEST_F(SelectDiscTest, AFreshInstallStoresOnlyCarZerosSceneColour) {
    visit();
    EXPECT_FLOAT_EQ(keys::discColor(0, 'r').get(), kSceneColor.r);
    EXPECT_FLOAT_EQ(keys::discColor(0, 'g').get(), kSceneColor.g);
    EXPECT_FLOAT_EQ(keys::discColor(0, 'b').get(), kSceneColor.b);
    // The other cars keep no colour key, so a later visit still leaves them their scene colour.
    for (int car = 1; car < kCars; ++car) EXPECT_FALSE(keys::discColor(car, 'r').exists()) << car;
    EXPECT_EQ(Config::discMesh, sel->diskMeshs[0]);
    EXPECT_EQ(Config::currentDiscColor, kSceneColor);
}

TEST_F(SelectDiscTest, EveryGarageCarGetsItsStoredDiscAndColourBackAlsoBeyondTheDesignCount) {
    keys::playerCarDiscs(2).set(3);
    keys::discColor(2, 'r').set(0.2f);
    keys::discColor(2, 'g').set(0.4f);
    keys::discColor(2, 'b').set(0.6f);
    keys::playerCarDiscs(7).set(4);  // car 7 is beyond the six designs
    keys::playerCarDiscs(9).set(5);  // no garage car 9: never read
    keys::playerCarDiscs(5).set(99); // an unknown design leaves the car as it was
    Config::car = 2;
    visit();
    // All four wheels are checked on car 2, which has a stored colour, and on car 7, which has a
    // design but no colour.
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(meshOf(disc(cars[2], k)), sel->diskMeshs[3].get());
        EXPECT_EQ(colorOf(disc(cars[2], k)), Color(0.2f, 0.4f, 0.6f, 1.0f)) << "alpha is never stored";
        EXPECT_EQ(meshOf(disc(cars[7], k)), sel->diskMeshs[4].get());
        EXPECT_EQ(colorOf(disc(cars[7], k)), Color::white()) << "no stored colour: the scene's";
    }
    EXPECT_EQ(sel->playerCarDiscs[7], 4);
    // The unknown design 99 is not copied into the table; the scene's 0 stays.
    EXPECT_EQ(sel->playerCarDiscs[5], 0);
    EXPECT_EQ(Config::discMesh, sel->diskMeshs[3]);
    EXPECT_EQ(Config::currentDiscColor, Color(0.2f, 0.4f, 0.6f, 1.0f));
}

TEST_F(SelectDiscTest, DesignsOpenByLevelOrAStoredPurchase) {
    keys::discOpen(4).set();
    // Just under the 5 that design 3 asks for: the level is not rounded up. Design 4 is open all
    // the same, through its stored purchase.
    LevelLine::levelN = 4.9f;
    visit();
    EXPECT_EQ(sel->openDiscs, (std::vector<bool>{true, false, false, false, true, false}));
    // Reaching the level exactly is enough.
    LevelLine::levelN = 5.0f;
    visit();
    EXPECT_TRUE(sel->openDiscs[3]);
}

TEST_F(SelectDiscTest, BrowsingWrapsAndShowsEachDesignsOffer) {
    visit();
    sel->openWheels();
    EXPECT_TRUE(shown(sel->wheelsUI));
    EXPECT_FALSE(shown(sel->menuUI));
    EXPECT_TRUE(sel->wleelCam->enabled());
    // Goes from 0 to 5, and the next step returns to 0.
    sel->prevDisc();
    EXPECT_EQ(sel->currentDisc, kDesigns - 1) << "previous from 0 is the last";
    sel->nextDisc();
    EXPECT_EQ(sel->currentDisc, 0) << "next from the last is 0";
    EXPECT_EQ(meshOf(disc(cars[0], 2)), sel->diskMeshs[0].get());

    struct Offer { bool coins, gems, level; const char* text; };
    // Indexed by design number. Row 0 keeps the rows in line with the designs, as the loop starts
    // at 1.
    const Offer offers[] = {{false, false, false, ""}, {true, false, false, "500"}, {false, true, false, "20"},
                            {false, false, true, "5"}};
    for (int d = 1; d <= 3; ++d) {
        sel->nextDisc();
        SCOPED_TRACE(d);
        EXPECT_EQ(meshOf(disc(cars[0], 0)), sel->diskMeshs[d].get());
        EXPECT_EQ(shown(sel->price) && shown(sel->unlockButton), offers[d].coins);
        EXPECT_EQ(shown(sel->priceGems) && shown(sel->unlockButtonGems), offers[d].gems);
        EXPECT_EQ(shown(sel->levelUnlock), offers[d].level);
    }
    // Read when design 3 is already on show, so the coin and gem labels must keep their text after
    // their offers are hidden.
    EXPECT_EQ(sel->priceText->text, "500");
    EXPECT_EQ(sel->priceTextGems->text, "20");
    EXPECT_EQ(sel->requireLevel->text, "5");
    EXPECT_EQ(sel->latestOpenDisc, 0) << "only available designs count";
}

TEST_F(SelectDiscTest, PurchasesSpendExactlyTheBalanceOrChangeNothing) {
    // One gem short of design 2's price. The 500 coins are there to show that a gem design never
    // draws on them.
    wallet::addGems(19);
    wallet::addCoins(500);
    visit();
    sel->openWheels();
    sel->nextDisc();
    sel->nextDisc();  // design 2, 20 gems
    sel->UnlockDisc();
    EXPECT_FALSE(sel->openDiscs[2]);
    EXPECT_FALSE(keys::discOpen(2).isSet());
    EXPECT_EQ(wallet::gems(), 19);
    // Makes exactly 20, so the purchase must go through and leave 0.
    wallet::addGems(1);
    sel->UnlockDisc();
    EXPECT_TRUE(sel->openDiscs[2]);
    EXPECT_TRUE(keys::discOpen(2).isSet()) << "bought for every car";
    EXPECT_EQ(wallet::gems(), 0);
    EXPECT_EQ(wallet::coins(), 500);
    EXPECT_EQ(sel->latestOpenDisc, 2);
    EXPECT_FALSE(shown(sel->unlockButtonGems));

    sel->nextDisc();  // design 3: the level opens it, coins never do
    // 500 coins are in the wallet, so the refusal comes from the design's kind and not from a lack
    // of money.
    sel->UnlockDisc();
    EXPECT_FALSE(sel->openDiscs[3]);
    EXPECT_EQ(wallet::coins(), 500);
    sel->prevDisc();
    sel->UnlockDisc();  // already owned: nothing is charged twice
    EXPECT_EQ(wallet::gems(), 0);
}

TEST_F(SelectDiscTest, ConfirmingAnUnavailableDesignFitsTheLastAvailableOneAndDropsThePickedColour) {
    keys::discOpen(1).set();
    // Design 1 is both owned and fitted, which makes it the last available design when the screen
    // opens.
    keys::playerCarDiscs(0).set(1);
    visit();
    sel->openWheels();
    EXPECT_EQ(sel->currentDisc, 1) << "the screen starts on the car's own design";
    pickColor({0.1f, 0.8f, 0.3f, 1.0f});
    // The discs are recoloured in the frame after the pick, not by the pick itself.
    frames(1);
    EXPECT_EQ(colorOf(disc(cars[0], 1)), Color(0.1f, 0.8f, 0.3f, 1.0f)) << "the discs follow the picker";
    sel->nextDisc();  // design 2, not owned
    // Design 2 is on show but not owned, so the save refits design 1. The picked green of 0.8 is
    // dropped and the stored 0.1 stays.
    sel->saveDisc();
    EXPECT_EQ(keys::playerCarDiscs(0).get(), 1);
    EXPECT_EQ(sel->currentDisc, 1);
    EXPECT_EQ(meshOf(disc(cars[0], 0)), sel->diskMeshs[1].get());
    EXPECT_EQ(colorOf(disc(cars[0], 3)), kSceneColor) << "the stored colour comes back";
    EXPECT_FLOAT_EQ(keys::discColor(0, 'g').get(), kSceneColor.g);
    EXPECT_EQ(Config::discMesh, sel->diskMeshs[1]);
    EXPECT_TRUE(shown(sel->menuUI));
    EXPECT_FALSE(shown(sel->wheelsUI));
    EXPECT_FALSE(sel->wleelCam->enabled());
    frames(1);
    EXPECT_FALSE(sel->pickedColor);
}

TEST_F(SelectDiscTest, ConfirmingAnAvailableDesignStoresItAndThePickedColourForTheMap) {
    keys::discOpen(4).set();
    Config::car = 2;
    visit();
    sel->openWheels();
    // Car 2 has no stored design, so the screen opens on 0 and four steps reach design 4. The
    // locked designs on the way do not stop the browsing.
    for (int i = 0; i < 4; ++i) sel->nextDisc();
    // Alpha 0.5 is given on purpose: only red, green and blue are stored, so the next visit brings
    // the colour back with alpha 1.
    pickColor({0.2f, 0.4f, 0.6f, 0.5f});
    // No frame runs after the pick, so the save must take the new colour without waiting for the
    // discs to show it.
    sel->saveDisc();
    EXPECT_EQ(keys::playerCarDiscs(2).get(), 4);
    EXPECT_FLOAT_EQ(keys::discColor(2, 'b').get(), 0.6f);
    EXPECT_EQ(Config::discMesh, sel->diskMeshs[4]);
    visit();  // the next garage start
    EXPECT_EQ(colorOf(disc(cars[2], 0)), Color(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_EQ(meshOf(disc(cars[2], 0)), sel->diskMeshs[4].get());
}

TEST_F(SelectDiscTest, AUniqueVehicleRestoresTheGarageButOpensNoScreenAndLeavesTheGameState) {
    keys::playerCarDiscs(1).set(2);
    // Id 17 lies beyond the eight cars here, so it has no discs to index.
    Config::car = 17;
    // Cleared first, so a design written by the selector's start would be noticed.
    Config::discMesh = nullptr;
    visit();
    EXPECT_EQ(meshOf(disc(cars[1], 0)), sel->diskMeshs[2].get());
    EXPECT_EQ(Config::discMesh, nullptr);
    sel->openWheels();
    EXPECT_FALSE(shown(sel->wheelsUI));
    // Saving without an open screen must not create a disc key for the unique vehicle.
    sel->saveDisc();
    EXPECT_FALSE(keys::playerCarDiscs(17).exists());
}

}  // namespace
}  // namespace skid
