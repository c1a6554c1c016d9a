// The car window: browsing with its wrap, the unique-vehicle label and box colours, buying, and
// closing, which selects the last owned car seen; the drive-off and the first-colour hint.
#include <memory>

#include "game/garage/garage_hooks.h"
#include "game/garage/initial_color.h"
#include "garage_fixture.h"
#include "platform/mesh.h"

namespace skid {
namespace {

using testing::GarageTest;

/// Disc design d is a mesh named "disc<d>"; car c's disc colour has red c / 10.
class FakeWheels : public WheelDesigns {
public:
    // Returns a new mesh on each call, so tests compare the name and not the pointer.
    std::shared_ptr<Mesh> discMesh(int design) const override {
        auto mesh = std::make_shared<Mesh>();
        mesh->name = "disc" + std::to_string(design);
        return mesh;
    }
    // The cast keeps the division from being done in integers: car 1 gives 0.1, not 0.
    Color discColor(int car) const override { return {static_cast<float>(car) / 10.0f, 0, 0, 1}; }
};

class MainMenuTest : public GarageTest {
protected:
    // Stores cars 1 and 16 as bought before the scene is built, so tests have an owned regular car
    // and an owned unique vehicle with locked cars around them. LevelN gets one slot more than
    // kFreeRideLevel, which makes that constant a valid index.
    void SetUp() override {
        keys::unlockCar(1).set();
        keys::unlockCar(16).set();
        build();
        menu->selectDisc = GameObject::create("Wheels")->addComponent<FakeWheels>();
        menu->LevelN.assign(MainMenu::kFreeRideLevel + 1, 0);
    }
    bool open(int car) const { return menu->playerCar[static_cast<std::size_t>(car)]->activeSelf(); }
    Color box(int car) const { return menu->nCarBox[static_cast<std::size_t>(car)]->color; }
};

TEST_F(MainMenuTest, BrowsingWrapsAtBothEndsAndShowsOneCarAtATime) {
    menu->openSelectCar();
    EXPECT_TRUE(menu->selectCar->activeSelf());
    EXPECT_FALSE(menu->menuUi->activeSelf());
    // Jumps to the last id, 17, so one step forward must give 0 and one step back 17 again.
    Config::car = kCars - 1;
    menu->NextCar();
    EXPECT_EQ(Config::car, 0);
    menu->prevCar();
    EXPECT_EQ(Config::car, kCars - 1);
    int shownCars = 0;
    // Counts over the whole showroom, which also catches a car left open by an earlier step.
    for (int id = 0; id < kCars; ++id) shownCars += open(id) ? 1 : 0;
    EXPECT_EQ(shownCars, 1);
    EXPECT_TRUE(open(kCars - 1));
}

TEST_F(MainMenuTest, UniqueVehiclesAreLabelledAndHighlightedInTheirOwnColours) {
    // Car 15 is the last regular car and 16 the first unique one, so one step crosses the border.
    Config::car = 15;
    menu->openSelectCar();
    EXPECT_EQ(menu->uniqueVehicle->text, "");
    // openCar marks the car on show, not an owned one: car 15 was never bought. Once the window
    // moves on, its box goes back to lockCar.
    EXPECT_EQ(box(15), menu->openCar);
    menu->NextCar();
    EXPECT_EQ(menu->uniqueVehicle->text, "#UNIQUE VEHICLE");
    EXPECT_EQ(box(16), menu->openCarUnique);
    EXPECT_EQ(box(15), menu->lockCar);
    menu->NextCar();
    EXPECT_EQ(box(16), menu->lockCarUnique);
    menu->NextCar();  // wraps to car 0, a regular car
    EXPECT_EQ(menu->uniqueVehicle->text, "");
}

TEST_F(MainMenuTest, ACarNotOwnedShowsItsCoinPriceAndAnOwnedOneHidesTheOffer) {
    Config::car = 2;
    menu->openSelectCar();
    menu->NextCar();  // car 3, 800 coins
    EXPECT_TRUE(menu->unlockCar->activeSelf());
    EXPECT_TRUE(menu->priceCar->activeSelf());
    EXPECT_EQ(menu->priceCarText->text, "800");
    menu->prevCar();  // car 2 is level-unlocked in the hall, but the window sells it
    EXPECT_EQ(menu->priceCarText->text, "1000");
    menu->prevCar();  // car 1 is owned
    EXPECT_FALSE(menu->unlockCar->activeSelf());
    EXPECT_FALSE(menu->priceCar->activeSelf());
    // Cars 3 and 2 were seen as well, but neither is owned, so they leave this value alone.
    EXPECT_EQ(menu->latestOpened, 1);
}

TEST_F(MainMenuTest, ClosingSelectsTheLastOwnedCarSeenAndStoresItWithItsDisc) {
    keys::playerCarDiscs(16).set(3);
    Config::car = 15;
    menu->openSelectCar();
    menu->NextCar();  // 16, owned
    menu->NextCar();  // 17, not owned
    menu->closeSelectCar();
    // The window closed on 17, yet the choice goes back to 16, and the showroom and the boxes
    // follow it.
    EXPECT_EQ(Config::car, 16);
    EXPECT_EQ(keys::playerCarSelect().get(), 16);
    ASSERT_TRUE(Config::discMesh);
    EXPECT_EQ(Config::discMesh->name, "disc3");
    EXPECT_TRUE(open(16));
    EXPECT_FALSE(open(17));
    EXPECT_EQ(box(17), menu->lockCarUnique);
    EXPECT_TRUE(menu->menuUi->activeSelf());
    EXPECT_FALSE(menu->selectCar->activeSelf());
}

TEST_F(MainMenuTest, ABuyInTheWindowIsTheCarClosingSelects) {
    keys::coins().set(1000);
    Config::car = 2;
    menu->openSelectCar();
    menu->NextCar();  // car 3, 800 coins
    menu->BuyCar();
    EXPECT_FALSE(menu->unlockCar->activeSelf());
    EXPECT_EQ(keys::coins().get(), 200);
    // Steps on to car 4, so closing can select car 3 only if the purchase was remembered.
    menu->NextCar();  // not owned
    menu->closeSelectCar();
    EXPECT_EQ(keys::playerCarSelect().get(), 3);
}

TEST_F(MainMenuTest, AFailedBuyLeavesTheOfferUp) {
    // One coin short of car 3's price of 800.
    keys::coins().set(799);
    Config::car = 3;
    menu->openSelectCar();
    // The step to car 4 and back puts car 3 and its offer on show by browsing.
    menu->NextCar();
    menu->prevCar();
    menu->BuyCar();
    EXPECT_TRUE(menu->unlockCar->activeSelf());
    EXPECT_EQ(keys::coins().get(), 799);
}

TEST_F(MainMenuTest, TheFreeRideNeverTakesACarThatIsNotOwned) {
    frames(1);  // start: the stored choice, car 0 here, is the fallback
    // Set after the start, so the window's remembered choice stays on car 0 while the current car
    // is a locked one.
    Config::car = 3;
    menu->FreeRide();
    EXPECT_EQ(Config::car, 0);
    EXPECT_TRUE(MainMenu::goLoad);
    EXPECT_TRUE(Config::freeRide);
    EXPECT_FALSE(Config::multiplayer);
    EXPECT_EQ(Config::SelectedMap, 2);

    // An owned car is kept, and its stored disc and colour go to Config: design 2, and red 1 / 10.
    Config::car = 1;
    keys::playerCarDiscs(1).set(2);
    menu->FreeRide();
    EXPECT_EQ(Config::car, 1);
    ASSERT_TRUE(Config::discMesh);
    EXPECT_EQ(Config::discMesh->name, "disc2");
    EXPECT_FLOAT_EQ(Config::currentDiscColor.r, 0.1f);
}

// The order of choice is the stored selection, then the main spot car. An unknown stored id goes
// to car 0 and not to the main spot, which still holds 2 in the last build.
TEST_F(GarageTest, TheMenuStartsOnTheStoredCarOrElseOnTheMainSpotCar) {
    keys::mainCar().set(2);
    build();
    EXPECT_EQ(Config::car, 2);
    EXPECT_TRUE(menu->playerCar[2]->activeSelf());
    keys::playerCarSelect().set(1);
    build();
    EXPECT_EQ(Config::car, 1);
    keys::playerCarSelect().set(99);
    build();
    EXPECT_EQ(Config::car, 0) << "an id this version does not have";
    // From car 0 the step back wraps to 17, so browsing works from the corrected id.
    menu->prevCar();
    EXPECT_EQ(Config::car, kCars - 1);
}

TEST_F(GarageTest, TheGarageButtonOfAMapOpensTheCarWindowAndTheMenuButtonLeavesIt) {
    Config::rewardShow = true;  // a return to the menu, not the first visit
    for (const bool garage : {true, false}) {
        Config::isGarage = garage;
        build();
        frames(1);
        EXPECT_EQ(menu->selectCar->activeSelf(), garage);
        EXPECT_EQ(menu->menuUi->activeSelf(), !garage);
    }
}

TEST_F(GarageTest, TheFirstColourHintShowsOnlyWhileCarZeroIsSelected) {
    // -1 stands for no stored selection. It has to come first, because a key set in one round is
    // still there in the next.
    for (const int selected : {-1, 0, 4}) {
        if (selected >= 0) keys::playerCarSelect().set(selected);
        GameObject* hint = nullptr;
        world().build([&] { (hint = GameObject::create("Hint"))->addComponent<InitialColor>(); });
        EXPECT_EQ(hint->activeSelf(), selected <= 0) << selected;
    }
}

}  // namespace
}  // namespace skid
