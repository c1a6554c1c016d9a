// The spoiler screen: restore, browsing, a coin purchase and the confirm rule.
#include "customise_fixture.h"
#include "game/garage/select_spoiler.h"
#include "game/state/keys.h"
#include "game/state/wallet.h"
#include "platform/ui.h"

namespace skid {
namespace {

// Drives the spoiler screen over six display cars and four designs, and checks what is fitted,
// paid for and stored. Stored purchases, fitted designs and Config::car have to be set before
// visit(), because the screen restores from them while its scene comes up. After that the tests
// call the component's methods directly and compare the mesh on a car's SPOILER child with the
// design list.
class SelectSpoilerTest : public testing::CustomiseTest {
protected:
    void visit() {
        visitScene([&] {
            cars.clear();
            for (int id = 0; id < 6; ++id) cars.push_back(displayCar(id));
            sel = GameObject::create("SelectSpoiler")->addComponent<SelectSpoiler>();
            sel->spoilerMeshes = designs(4, "s");
            // These lists run parallel to the designs, so each needs four entries: design 0 is
            // open, 1 costs 300 coins, 2 costs 5 gems and 3 needs level 8.
            sel->openSpoilers = {true, false, false, false};
            sel->spoilerPrices = {0, 300, 0, 0};
            sel->gemsPrice = {0, 0, 5, 0};
            sel->useGems = {false, false, true, false};
            sel->useLevel = {false, false, false, true};
            sel->levelPrice = {0, 0, 0, 8};
            for (Transform* c : cars) sel->allCars.push_back(c);
            sel->playerCarSpoilers.assign(6, 0);
            sel->price = panel("price");
            sel->unlockButton = panel("buy");
            sel->spoilersUI = panel("spoilersUI");
            sel->spoilersUI->setActive(false);
            sel->menuUI = panel("menu");
            sel->priceText = panel("priceText")->addComponent<Text>();
        });
    }
    const Mesh* wing(int car) const { return meshOf(cars[car]->find("SPOILER")); }

    std::vector<Transform*> cars;
    SelectSpoiler* sel = nullptr;
};

TEST_F(SelectSpoilerTest, StoredWingsComeBackOnEveryCarAndTheCurrentOneGoesToTheMap) {
    // There are six cars but four designs, so a restore loop bounded by the design count would
    // skip car 5.
    keys::playerCarSpoilers(5).set(2);  // beyond the four designs
    keys::playerCarSpoilers(1).set(3);
    Config::car = 1;
    visit();
    EXPECT_EQ(wing(5), sel->spoilerMeshes[2].get());
    EXPECT_EQ(wing(1), sel->spoilerMeshes[3].get());
    EXPECT_EQ(Config::currentSpoiler, sel->spoilerMeshes[3]);
}

TEST_F(SelectSpoilerTest, ABoughtWingIsFittedAndAnUnboughtOneFallsBackOnConfirm) {
    wallet::addCoins(300);
    // openSpoilers[3] is false in the scene, so only this stored key makes design 3 owned.
    keys::spoilerOpen(3).set();
    visit();
    sel->openSpoiler();
    EXPECT_TRUE(sel->spoilersUI->activeSelf());
    EXPECT_FALSE(sel->menuUI->activeSelf());
    sel->nextDisc();
    EXPECT_EQ(wing(0), sel->spoilerMeshes[1].get());
    EXPECT_EQ(sel->priceText->text, "300");
    sel->UnlockDisc();
    EXPECT_EQ(wallet::coins(), 0);
    EXPECT_TRUE(keys::spoilerOpen(1).isSet());
    sel->nextDisc();  // design 2: gems, not owned
    sel->saveDisc();
    EXPECT_EQ(keys::playerCarSpoilers(0).get(), 1) << "the last owned design shown";
    EXPECT_EQ(wing(0), sel->spoilerMeshes[1].get());
    EXPECT_EQ(Config::currentSpoiler, sel->spoilerMeshes[1]);
    EXPECT_FALSE(sel->spoilersUI->activeSelf());

    // Browsing resumes at the fitted design 1, not at design 2 where it stopped; from 2, two steps
    // back would end on 0.
    sel->openSpoiler();
    sel->prevDisc();
    sel->prevDisc();  // 1 -> 0 -> 3 (wraps), owned from a stored purchase
    sel->saveDisc();
    EXPECT_EQ(keys::playerCarSpoilers(0).get(), 3);
}

}  // namespace
}  // namespace skid
